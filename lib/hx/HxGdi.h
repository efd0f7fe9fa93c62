#pragma once
// Drawing support: the alpha-blend and gradient functions with a two-colour rectangle
// gradient, and PNG images, GIF frames and composed GIF animation frames as 32-bit bitmaps
// with alpha (blue in the lowest byte, then green, red, alpha). GIF results are
// premultiplied; PNG results carry straight colour and alpha as the image has them.

#include <cstdint>

#include "platform/vcl/Bitmap32.h"
#include "platform/vcl/GifImage.h"
#include "platform/vcl/PngImage.h"
#include "platform/win/Gdi.h"

enum class THxGradientOrientation : uint8_t { goVertical, goHorizontal };

class THxGdi {
public:
  static bool AlphaBlend(win::HDC aDcDest, int32_t aXOriginDest, int32_t aYOriginDest, int32_t aWidthDest,
                         int32_t aHeightDest, win::HDC aDcSrc, int32_t aXOriginSrc, int32_t aYOriginSrc,
                         int32_t aWidthSrc, int32_t aHeightSrc, win::BLENDFUNCTION aBlendFunc);
  static bool GradientFill(win::HDC aDc, const win::TRIVERTEX* aVertex, uint32_t aNumVertex,
                           const win::GRADIENT_RECT* aMesh, uint32_t aNumMesh, uint32_t aMode);
  // From aFromColor at the top (left) edge to aToColor at the bottom (right) one.
  static void DrawGradient(win::HDC aDC, const win::RECT& aRect, TColor aFromColor, TColor aToColor,
                           THxGradientOrientation aOrientation);
};

// False for an image without a header chunk.
bool GetBitmap32(const TPngImage& aImage, TBitmap& aBitmap);
bool GetBitmap32(const TPngImage& aImage, TBitmap32& aBitmap);
// False for an empty frame; the transparent index gives 0, every other pixel is opaque.
bool GetBitmap32(const TGifFrame& aFrame, TBitmap& aBitmap);
bool GetBitmap32(const TGifFrame& aFrame, TBitmap32& aBitmap);
// Frame aIndex as the animation shows it, composed over the frames before it from the last
// one that clears the whole image. False for an empty image, one without frames or an index
// out of range.
bool GetBitmap32(const TGifImage& aImage, int aIndex, TBitmap& aBitmap);
bool GetBitmap32(const TGifImage& aImage, int aIndex, TBitmap32& aBitmap);
