/*
 * Stores equally sized images and draws them through the canvas, with both a record line and a
 * blend.
 */
#include "platform/vcl/ImgList.h"

#include <string>

int32_t TCustomImageList::Add(std::vector<uint32_t> aPixels) {
  // Blend reads width times height pixels, so a short image is padded with transparent zeros and a
  // long one cut.
  aPixels.resize(static_cast<size_t>(theWidth) * static_cast<size_t>(theHeight));
  theImages.push_back(std::move(aPixels));
  if (OnChange) OnChange(this);
  return Count() - 1;
}

void TCustomImageList::Draw(TCanvas& aCanvas, int32_t aX, int32_t aY, int32_t aIndex, bool aEnabled) const {
  const std::string line = "ImageList.Draw " + std::to_string(aX) + "," + std::to_string(aY) + " " +
                           std::to_string(aIndex) + (aEnabled ? " enabled" : " disabled");
  aCanvas.Record(std::u16string(line.begin(), line.end()));
  aCanvas.Blend(win::RECT{aX, aY, aX + theWidth, aY + theHeight}, Image(aIndex).data(), theWidth, theHeight);
}
