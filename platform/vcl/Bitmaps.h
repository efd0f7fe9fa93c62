#pragma once
// Stand-in for the class library's bitmap: a size, a pixel format and 32-bit pixels (blue in
// the lowest byte, then green, red, alpha; rows top-down), with a canvas that measures text
// and whose device context draws on the pixels. Whatever the format, pixels are kept at 32
// bits; the format tells what the bitmap stands for.

#include <cstdint>
#include <vector>

#include "platform/vcl/Graphics.h"

enum class TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

class TBitmap {
public:
  TBitmap() = default;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return theWidth; }
  int Height() const { return theHeight; }
  // Keeps the pixels of the area that stays; new pixels are 0. A negative side is 0.
  void SetSize(int aWidth, int aHeight);
  void SetWidth(int aWidth) { SetSize(aWidth, theHeight); }
  void SetHeight(int aHeight) { SetSize(theWidth, aHeight); }
  TPixelFormat PixelFormat() const { return thePixelFormat; }
  // Going below 32 bits makes the pixels opaque, as such a bitmap has no alpha.
  void SetPixelFormat(TPixelFormat aFormat);
  TCanvas& Canvas();

  uint32_t* ScanLine(int aRow) { return thePixels.data() + static_cast<size_t>(aRow) * theWidth; }
  const uint32_t* ScanLine(int aRow) const { return thePixels.data() + static_cast<size_t>(aRow) * theWidth; }
  uint32_t Pixel(int aX, int aY) const { return ScanLine(aY)[aX]; }
  const std::vector<uint32_t>& Pixels() const { return thePixels; }

  // Copies aSource at (aX, aY), clipped.
  void Draw(int aX, int aY, const TBitmap& aSource);
  // Sets every pixel of the rectangle (clipped) to aPixel.
  void Fill(const win::RECT& aRect, uint32_t aPixel);

private:
  int theWidth = 0;
  int theHeight = 0;
  TPixelFormat thePixelFormat = TPixelFormat::pfDevice;
  std::vector<uint32_t> thePixels;
  TCanvas theCanvas;
};
