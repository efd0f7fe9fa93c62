#pragma once
// Basic types of the operating system's programming interface.

#include <cstdint>

namespace win {

using HWND = void*;      // a window handle; no window exists here, so it is only compared
using LCID = uint32_t;   // a locale id
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

}  // namespace win
