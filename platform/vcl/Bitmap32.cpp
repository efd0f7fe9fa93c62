#include "platform/vcl/Bitmap32.h"

#include <algorithm>

namespace {

// Straight alpha over: colour by the source's alpha, alpha as its union.
uint32_t Blend(uint32_t aSrc, uint32_t aDst) {
  const uint32_t alpha = aSrc >> 24;
  if (alpha == 255) return aSrc;
  if (alpha == 0) return aDst;
  uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t s = (aSrc >> shift) & 0xFF, d = (aDst >> shift) & 0xFF;
    result |= ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
  }
  const uint32_t dstAlpha = aDst >> 24;
  return result | ((alpha + (dstAlpha * (255 - alpha) + 127) / 255) << 24);
}

}  // namespace

void TBitmap32::SetSize(int aWidth, int aHeight) {
  theWidth = std::max(aWidth, 0);
  theHeight = std::max(aHeight, 0);
  thePixels.assign(static_cast<size_t>(theWidth) * static_cast<size_t>(theHeight), 0);
}

void TBitmap32::Clear(uint32_t aPixel) { std::fill(thePixels.begin(), thePixels.end(), aPixel); }

void TBitmap32::FillRectS(int aX1, int aY1, int aX2, int aY2, uint32_t aPixel) {
  for (int y = std::max(0, aY1); y < std::min(aY2, theHeight); ++y)
    for (int x = std::max(0, aX1); x < std::min(aX2, theWidth); ++x) ScanLine(y)[x] = aPixel;
}

void TBitmap32::Assign(const TBitmap& aBitmap) {
  theWidth = aBitmap.Width();
  theHeight = aBitmap.Height();
  thePixels = aBitmap.Pixels();
}

void TBitmap32::DrawTo(TBitmap32& aDest, int aX, int aY) const {
  for (int y = std::max(0, -aY); y < theHeight && aY + y < aDest.Height(); ++y)
    for (int x = std::max(0, -aX); x < theWidth && aX + x < aDest.Width(); ++x) {
      uint32_t& dst = aDest.ScanLine(aY + y)[aX + x];
      dst = theDrawMode == TDrawMode::dmBlend ? Blend(Pixel(x, y), dst) : Pixel(x, y);
    }
}
