#pragma once
// Stand-in for the 32-bit bitmap library's bitmap: 32-bit pixels (blue in the lowest byte,
// then green, red, alpha; rows top-down) with clears, fills and drawing in copy or blend mode.

#include <cstdint>
#include <vector>

#include "platform/vcl/Bitmaps.h"

enum class TDrawMode : uint8_t { dmOpaque, dmBlend };

class TBitmap32 {
public:
  TBitmap32() = default;
  TBitmap32(const TBitmap32&) = delete;
  TBitmap32& operator=(const TBitmap32&) = delete;

  int Width() const { return theWidth; }
  int Height() const { return theHeight; }
  // New pixels are 0; the old ones are not kept.
  void SetSize(int aWidth, int aHeight);
  TDrawMode DrawMode() const { return theDrawMode; }
  void SetDrawMode(TDrawMode aMode) { theDrawMode = aMode; }

  uint32_t Pixel(int aX, int aY) const { return thePixels[static_cast<size_t>(aY) * theWidth + aX]; }
  uint32_t* ScanLine(int aRow) { return thePixels.data() + static_cast<size_t>(aRow) * theWidth; }
  const std::vector<uint32_t>& Pixels() const { return thePixels; }

  void Clear(uint32_t aPixel = 0);
  // The rectangle from (aX1, aY1) to before (aX2, aY2), clipped.
  void FillRectS(int aX1, int aY1, int aX2, int aY2, uint32_t aPixel);
  // Takes size and pixels of a bitmap.
  void Assign(const TBitmap& aBitmap);
  // Draws this bitmap onto aDest at (aX, aY) in this bitmap's draw mode: a copy, or the
  // pixels blended over by their alpha.
  void DrawTo(TBitmap32& aDest, int aX, int aY) const;

private:
  int theWidth = 0;
  int theHeight = 0;
  TDrawMode theDrawMode = TDrawMode::dmOpaque;
  std::vector<uint32_t> thePixels;
};
