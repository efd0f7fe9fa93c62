#include "platform/vcl/Bitmaps.h"

#include <algorithm>

void TBitmap::SetSize(int aWidth, int aHeight) {
  aWidth = std::max(aWidth, 0);
  aHeight = std::max(aHeight, 0);
  if (aWidth == theWidth && aHeight == theHeight) return;
  std::vector<uint32_t> pixels(static_cast<size_t>(aWidth) * static_cast<size_t>(aHeight));
  for (int y = 0; y < std::min(aHeight, theHeight); ++y)
    std::copy_n(ScanLine(y), std::min(aWidth, theWidth), pixels.data() + static_cast<size_t>(y) * aWidth);
  thePixels = std::move(pixels);
  theWidth = aWidth;
  theHeight = aHeight;
}

void TBitmap::SetPixelFormat(TPixelFormat aFormat) {
  thePixelFormat = aFormat;
  if (aFormat == TPixelFormat::pf32bit) return;
  for (uint32_t& pixel : thePixels) pixel |= 0xFF000000u;
}

TCanvas& TBitmap::Canvas() {
  theCanvas.SetSurface(thePixels.data(), theWidth, theHeight);
  return theCanvas;
}

void TBitmap::Draw(int aX, int aY, const TBitmap& aSource) {
  for (int y = std::max(0, -aY); y < aSource.Height() && aY + y < theHeight; ++y)
    for (int x = std::max(0, -aX); x < aSource.Width() && aX + x < theWidth; ++x)
      ScanLine(aY + y)[aX + x] = aSource.Pixel(x, y);
}

void TBitmap::Fill(const win::RECT& aRect, uint32_t aPixel) {
  for (int y = std::max(0, aRect.top); y < std::min(aRect.bottom, theHeight); ++y)
    for (int x = std::max(0, aRect.left); x < std::min(aRect.right, theWidth); ++x) ScanLine(y)[x] = aPixel;
}
