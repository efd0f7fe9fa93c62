#include "platform/rtl/Encoding.h"

#include <algorithm>
#include <array>

#include "platform/rtl/Format.h"
#include "platform/win/CodePages.h"

namespace {

// Code pages with more than one byte per character among those the platform converts.
constexpr std::array<uint32_t, 14> MultiBytePages = {932,   936,   949,   950,   1361,  20932, 51932,
                                                     51949, 54936, 50220, 50221, 50222, 52936, 65000};

class TUTF8Encoding : public TEncoding {
public:
  uint32_t CodePage() const override { return win::CP_UTF8; }
  bool IsSingleByte() const override { return false; }
  std::string GetBytes(std::u16string_view aText) const override { return StringToUtf8(aText); }
  std::u16string GetString(std::string_view aBytes) const override { return Utf8ToString(aBytes); }
  std::string GetPreamble() const override { return "\xEF\xBB\xBF"; }
  std::unique_ptr<TEncoding> Clone() const override { return std::make_unique<TUTF8Encoding>(); }
};

class TUnicodeEncoding : public TEncoding {
public:
  explicit TUnicodeEncoding(bool aBigEndian) : theBigEndian(aBigEndian) {}
  uint32_t CodePage() const override { return theBigEndian ? 1201 : 1200; }
  bool IsSingleByte() const override { return false; }

  std::string GetBytes(std::u16string_view aText) const override {
    std::string bytes;
    bytes.reserve(aText.size() * 2);
    for (char16_t c : aText) AppendUnit(bytes, c);
    return bytes;
  }

  std::u16string GetString(std::string_view aBytes) const override {
    std::u16string text;
    text.reserve(aBytes.size() / 2 + 1);
    for (size_t i = 0; i + 1 < aBytes.size(); i += 2) {
      const auto a = static_cast<uint8_t>(aBytes[i]);
      const auto b = static_cast<uint8_t>(aBytes[i + 1]);
      text += static_cast<char16_t>(theBigEndian ? (a << 8 | b) : (b << 8 | a));
    }
    if (aBytes.size() % 2 != 0) text += u'\xFFFD';
    return text;
  }

  std::string GetPreamble() const override {
    std::string bom;
    AppendUnit(bom, u'\xFEFF');
    return bom;
  }

  std::unique_ptr<TEncoding> Clone() const override { return std::make_unique<TUnicodeEncoding>(theBigEndian); }

private:
  void AppendUnit(std::string& aBytes, char16_t aUnit) const {
    const char high = static_cast<char>(aUnit >> 8), low = static_cast<char>(aUnit & 0xFF);
    aBytes += theBigEndian ? high : low;
    aBytes += theBigEndian ? low : high;
  }
  bool theBigEndian;
};

class TMBCSEncoding : public TEncoding {
public:
  explicit TMBCSEncoding(uint32_t aCodePage) : theCodePage(aCodePage == win::CP_ACP ? win::GetACP() : aCodePage) {
    if (!win::IsValidCodePage(theCodePage))
      throw EEncodingError(Format(u"The code page %u is not supported.", theCodePage));
  }
  uint32_t CodePage() const override { return theCodePage; }
  bool IsSingleByte() const override {
    return std::find(MultiBytePages.begin(), MultiBytePages.end(), theCodePage) == MultiBytePages.end();
  }
  std::string GetBytes(std::u16string_view aText) const override {
    return win::WideToMultiByte(theCodePage, aText);
  }
  std::u16string GetString(std::string_view aBytes) const override {
    return win::MultiByteToWide(theCodePage, aBytes);
  }
  std::unique_ptr<TEncoding> Clone() const override { return std::make_unique<TMBCSEncoding>(theCodePage); }

private:
  uint32_t theCodePage;
};

}  // namespace

const TEncoding& TEncoding::UTF8() {
  static const TUTF8Encoding encoding;
  return encoding;
}

const TEncoding& TEncoding::Unicode() {
  static const TUnicodeEncoding encoding(false);
  return encoding;
}

const TEncoding& TEncoding::BigEndianUnicode() {
  static const TUnicodeEncoding encoding(true);
  return encoding;
}

const TEncoding& TEncoding::UTF7() {
  static const TMBCSEncoding encoding(65000);
  return encoding;
}

const TEncoding& TEncoding::ANSI() {
  static const TMBCSEncoding encoding(win::CP_ACP);
  return encoding;
}

bool TEncoding::IsStandardEncoding() const {
  return this == &UTF8() || this == &Unicode() || this == &BigEndianUnicode() || this == &ANSI() ||
         (CodePage() == 65000 && this == &UTF7());
}

std::unique_ptr<TEncoding> TEncoding::GetEncoding(uint32_t aCodePage) {
  switch (aCodePage) {
    case win::CP_UTF8: return std::make_unique<TUTF8Encoding>();
    case 1200: return std::make_unique<TUnicodeEncoding>(false);
    case 1201: return std::make_unique<TUnicodeEncoding>(true);
    default: return std::make_unique<TMBCSEncoding>(aCodePage);
  }
}
