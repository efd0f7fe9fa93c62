#pragma once
// Seam: the picture that the buttons keep per state and as their glyph. It stands where the
// class library's picture class with a 32-bit bitmap graphic will be, and offers only what
// the buttons ask of that: a size, 32-bit pixels (0xAARRGGBB, row by row), a canvas the
// buttons draw on (recorded), copying, and a change notice.

#include <cstdint>
#include <vector>

#include "platform/vcl/Components.h"
#include "platform/vcl/Graphics.h"

class TQdPicture : public TObject {
public:
  // No graphic, or one with a side of 0.
  bool Empty() const { return theWidth <= 0 || theHeight <= 0; }
  int32_t Width() const { return theWidth; }
  int32_t Height() const { return theHeight; }
  const std::vector<uint32_t>& Pixels() const { return thePixels; }
  TCanvas& Canvas() { return theCanvas; }
  const TCanvas& Canvas() const { return theCanvas; }

  // A graphic of the size (pixels black and transparent when not given); announces it.
  void SetGraphic(int32_t aWidth, int32_t aHeight, std::vector<uint32_t> aPixels = {});
  void Assign(const TQdPicture& aSource);
  void Clear();

  TNotifyEvent OnChange;

private:
  void Changed();

  int32_t theWidth = 0;
  int32_t theHeight = 0;
  std::vector<uint32_t> thePixels;
  TCanvas theCanvas;
};
