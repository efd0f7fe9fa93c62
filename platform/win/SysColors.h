#pragma once
// Stand-in for the system colours: one fixed scheme, the same on every machine.

#include <cstdint>

namespace win {

using COLORREF = uint32_t;  // 0x00BBGGRR

struct TSystemColor {
  int index;     // COLOR_SCROLLBAR (0) .. COLOR_MENUBAR (30)
  uint32_t rgb;  // 0xRRGGBB
};

// The scheme, by index; index 25 is unused.
const TSystemColor* SystemColors(int& aCount);
// The colour of an index, 0 (black) for an index the scheme lacks.
COLORREF GetSysColor(int aIndex);

}  // namespace win
