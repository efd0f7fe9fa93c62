#include "platform/vcl/Bitmap32.h"

#include <algorithm>

void TBitmap32::SetSize(int aWidth, int aHeight) {
  theWidth = std::max(aWidth, 0);
  theHeight = std::max(aHeight, 0);
  thePixels.assign(static_cast<size_t>(theWidth) * static_cast<size_t>(theHeight), 0);
}

void TBitmap32::SetPixels(int aWidth, int aHeight, std::vector<uint32_t> aPixels) {
  SetSize(aWidth, aHeight);
  aPixels.resize(thePixels.size());
  thePixels = std::move(aPixels);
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

void TBitmap32::Assign(const TBitmap32& aBitmap) {
  theWidth = aBitmap.theWidth;
  theHeight = aBitmap.theHeight;
  thePixels = aBitmap.thePixels;
  theCanvas.ClearDrawing();
  for (const auto& line : aBitmap.theCanvas.Drawing()) theCanvas.Record(line);
}

void TBitmap32::LoadFromStream(TStream&) { throw EInvalidGraphic(u"A 32-bit bitmap cannot be loaded from a stream"); }

TCanvas& TBitmap32::Canvas() {
  theCanvas.SetSurface(thePixels.data(), theWidth, theHeight);
  return theCanvas;
}

void TBitmap32::DrawTo(TBitmap32& aDest, int aX, int aY) const {
  for (int y = std::max(0, -aY); y < theHeight && aY + y < aDest.Height(); ++y)
    for (int x = std::max(0, -aX); x < theWidth && aX + x < aDest.Width(); ++x) {
      uint32_t& dst = aDest.ScanLine(aY + y)[aX + x];
      dst = theDrawMode == TDrawMode::dmBlend ? BlendPixel(Pixel(x, y), dst) : Pixel(x, y);
    }
}
