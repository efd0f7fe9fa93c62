/*
 * Tells the user's locale and maps between locales, character sets and ANSI code pages with two
 * constant tables. LocaleCodePage is the step shared by both lookups: it reduces a locale to its
 * code page, with 0 for none.
 */
#include "platform/win/Locale.h"

#include <cstdlib>

#include "platform/rtl/SysUtils.h"
#include "platform/win/WinError.h"

namespace win {

LCID GetUserDefaultLCID() {
  constexpr LCID kEnglishUnitedStates = 1033;
  const char* text = std::getenv("RK_USER_LCID");
  if (!text) return kEnglishUnitedStates;
  const auto value = TryStrToInt64(Utf8ToString(text));
  // Zero, negative numbers, values beyond 32 bits and text that is no number all fall back to
  // 1033.
  return value && *value > 0 && *value <= 0xFFFFFFFF ? static_cast<LCID>(*value) : kEnglishUnitedStates;
}

}  // namespace win

namespace win {
namespace {

struct TCharsetPage {
  uint8_t charset;
  uint16_t codePage;
};

// Each character set and each code page stands here once, so a search from either side has a
// single answer.
constexpr TCharsetPage kCharsets[] = {
    {0, 1252},   {238, 1250}, {204, 1251}, {161, 1253}, {162, 1254}, {177, 1255}, {178, 1256}, {186, 1257},
    {163, 1258}, {222, 874},  {128, 932},  {134, 936},  {129, 949},  {136, 950},  {130, 1361},
};

// The ANSI code page of a language (primary language id), and of the Chinese locales by
// sublanguage. Languages without one are left out.
struct TLanguagePage {
  uint16_t language;
  uint16_t codePage;
};

constexpr TLanguagePage kLanguages[] = {
    {0x01, 1256}, {0x02, 1251}, {0x03, 1252}, {0x05, 1250}, {0x06, 1252}, {0x07, 1252}, {0x08, 1253},
    {0x09, 1252}, {0x0A, 1252}, {0x0B, 1252}, {0x0C, 1252}, {0x0D, 1255}, {0x0E, 1250}, {0x0F, 1252},
    {0x10, 1252}, {0x11, 932},  {0x12, 949},  {0x13, 1252}, {0x14, 1252}, {0x15, 1250}, {0x16, 1252},
    {0x17, 1252}, {0x18, 1250}, {0x19, 1251}, {0x1B, 1250}, {0x1C, 1250}, {0x1D, 1252}, {0x1E, 874},
    {0x1F, 1254}, {0x20, 1256}, {0x21, 1252}, {0x22, 1251}, {0x23, 1251}, {0x24, 1250}, {0x25, 1257},
    {0x26, 1257}, {0x27, 1257}, {0x29, 1256}, {0x2A, 1258}, {0x2D, 1252}, {0x2E, 1252}, {0x2F, 1251},
    {0x30, 1252}, {0x31, 1252}, {0x32, 1252}, {0x33, 1252}, {0x34, 1252}, {0x35, 1252}, {0x36, 1252},
    {0x38, 1252}, {0x3B, 1252}, {0x3C, 1252}, {0x3D, 1255}, {0x3E, 1252},
};

uint32_t LocaleCodePage(LCID aLocale) {
  // The low ten bits are the primary language: 1033 is 0x0409, which gives 0x09 and so code page
  // 1252. Chinese and Serbian need the whole 16-bit id, since their code page depends on the
  // sublanguage.
  const uint16_t language = aLocale & 0x3FF;
  if (language == 0x04) {  // Chinese: traditional in Taiwan and Hong Kong, else simplified
    const uint16_t id = aLocale & 0xFFFF;
    return id == 0x0404 || id == 0x0C04 || id == 0x1404 ? 950 : 936;
  }
  if (language == 0x1A) return (aLocale & 0xFFFF) == 0x0C1A ? 1251 : 1250;  // Serbian Cyrillic, else Latin
  for (const auto& entry : kLanguages)
    if (entry.language == language) return entry.codePage;
  return 0;
}

}  // namespace

bool TranslateCharsetInfo(uint32_t aSource, CHARSETINFO* aInfo, uint32_t aFlags) {
  if (!aInfo) return false;
  // A locale is turned into a code page search: 1033 becomes 1252, which finds character set 0. A
  // language without a page becomes 0, which is not in the table, so the call returns false.
  if (aFlags == TCI_SRCLOCALE) {
    aSource = LocaleCodePage(aSource);
    aFlags = TCI_SRCCODEPAGE;
  }
  for (const auto& entry : kCharsets) {
    const bool match = aFlags == TCI_SRCCHARSET ? entry.charset == aSource : aFlags == TCI_SRCCODEPAGE && entry.codePage == aSource;
    if (!match) continue;
    aInfo->ciCharset = entry.charset;
    aInfo->ciACP = entry.codePage;
    return true;
  }
  return false;
}

bool GetLocaleInfoW(LCID aLocale, uint32_t aType, std::u16string& aText) {
  // Another kind of information and a language without a code page both end as 0 and share one
  // failure path, which leaves aText as it was.
  const uint32_t codePage = aType == LOCALE_IDEFAULTANSICODEPAGE ? LocaleCodePage(aLocale) : 0;
  if (codePage == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  aText = IntToStr(codePage);
  return true;
}

}  // namespace win
