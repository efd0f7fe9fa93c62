#pragma once
// Basic types of the operating system's programming interface.

#include <cstdint>

namespace win {

using HWND = void*;      // a window handle (see Windows.h for the windows that exist)
using LCID = uint32_t;   // a locale id
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

struct POINT {
  int32_t x = 0;
  int32_t y = 0;
};

struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct SIZE {
  int32_t cx = 0;
  int32_t cy = 0;
};

}  // namespace win
