// The PNG image on libpng: any input loads or fails with the graphic's own error, and a
// loaded image gives the same pixels in the bitmap form and in the 32-bit bitmap form.

#include "fuzz/FuzzSupport.h"
#include "lib/hx/HxGdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  TPngImage image;
  try {
    image.LoadFromBytes(aData, aSize);
  } catch (const EInvalidGraphic&) {
    rkfuzz::Check(image.Empty(), "a failed load left an image");
    return 0;
  }
  TBitmap bitmap;
  TBitmap32 bitmap32;
  rkfuzz::Check(GetBitmap32(image, bitmap) && GetBitmap32(image, bitmap32), "a loaded image gave no bitmap");
  rkfuzz::Check(bitmap.Width() == image.Width() && bitmap.Height() == image.Height(), "the bitmap has another size");
  rkfuzz::Check(bitmap.Pixels() == bitmap32.Pixels(), "the two bitmap forms differ");
  return 0;
}
