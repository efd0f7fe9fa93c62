#pragma once
// The .mld language file: the typed reader of versions 256, 512 and 768 and the writer of
// version 768. Integers are little-endian; an ANSI string is a byte count and the bytes, a
// wide string a count of UTF-16 code units and the units.

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/qdw/QdwLanguageData.h"
#include "platform/rtl/Classes.h"

RK_DECLARE_EXCEPTION(EQdwLanguageData, EQdwError);

constexpr std::string_view kQdwLangFileMagic = "QdMLF";
constexpr int32_t kQdwLangFileVersion = 768;

// Every read that cannot be served from the bytes left raises EQdwLanguageData
// "Error reading file!" before anything is allocated for it.
class TQdwLangFileReader {
public:
  // Raises EFOpenError when the file cannot be opened for reading.
  explicit TQdwLangFileReader(const std::u16string& aFileName);

  int32_t ReadInteger();
  bool ReadBoolean();
  char ReadAnsiChar();
  // 10 bytes of the 80-bit extended form.
  double ReadFloat();
  std::string ReadAnsiString();
  std::u16string ReadWideString();

private:
  void ReadExact(void* aBuffer, int64_t aCount);

  TFileStream theStream;
  int64_t theSize;
};

// Writes to a temporary file beside the target; Commit() puts it in place. Failures raise.
class TQdwLangFileWriter {
public:
  explicit TQdwLangFileWriter(const std::u16string& aFileName);

  void WriteInteger(int32_t aValue);
  void WriteBoolean(bool aValue);
  void WriteAnsiChar(char aValue);
  void WriteFloat(double aValue);
  void WriteAnsiString(std::string_view aText);
  void WriteWideString(std::u16string_view aText);
  void Commit() { theStream.Commit(); }

private:
  TSafeFileStream theStream;
};
