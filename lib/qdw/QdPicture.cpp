#include "lib/qdw/QdPicture.h"

void TQdPicture::SetGraphic(int32_t aWidth, int32_t aHeight, std::vector<uint32_t> aPixels) {
  theWidth = aWidth > 0 ? aWidth : 0;
  theHeight = aHeight > 0 ? aHeight : 0;
  aPixels.resize(static_cast<size_t>(theWidth) * static_cast<size_t>(theHeight));
  thePixels = std::move(aPixels);
  theCanvas.ClearDrawing();
  Changed();
}

void TQdPicture::Assign(const TQdPicture& aSource) {
  if (&aSource == this) return;
  theWidth = aSource.theWidth;
  theHeight = aSource.theHeight;
  thePixels = aSource.thePixels;
  theCanvas.ClearDrawing();
  for (const auto& line : aSource.theCanvas.Drawing()) theCanvas.Record(line);
  Changed();
}

void TQdPicture::Clear() {
  theWidth = theHeight = 0;
  thePixels.clear();
  theCanvas.ClearDrawing();
  Changed();
}

void TQdPicture::Changed() {
  if (OnChange) OnChange(this);
}
