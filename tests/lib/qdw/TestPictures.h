/*
 * Sets a picture through a temporary bitmap and reads its pixels back, giving an empty list when
 * the picture holds no 32-bit bitmap.
 */
#pragma once
// Pictures of 32-bit bitmaps given and read as pixels.

#include <cstdint>
#include <vector>

#include "platform/vcl/Bitmap32.h"

inline void SetPixels(TPicture& aPicture, int aWidth, int aHeight, std::vector<uint32_t> aPixels = {}) {
  TBitmap32 bitmap;
  bitmap.SetPixels(aWidth, aHeight, std::move(aPixels));
  aPicture.Assign(bitmap);
}

inline std::vector<uint32_t> PixelsOf(const TPicture& aPicture) {
  const TBitmap32* bitmap = aPicture.Bitmap32();
  return bitmap ? bitmap->Pixels() : std::vector<uint32_t>{};
}
