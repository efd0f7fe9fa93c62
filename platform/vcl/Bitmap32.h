#pragma once
// Stand-in for the 32-bit bitmap library's bitmap: 32-bit pixels (blue in the lowest byte,
// then green, red, alpha; rows top-down) with clears, fills and drawing in copy or blend mode,
// and a canvas that draws on its pixels. As a picture's graphic it loads no files.

#include <cstdint>
#include <vector>

#include "platform/vcl/Bitmaps.h"
#include "platform/vcl/Pictures.h"

enum class TDrawMode : uint8_t { dmOpaque, dmBlend };

class TBitmap32 : public TGraphic {
public:
  TBitmap32() = default;
  TBitmap32(const TBitmap32&) = delete;
  TBitmap32& operator=(const TBitmap32&) = delete;

  // Raises EInvalidGraphic: no file format reads into a 32-bit bitmap directly.
  void LoadFromStream(TStream& aStream) override;
  bool Empty() const override { return theWidth == 0 || theHeight == 0; }
  int Width() const override { return theWidth; }
  int Height() const override { return theHeight; }
  // New pixels are 0; the old ones are not kept.
  void SetSize(int aWidth, int aHeight);
  // The size with these pixels (cut or padded with 0 to it).
  void SetPixels(int aWidth, int aHeight, std::vector<uint32_t> aPixels);
  TDrawMode DrawMode() const { return theDrawMode; }
  void SetDrawMode(TDrawMode aMode) { theDrawMode = aMode; }

  uint32_t Pixel(int aX, int aY) const { return thePixels[static_cast<size_t>(aY) * theWidth + aX]; }
  uint32_t* ScanLine(int aRow) { return thePixels.data() + static_cast<size_t>(aRow) * theWidth; }
  const std::vector<uint32_t>& Pixels() const { return thePixels; }

  void Clear(uint32_t aPixel = 0);
  // The rectangle from (aX1, aY1) to before (aX2, aY2), clipped.
  void FillRectS(int aX1, int aY1, int aX2, int aY2, uint32_t aPixel);
  // Takes size and pixels of a bitmap; the draw mode stays.
  void Assign(const TBitmap& aBitmap);
  // Also takes what was drawn on aBitmap's canvas, as its record.
  void Assign(const TBitmap32& aBitmap);
  TCanvas& Canvas();
  const TCanvas& Canvas() const { return theCanvas; }
  // Draws this bitmap onto aDest at (aX, aY) in this bitmap's draw mode: a copy, or the
  // pixels blended over by their alpha.
  void DrawTo(TBitmap32& aDest, int aX, int aY) const;

private:
  int theWidth = 0;
  int theHeight = 0;
  TDrawMode theDrawMode = TDrawMode::dmOpaque;
  std::vector<uint32_t> thePixels;
  TCanvas theCanvas;
};
