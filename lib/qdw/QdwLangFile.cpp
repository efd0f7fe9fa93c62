#include "lib/qdw/QdwLangFile.h"

#include <memory>

#include "lib/hx/HxTypedStream.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/win/CodePages.h"

// ---- TQdwLangFileReader ----

TQdwLangFileReader::TQdwLangFileReader(const std::u16string& aFileName)
    : theStream(aFileName, TFileMode::fmOpenRead), theSize(theStream.Seek(0, TSeekOrigin::soEnd)) {
  theStream.SetPosition(0);
}

void TQdwLangFileReader::ReadExact(void* aBuffer, int64_t aCount) {
  if (aCount > theSize - theStream.GetPosition() || theStream.Read(aBuffer, aCount) != aCount)
    throw EQdwLanguageData(u"Error reading file!");
}

int32_t TQdwLangFileReader::ReadInteger() {
  uint8_t bytes[4];
  ReadExact(bytes, 4);
  return static_cast<int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
}

bool TQdwLangFileReader::ReadBoolean() { return ReadAnsiChar() != 0; }

char TQdwLangFileReader::ReadAnsiChar() {
  char value;
  ReadExact(&value, 1);
  return value;
}

double TQdwLangFileReader::ReadFloat() {
  uint8_t bytes[10];
  ReadExact(bytes, 10);
  return UnpackExtended(bytes);
}

std::string TQdwLangFileReader::ReadAnsiString() {
  const int64_t count = ReadInteger();
  if (count <= 0) return {};
  if (count > theSize - theStream.GetPosition()) throw EQdwLanguageData(u"Error reading file!");
  std::string text(static_cast<size_t>(count), '\0');
  ReadExact(text.data(), count);
  return text;
}

std::u16string TQdwLangFileReader::ReadWideString() {
  const int64_t count = ReadInteger();
  if (count <= 0) return {};
  if (2 * count > theSize - theStream.GetPosition()) throw EQdwLanguageData(u"Error reading file!");
  std::string bytes(static_cast<size_t>(2 * count), '\0');
  ReadExact(bytes.data(), 2 * count);
  std::u16string text(static_cast<size_t>(count), u'\0');
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  return text;
}

// ---- TQdwLangFileWriter ----

TQdwLangFileWriter::TQdwLangFileWriter(const std::u16string& aFileName) : theStream(aFileName) {}

void TQdwLangFileWriter::WriteInteger(int32_t aValue) {
  const auto value = static_cast<uint32_t>(aValue);
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  theStream.WriteBuffer(bytes, 4);
}

void TQdwLangFileWriter::WriteBoolean(bool aValue) { WriteAnsiChar(aValue ? 1 : 0); }

void TQdwLangFileWriter::WriteAnsiChar(char aValue) { theStream.WriteBuffer(&aValue, 1); }

void TQdwLangFileWriter::WriteFloat(double aValue) {
  uint8_t bytes[10];
  PackExtended(aValue, bytes);
  theStream.WriteBuffer(bytes, 10);
}

void TQdwLangFileWriter::WriteAnsiString(std::string_view aText) {
  WriteInteger(static_cast<int32_t>(aText.size()));
  theStream.WriteBuffer(aText.data(), static_cast<int64_t>(aText.size()));
}

