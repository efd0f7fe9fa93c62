#pragma once
// Stand-in for the user's locale settings.

#include "platform/win/WinTypes.h"

namespace win {

// The locale id in the environment variable RK_USER_LCID (decimal), else 1033.
LCID GetUserDefaultLCID();

}  // namespace win
