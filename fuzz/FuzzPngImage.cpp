// The PNG image on libpng: any input loads or fails with the graphic's own error, and a
// loaded image gives the same pixels in the bitmap form and in the 32-bit bitmap form.
// Each input is tried as it is and with every chunk's CRC made right, so that mutations
// reach past the checksums into the chunks' contents.

#include <zlib.h>

#include <vector>

#include "fuzz/FuzzSupport.h"
#include "lib/hx/HxGdi.h"

namespace {

std::vector<uint8_t> WithRightCrcs(const uint8_t* aData, size_t aSize) {
  std::vector<uint8_t> data(aData, aData + aSize);
  for (size_t pos = 8; aSize >= 12 && pos <= aSize - 12;) {
    const size_t length = size_t{data[pos]} << 24 | size_t{data[pos + 1]} << 16 | size_t{data[pos + 2]} << 8 |
                          data[pos + 3];
    if (length > aSize - pos - 12) break;
    const uint32_t crc = static_cast<uint32_t>(crc32(0, data.data() + pos + 4, static_cast<uInt>(length + 4)));
    for (int i = 0; i < 4; ++i) data[pos + 8 + length + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    pos += 12 + length;
  }
  return data;
}

void Try(const uint8_t* aData, size_t aSize) {
  TPngImage image;
  try {
    image.LoadFromBytes(aData, aSize);
  } catch (const EInvalidGraphic&) {
    rkfuzz::Check(image.Empty(), "a failed load left an image");
    return;
  }
  TBitmap bitmap;
  TBitmap32 bitmap32;
  rkfuzz::Check(GetBitmap32(image, bitmap) && GetBitmap32(image, bitmap32), "a loaded image gave no bitmap");
  rkfuzz::Check(bitmap.Width() == image.Width() && bitmap.Height() == image.Height(), "the bitmap has another size");
  rkfuzz::Check(bitmap.Pixels() == bitmap32.Pixels(), "the two bitmap forms differ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  Try(aData, aSize);
  const std::vector<uint8_t> fixed = WithRightCrcs(aData, aSize);
  Try(fixed.data(), fixed.size());
  return 0;
}
