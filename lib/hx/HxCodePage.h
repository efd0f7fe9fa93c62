#pragma once
// Conversions between UTF-16 and 8-bit text in the system's code pages, the translation
// between character sets, code pages and locales, and a fixed table of language codes.

#include <cstdint>
#include <string>
#include <string_view>

struct THxLanguageInfo {
  const char16_t* theSymbol;
  const char16_t* theName;
  uint32_t theLCID;
};

class THxCodePage {
public:
  uint8_t Charset() const { return theCharset; }
  // Also takes the character set's ANSI code page, when the system knows it.
  void SetCharset(uint8_t aValue);
  // 0 is the system ANSI code page.
  uint32_t CodePage() const { return theCodePage; }
  // Also takes the code page's character set, when the system knows it.
  void SetCodePage(uint32_t aValue);
  void SetLocale(uint16_t aLangId);

  std::string WideStringToString(std::u16string_view aWideString) const;
  std::u16string StringToWideString(std::string_view aString) const;

  // The ANSI code page of a character set, or 0.
  static uint32_t CharsetToCodePage(uint8_t aCharset);
  // The character set of a locale, or 1 (the default character set).
  static uint8_t LocaleToCharset(uint16_t aLangId);

  // First table row with that LCID or symbol (symbols compare case-sensitively); empty or 0
  // when none.
  static std::u16string LCIDToLangCode(uint32_t aLCID);
  static std::u16string GetLangNameByLCID(uint32_t aLCID);
  static uint32_t LangCodeToLCID(std::u16string_view aLangCode);
  static std::u16string GetLangNameByLangCode(std::u16string_view aLangCode);

  // Conversions of the text up to its first NUL. A character the page lacks becomes "?";
  // an unusable page gives the empty text (logged as an error for 8-bit input).
  static std::string WideStringToCodePage(std::u16string_view aWideString, uint32_t aCodePage);
  static std::u16string CodePageToUnicode(uint32_t aCodePage, std::string_view aString);
  static std::string ToAnsiString(std::string_view aString, uint32_t aSourceCP, uint32_t aTargetCP);
  static std::string ToAnsiString(std::u16string_view aString, uint32_t aTargetCP);
  static std::u16string ToWideString(std::string_view aString, uint32_t aSourceCP);
  static std::u16string ToWideString(std::u16string_view aString) { return std::u16string(aString); }

  // By each character's own capital; 8-bit text is of the system ANSI code page.
  static std::string UpperCase(std::string_view aString);
  static std::u16string UpperCase(std::u16string_view aString);

  // The 124 rows of the language table.
  static const THxLanguageInfo* Languages();
  static constexpr int kLanguageCount = 124;

private:
  uint8_t theCharset = 1;
  uint32_t theCodePage = 0;
};
