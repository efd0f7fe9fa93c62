#include "platform/win/Locale.h"

#include <cstdlib>

#include "platform/rtl/SysUtils.h"

namespace win {

LCID GetUserDefaultLCID() {
  constexpr LCID kEnglishUnitedStates = 1033;
  const char* text = std::getenv("RK_USER_LCID");
  if (!text) return kEnglishUnitedStates;
  const auto value = TryStrToInt64(Utf8ToString(text));
  return value && *value > 0 && *value <= 0xFFFFFFFF ? static_cast<LCID>(*value) : kEnglishUnitedStates;
}

}  // namespace win
