// The GIF image on giflib: any input loads or fails with the graphic's own error; the first
// eight frames and the last, alone and composed, are premultiplied (no channel above alpha)
// and the same in both bitmap forms.

#include <algorithm>

#include "fuzz/FuzzSupport.h"
#include "lib/hx/HxGdi.h"

namespace {

// Compositions walk the frames back and fill a whole screen; large screens are left to the
// unit tests so that a run stays fast.
constexpr int64_t kComposedScreenLimit = 1 << 20;

bool Premultiplied(const std::vector<uint32_t>& aPixels) {
  return std::all_of(aPixels.begin(), aPixels.end(), [](uint32_t p) {
    const uint32_t a = p >> 24;
    return (p & 0xFF) <= a && ((p >> 8) & 0xFF) <= a && ((p >> 16) & 0xFF) <= a;
  });
}

void CheckFrame(const TGifImage& aImage, int aIndex) {
  const TGifFrame& frame = *aImage.Images()[static_cast<size_t>(aIndex)];
  TBitmap single;
  if (GetBitmap32(frame, single)) rkfuzz::Check(Premultiplied(single.Pixels()), "a frame is not premultiplied");
  if (int64_t{aImage.Width()} * aImage.Height() > kComposedScreenLimit) return;
  TBitmap bitmap;
  TBitmap32 bitmap32;
  rkfuzz::Check(GetBitmap32(aImage, aIndex, bitmap) && GetBitmap32(aImage, aIndex, bitmap32), "no composition");
  rkfuzz::Check(Premultiplied(bitmap.Pixels()), "a composition is not premultiplied");
  rkfuzz::Check(bitmap.Pixels() == bitmap32.Pixels(), "the two bitmap forms differ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  TGifImage image;
  try {
    image.LoadFromBytes(aData, aSize);
  } catch (const EInvalidGraphic&) {
    rkfuzz::Check(image.Empty() && image.Images().empty(), "a failed load left an image");
    return 0;
  }
  const int count = static_cast<int>(image.Images().size());
  for (int i = 0; i < std::min(count, 8); ++i) CheckFrame(image, i);
  if (count > 8) CheckFrame(image, count - 1);
  return 0;
}
