/*
 * Paints directly into a context's Bits, 32-bit pixels with blue in the low byte, then green, red
 * and alpha. GradientFill gives each pixel of a rectangle a colour from Mix, and AlphaBlend merges
 * a source and a destination pixel through Over. Both compare 64-bit coordinates with Width and
 * Height before they index Bits, so rectangles may lie partly or wholly outside the surface.
 */
#include "platform/win/Gdi.h"

#include <algorithm>

namespace win {
namespace {

uint32_t Channel(uint32_t aPixel, int aShift) { return (aPixel >> aShift) & 0xFF; }

// c0 + (c1 - c0) * i / (n - 1), per 8-bit channel.
uint32_t Mix(const TRIVERTEX& a, const TRIVERTEX& b, int64_t i, int64_t n) {
  // Takes the high byte of each 16-bit channel. From 0 to 255 over n = 5 pixels, pixel i = 2 gets
  // 255 * 2 / 4 = 127. A span of one pixel keeps the first colour, as n - 1 would divide by zero.
  const auto mix = [&](uint16_t c0, uint16_t c1) {
    const int64_t from = c0 >> 8, to = c1 >> 8;
    return static_cast<uint32_t>(n <= 1 ? from : from + (to - from) * i / (n - 1));
  };
  return mix(a.Blue, b.Blue) | mix(a.Green, b.Green) << 8 | mix(a.Red, b.Red) << 16 | mix(a.Alpha, b.Alpha) << 24;
}

uint32_t Over(uint32_t aSrc, uint32_t aDst, uint32_t aConstant, bool aSrcAlpha) {
  uint32_t result = 0;
  const uint32_t srcAlpha = aSrcAlpha ? Channel(aSrc, 24) : 255;
  // Adding 127 rounds the division by 255: 128 * 128 gives 16511 / 255 = 64.
  const uint32_t alpha = (srcAlpha * aConstant + 127) / 255;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t src = shift == 24 ? srcAlpha : Channel(aSrc, shift);
    const uint32_t scaled = (src * aConstant + 127) / 255;
    const uint32_t value = scaled + (Channel(aDst, shift) * (255 - alpha) + 127) / 255;
    // A source channel larger than its alpha can push the sum past 255; without the cap it would
    // spill into the next channel.
    result |= std::min<uint32_t>(value, 255) << shift;
  }
  return result;
}

}  // namespace

bool GradientFill(HDC aDC, const TRIVERTEX* aVertex, uint32_t aNumVertex, const GRADIENT_RECT* aMesh,
                  uint32_t aNumMesh, uint32_t aMode) {
  if (!aDC || !aDC->Bits || !aVertex || !aMesh || aMode > GRADIENT_FILL_RECT_V) return false;
  for (uint32_t m = 0; m < aNumMesh; ++m) {
    // Records are checked as they are reached, so a bad index returns false after the earlier
    // rectangles have been painted.
    if (aMesh[m].UpperLeft >= aNumVertex || aMesh[m].LowerRight >= aNumVertex) return false;
    const TRIVERTEX& a = aVertex[aMesh[m].UpperLeft];
    const TRIVERTEX& b = aVertex[aMesh[m].LowerRight];
    const int64_t left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const int64_t top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    for (int64_t y = std::max<int64_t>(top, 0); y < std::min<int64_t>(bottom, aDC->Height); ++y)
      for (int64_t x = std::max<int64_t>(left, 0); x < std::min<int64_t>(right, aDC->Width); ++x)
        aDC->Bits[y * aDC->Width + x] =
            aMode == GRADIENT_FILL_RECT_H ? Mix(a, b, x - left, right - left) : Mix(a, b, y - top, bottom - top);
  }
  return true;
}

bool AlphaBlend(HDC aDest, int32_t aXDest, int32_t aYDest, int32_t aWidthDest, int32_t aHeightDest, HDC aSrc,
                int32_t aXSrc, int32_t aYSrc, int32_t aWidthSrc, int32_t aHeightSrc, BLENDFUNCTION aBlend) {
  if (!aDest || !aSrc || !aDest->Bits || !aSrc->Bits || aBlend.BlendOp != AC_SRC_OVER) return false;
  if (aWidthDest != aWidthSrc || aHeightDest != aHeightSrc || aWidthDest < 0 || aHeightDest < 0) return false;
  const bool srcAlpha = (aBlend.AlphaFormat & AC_SRC_ALPHA) != 0;
  for (int64_t row = 0; row < aHeightDest; ++row) {
    const int64_t dy = aYDest + row, sy = aYSrc + row;
    if (dy < 0 || dy >= aDest->Height || sy < 0 || sy >= aSrc->Height) continue;
    for (int64_t col = 0; col < aWidthDest; ++col) {
      const int64_t dx = aXDest + col, sx = aXSrc + col;
      if (dx < 0 || dx >= aDest->Width || sx < 0 || sx >= aSrc->Width) continue;
      uint32_t& dst = aDest->Bits[dy * aDest->Width + dx];
      dst = Over(aSrc->Bits[sy * aSrc->Width + sx], dst, aBlend.SourceConstantAlpha, srcAlpha);
    }
  }
  return true;
}

}  // namespace win
