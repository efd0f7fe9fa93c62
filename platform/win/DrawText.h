#pragma once
// Stand-in for the text functions of the operating system's graphics interface: text
// extents on a device context, measured from a built-in table of the standard font's
// advances so that every machine measures the same.
//
// Every face is measured as the standard sans-serif face at its size; bold has its own
// advances. A font of S points is round(S * 96 / 72) pixels high (96 dots per inch), each
// character's advance is rounded to whole pixels on its own, and a line is as high as the
// standard face's row of the height table (round(1.2 * pixels) beyond it).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/WinTypes.h"

namespace win {

struct TLogFont {
  std::u16string FaceName;
  int PointSize = 10;
  bool Bold = false;
  bool Italic = false;
};

// A measuring surface that knows the font selected into it and, on a bitmap, the bitmap's
// pixels (32 bits each, blue in the lowest byte, then green, red and alpha; rows top-down).
struct TDeviceContext {
  TLogFont Font;
  uint32_t* Bits = nullptr;
  int32_t Width = 0;
  int32_t Height = 0;
};
using HDC = TDeviceContext*;

constexpr uint32_t DT_WORDBREAK = 0x0010;
constexpr uint32_t DT_CALCRECT = 0x0400;
constexpr uint32_t DT_NOPREFIX = 0x0800;

// Lays aText out in aRect with the font of aDC; aCount -1 means up to the terminating NUL.
// Lines end at CR LF, CR and LF; with DT_WORDBREAK a line also breaks at blanks before a
// word that would pass the rectangle's right edge (a word wider than the rectangle stands
// alone on its line, and a width of 0 or less puts one word on each line). Without
// DT_NOPREFIX an "&" is hidden and "&&" shows one "&". With DT_CALCRECT the rectangle's
// right and bottom are set to fit the text. Answers the height of the text; nothing is
// drawn, as the surface has no pixels. An empty text is one empty line.
int DrawTextW(HDC aDC, const char16_t* aText, int aCount, RECT* aRect, uint32_t aFormat);

// Width and line height of aText on one line (line breaks measure nothing).
bool GetTextExtentPoint32W(HDC aDC, std::u16string_view aText, SIZE* aSize);

// Height in pixels of one line of aFont.
int FontLineHeight(const TLogFont& aFont);

}  // namespace win
