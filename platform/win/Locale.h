#pragma once
// Stand-in for the user's locale settings.

#include <cstdint>
#include <string>

#include "platform/win/WinTypes.h"

namespace win {

// The locale id in the environment variable RK_USER_LCID (decimal), else 1033.
LCID GetUserDefaultLCID();

}  // namespace win

namespace win {

constexpr uint32_t TCI_SRCCHARSET = 1;
constexpr uint32_t TCI_SRCCODEPAGE = 2;
constexpr uint32_t TCI_SRCLOCALE = 0x1000;
constexpr uint8_t DEFAULT_CHARSET = 1;

struct CHARSETINFO {
  uint32_t ciCharset = 0;
  uint32_t ciACP = 0;
};

// A character set and its ANSI code page, found from either or from a locale (which takes its
// language's ANSI code page). False for anything outside the system's table.
bool TranslateCharsetInfo(uint32_t aSource, CHARSETINFO* aInfo, uint32_t aFlags);

constexpr uint32_t LOCALE_IDEFAULTANSICODEPAGE = 0x1004;
// The locale's ANSI code page as decimal text; false (last error ERROR_INVALID_PARAMETER) for
// another kind of information or a locale whose language has no ANSI code page.
bool GetLocaleInfoW(LCID aLocale, uint32_t aType, std::u16string& aText);

}  // namespace win
