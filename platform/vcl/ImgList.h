#pragma once
// Stand-in for the class library's image list: images of one size, told apart by index, and
// a change notice for the action lists that show them.

#include <cstdint>
#include <vector>

#include "platform/vcl/Components.h"
#include "platform/vcl/Graphics.h"

class TCustomImageList : public TComponent {
public:
  TCustomImageList(TComponent* aOwner, int32_t aWidth, int32_t aHeight)
      : TComponent(aOwner), theWidth(aWidth), theHeight(aHeight) {}

  int32_t Width() const { return theWidth; }
  int32_t Height() const { return theHeight; }
  int32_t Count() const { return static_cast<int32_t>(theImages.size()); }
  // Adds an image given by one colour a pixel (0xAARRGGBB, Width × Height, row by row) and
  // announces the change; answers its index.
  int32_t Add(std::vector<uint32_t> aPixels);
  const std::vector<uint32_t>& Image(int32_t aIndex) const { return theImages.at(static_cast<size_t>(aIndex)); }
  // Draws the image at aX, aY (normal style, the image itself) blended by its alpha;
  // recorded on the canvas too.
  void Draw(TCanvas& aCanvas, int32_t aX, int32_t aY, int32_t aIndex, bool aEnabled) const;

  // Raised after every change of the images.
  TNotifyEvent OnChange;

private:
  int32_t theWidth;
  int32_t theHeight;
  std::vector<std::vector<uint32_t>> theImages;
};
