#pragma once
// Stand-in for the image functions of the graphics interface on a device context's pixels:
// gradient fills and per-pixel alpha blending.

#include <cstdint>

#include "platform/win/DrawText.h"

namespace win {

struct TRIVERTEX {
  int32_t x = 0;
  int32_t y = 0;
  uint16_t Red = 0;  // the 8-bit channel in the high byte
  uint16_t Green = 0;
  uint16_t Blue = 0;
  uint16_t Alpha = 0;
};

struct GRADIENT_RECT {
  uint32_t UpperLeft = 0;
  uint32_t LowerRight = 0;
};

constexpr uint32_t GRADIENT_FILL_RECT_H = 0;
constexpr uint32_t GRADIENT_FILL_RECT_V = 1;

// Fills each rectangle of aMesh (vertex indices into aVertex) from the colour of its upper
// left vertex to that of its lower right one, left to right (H) or top to bottom (V). False
// for a context without pixels, another mode or an index out of range.
bool GradientFill(HDC aDC, const TRIVERTEX* aVertex, uint32_t aNumVertex, const GRADIENT_RECT* aMesh,
                  uint32_t aNumMesh, uint32_t aMode);

constexpr uint8_t AC_SRC_OVER = 0;
constexpr uint8_t AC_SRC_ALPHA = 1;

struct BLENDFUNCTION {
  uint8_t BlendOp = AC_SRC_OVER;
  uint8_t BlendFlags = 0;
  uint8_t SourceConstantAlpha = 255;
  uint8_t AlphaFormat = 0;
};

// Puts the source rectangle over the destination one (sizes must agree): the source is
// premultiplied when AlphaFormat has AC_SRC_ALPHA, else opaque, and is scaled by the constant
// alpha first. Parts outside either surface are left out. False for contexts without
// pixels, differing sizes or an unknown operation.
bool AlphaBlend(HDC aDest, int32_t aXDest, int32_t aYDest, int32_t aWidthDest, int32_t aHeightDest, HDC aSrc,
                int32_t aXSrc, int32_t aYSrc, int32_t aWidthSrc, int32_t aHeightSrc, BLENDFUNCTION aBlend);

}  // namespace win
