/*
 * Upper-cases buffers in place, one unit or byte at a time, so the length never changes. The 8-bit
 * variant goes through the wide one: a byte is widened by the ANSI page, capitalised and narrowed
 * again.
 */
#include "platform/win/CharCase.h"

#include <locale.h>
#include <wctype.h>

#include <string>

#include "platform/win/CodePages.h"

namespace win {
namespace {

locale_t Utf8Locale() {
  // Made once and kept; if newlocale fails this is 0, and Upper falls back to the current locale.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

char16_t Upper(char16_t aChar) {
  if (aChar >= 0xD800 && aChar <= 0xDFFF) return aChar;
  const locale_t locale = Utf8Locale();
  const wint_t upper = locale ? towupper_l(aChar, locale) : towupper(aChar);
  return upper <= 0xFFFF ? static_cast<char16_t>(upper) : aChar;
}

}  // namespace

uint32_t CharUpperBuffW(char16_t* aBuffer, uint32_t aLength) {
  for (uint32_t i = 0; i < aLength; ++i) aBuffer[i] = Upper(aBuffer[i]);
  return aLength;
}

uint32_t CharUpperBuffA(char* aBuffer, uint32_t aLength) {
  for (uint32_t i = 0; i < aLength; ++i) {
    const std::u16string wide = MultiByteToWide(CP_ACP, std::string_view(aBuffer + i, 1));
    if (wide.size() != 1) continue;
    bool lost = false;
    const std::string upper = WideToMultiByte(CP_ACP, std::u16string(1, Upper(wide[0])), &lost);
    // Byte 0xFF (U+00FF) becomes 0x9F (U+0178).
    if (!lost && upper.size() == 1) aBuffer[i] = upper[0];
  }
  return aLength;
}

}  // namespace win
