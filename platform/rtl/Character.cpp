#include "platform/rtl/Character.h"

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace {

// A locale of its own, so that the answer does not change with setlocale; made once and
// kept for the process.
locale_t UnicodeLocale() {
  static const locale_t theLocale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return theLocale;
}

}  // namespace

bool IsLetterCodePoint(char32_t aCodePoint) {
  if (aCodePoint < 0x80) return (aCodePoint | 0x20) >= U'a' && (aCodePoint | 0x20) <= U'z';
  if (aCodePoint > 0x10FFFF || (aCodePoint >= 0xD800 && aCodePoint <= 0xDFFF)) return false;
  const locale_t locale = UnicodeLocale();
  return locale != static_cast<locale_t>(nullptr) && iswalpha_l(static_cast<wint_t>(aCodePoint), locale) != 0;
}

bool IsLetterAt(std::u16string_view aText, size_t aIndex, size_t& aUnits) {
  aUnits = 1;
  const char16_t unit = aText[aIndex];
  if (unit >= 0xD800 && unit <= 0xDBFF && aIndex + 1 < aText.size() && aText[aIndex + 1] >= 0xDC00 &&
      aText[aIndex + 1] <= 0xDFFF) {
    aUnits = 2;
    const char32_t codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (aText[aIndex + 1] - 0xDC00);
    return IsLetterCodePoint(codePoint);
  }
  return IsLetterCodePoint(unit);
}