void TQdwLangFileWriter::WriteWideString(std::u16string_view aText) {
  WriteInteger(static_cast<int32_t>(aText.size()));
  std::string bytes;
  bytes.reserve(2 * aText.size());
  for (const char16_t unit : aText) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  theStream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// ---- TQdwTranslations: the file methods ----

namespace {

std::u16string AnsiToWide(std::string_view aText) { return win::MultiByteToWide(win::CP_ACP, aText); }

void ReadLanguages(TQdwLangFileReader& aReader, int32_t aVersion, TQdwLanguages& aLanguages) {
  const int32_t count = aReader.ReadInteger();
  for (int32_t i = 0; i < count; ++i) {
    std::u16string name = aVersion == 256 ? AnsiToWide(aReader.ReadAnsiString()) : aReader.ReadWideString();
    std::string symbol = aReader.ReadAnsiString();
    std::string tag = aVersion == 768 ? aReader.ReadAnsiString() : std::string();
    const auto id = static_cast<uint32_t>(aReader.ReadInteger());
    if (aVersion != 768)
      if (const TQdwLanguageDef* def = FindLanguageDef(id)) tag = def->Tag;
    const bool isDefault = aReader.ReadBoolean();
    aLanguages.AddLanguage(new TQdwLanguage(&aLanguages, std::move(name), std::move(symbol), std::move(tag), id, isDefault));
  }
}

void ReadCaptions(TQdwLangFileReader& aReader, int32_t aVersion, TQdwCaptions& aCaptions) {
  const TQdwLanguages& languages = *aCaptions.Languages();
  const int32_t count = aReader.ReadInteger();
  for (int32_t i = 0; i < count; ++i) {
    const auto id = static_cast<uint32_t>(aReader.ReadInteger());
    auto caption = std::make_unique<TQdwCaption>(&aCaptions, true, id, aReader.ReadAnsiString());
    for (int l = 0; l < languages.Count(); ++l) {
      std::u16string word = aVersion == 256 ? AnsiToWide(aReader.ReadAnsiString()) : aReader.ReadWideString();
      if (!word.empty()) caption->AddWord(languages[l], std::move(word));
    }
    aCaptions.AddCaption(caption.get());
    caption.release();
  }
}

}  // namespace

bool TQdwTranslations::ReadLangData(const std::u16string& aFileName) {
  TLists previous = std::move(theLists);
  try {
    theLists = NewLists();
    TQdwLangFileReader reader(aFileName);
    if (reader.ReadAnsiString() != kQdwLangFileMagic) throw EQdwLanguageData(u"Not a language file!");
    theVersion = reader.ReadInteger();
    if (theVersion != 256 && theVersion != 512 && theVersion != 768)
      throw EQdwLanguageData(Format(u"Unsupported language file version %d!", theVersion));
    ReadLanguages(reader, theVersion, Languages());
    ReadCaptions(reader, theVersion, Captions());
  } catch (const std::exception&) {
    FreeLists(theLists);
    theLists = std::move(previous);
    return false;
  }
  FreeLists(previous);
  return true;
}

bool TQdwTranslations::WriteLangData(const std::u16string& aFileName) const {
  try {
    TQdwLangFileWriter writer(aFileName);
    writer.WriteAnsiString(kQdwLangFileMagic);
    writer.WriteInteger(kQdwLangFileVersion);
    const TQdwLanguages& languages = Languages();
    writer.WriteInteger(languages.Count());
    for (int l = 0; l < languages.Count(); ++l) {
      const TQdwLanguage* language = languages[l];
      writer.WriteWideString(language->Name());
      writer.WriteAnsiString(language->Symbol());
      writer.WriteAnsiString(language->Tag());
      writer.WriteInteger(static_cast<int32_t>(language->Id()));
      writer.WriteBoolean(language->Default());
    }
    const TQdwCaptions& captions = Captions();
    writer.WriteInteger(captions.Count());
    for (int c = 0; c < captions.Count(); ++c) {
      const TQdwCaption* caption = captions[c];
      writer.WriteInteger(static_cast<int32_t>(caption->Id()));
      writer.WriteAnsiString(caption->Name());
      for (int l = 0; l < languages.Count(); ++l) writer.WriteWideString(caption->Word(languages[l]));
    }
    writer.Commit();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TQdwTranslations::WriteConsts(const std::u16string& aFileName) const {
  const std::string unitName = win::WideToMultiByte(win::CP_ACP, ChangeFileExt(ExtractFileName(aFileName), u""));
  std::string text = "unit " + unitName + ";\r\n"
                     "// Qdw CONST FILE\r\n"
                     "// GENERATED AUTOMATICALLY! DO NOT MODIFY!\r\n"
                     "interface\r\n"
                     "const\r\n";
  for (int c = 0; c < Captions().Count(); ++c) {
    const TQdwCaption* caption = Captions()[c];
    if (!caption->Name().empty()) text += "  " + caption->Name() + " = " + std::to_string(caption->Id()) + ";\r\n";
  }
  text += "implementation\r\nend.\r\n";
  try {
    TSafeFileStream stream(aFileName);
    stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
    stream.Commit();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
