#include "lib/hx/HxGdi.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
// Above this many pixels a bitmap goes to 1 bit first, so that the resize copies nothing big.
constexpr int64_t kLargeBitmap = 500000;

uint32_t Bgra(uint8_t aRed, uint8_t aGreen, uint8_t aBlue, uint8_t aAlpha) {
  return uint32_t{aBlue} | uint32_t{aGreen} << 8 | uint32_t{aRed} << 16 | uint32_t{aAlpha} << 24;
}

uint8_t PaletteIndex(const uint8_t* aRow, int aBitCount, uint32_t aX) {
  switch (aBitCount) {
    case 1: return (aRow[aX / 8] >> (7 - aX % 8)) & 1;
    case 4: return aX % 2 ? aRow[aX / 2] & 0x0F : aRow[aX / 2] >> 4;
    default: return aRow[aX];
  }
}

// The image's pixels, top-down, with the alpha its transparency mode gives.
std::vector<uint32_t> PngPixels(const TPngImage& aImage) {
  const TPngHeader& header = aImage.Header();
  const TPNGTransparencyMode mode = aImage.TransparencyMode();
  const bool plane = !aImage.AlphaPlane().empty();
  std::vector<uint32_t> pixels(size_t{header.Width} * header.Height);
  for (uint32_t y = 0; y < header.Height; ++y) {
    const uint8_t* row = aImage.ImageData().data() + size_t{header.Height - 1 - y} * header.Stride;
    const uint8_t* alpha = plane ? aImage.AlphaPlane().data() + size_t{y} * header.Width : nullptr;
    uint32_t* out = pixels.data() + size_t{y} * header.Width;
    for (uint32_t x = 0; x < header.Width; ++x) {
      if (header.BitCount == 24) {
        const uint8_t b = row[3 * x], g = row[3 * x + 1], r = row[3 * x + 2];
        const uint32_t rgb = uint32_t{r} | uint32_t{g} << 8 | uint32_t{b} << 16;
        const uint8_t a = plane ? alpha[x]
                          : mode == TPNGTransparencyMode::ptmBit && rgb == aImage.TransparentColor() ? 0
                                                                                                      : 255;
        out[x] = Bgra(r, g, b, a);
        continue;
      }
      const uint8_t index = PaletteIndex(row, header.BitCount, x);
      const TPngPaletteEntry& entry = aImage.Palette()[index];
      const uint8_t a = plane ? alpha[x] : mode == TPNGTransparencyMode::ptmNone ? 255 : aImage.AlphaTable()[index];
      out[x] = Bgra(entry.Red, entry.Green, entry.Blue, a);
    }
  }
  return pixels;
}

TPixelFormat FormatOfBitCount(int aBitCount) {
  switch (aBitCount) {
    case 1: return TPixelFormat::pf1bit;
    case 4: return TPixelFormat::pf4bit;
    case 8: return TPixelFormat::pf8bit;
    case 24: return TPixelFormat::pf24bit;
    default: return TPixelFormat::pf32bit;
  }
}

void PutPixels(TBitmap& aBitmap, int aWidth, int aHeight, TPixelFormat aFormat, const std::vector<uint32_t>& aPixels) {
  if (int64_t{aWidth} * aHeight > kLargeBitmap) aBitmap.SetPixelFormat(TPixelFormat::pf1bit);
  aBitmap.SetSize(aWidth, aHeight);
  aBitmap.SetPixelFormat(TPixelFormat::pf32bit);
  for (int y = 0; y < aHeight; ++y)
    std::copy_n(aPixels.data() + size_t(y) * size_t(aWidth), aWidth, aBitmap.ScanLine(y));
  aBitmap.SetPixelFormat(aFormat);
}

void PutPixels(TBitmap32& aBitmap, int aWidth, int aHeight, const std::vector<uint32_t>& aPixels) {
  aBitmap.SetSize(aWidth, aHeight);
  for (int y = 0; y < aHeight; ++y)
    std::copy_n(aPixels.data() + size_t(y) * size_t(aWidth), aWidth, aBitmap.ScanLine(y));
}

// Premultiplied: the transparent index is 0, every other pixel opaque.
std::vector<uint32_t> FramePixels(const TGifFrame& aFrame) {
  const int transparent = aFrame.Transparent() ? aFrame.GraphicControlExtension()->TransparentColorIndex : -1;
  std::vector<uint32_t> pixels(aFrame.Data().size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint8_t index = aFrame.Data()[i];
    const TGifRGB& c = aFrame.Palette()[index];
    pixels[i] = index == transparent ? 0 : Bgra(c.Red, c.Green, c.Blue, 255);
  }
  return pixels;
}

// ---- Composition ----

// Before drawing Frame, the area of the frame before it is cleared when ClearBefore is set.
struct TComposeStep {
  int Frame;
  bool ClearBefore;
};

struct TComposition {
  bool StartCleared = true;      // else the canvas as passed in
  std::vector<TComposeStep> Steps;  // last frame first
};

win::RECT FrameRect(const TGifFrame& aFrame) {
  const TGifImageDescriptor& d = aFrame.ImageDescriptor();
  return {d.Left, d.Top, d.Left + d.Width, d.Top + d.Height};
}

bool IsWholeImage(const win::RECT& aRect, const TGifImage& aImage) {
  return aRect.left == 0 && aRect.top == 0 && aRect.right == aImage.Width() && aRect.bottom == aImage.Height();
}

// Walks back from frame aIndex to the frame that starts from a cleared canvas (or from the
// canvas as it is), as the previous frames' disposal methods require.
TComposition PlanComposition(const TGifImage& aImage, int aIndex) {
  TComposition plan;
  for (int j = aIndex;;) {
    if (j == 0) {
      plan.Steps.push_back({0, false});
      return plan;
    }
    const TGifFrame& previous = *aImage.Images()[static_cast<size_t>(j - 1)];
    const TGifGraphicControl* control = previous.GraphicControlExtension();
    const bool whole = !control || IsWholeImage(FrameRect(previous), aImage);
    uint8_t disposal = control ? control->Disposal : 2;
    if (disposal == 3 && j == 1) disposal = 2;
    if (disposal <= 1) {
      plan.Steps.push_back({j, false});
      j -= 1;
    } else if (disposal == 2) {
      plan.Steps.push_back({j, !whole});
      if (whole) return plan;
      j -= 1;
    } else if (disposal == 3) {
      plan.Steps.push_back({j, false});
      j -= 2;
    } else {
      plan.Steps.push_back({j, false});
      plan.StartCleared = false;
      return plan;
    }
  }
}

void PrepareCanvas(TBitmap& aCanvas, const TGifImage& aImage, bool aClear) {
  aCanvas.SetSize(aImage.Width(), aImage.Height());
  aCanvas.SetPixelFormat(TPixelFormat::pf32bit);
  if (aClear) aCanvas.Fill({0, 0, aImage.Width(), aImage.Height()}, 0);
}

void PrepareCanvas(TBitmap32& aCanvas, const TGifImage& aImage, bool aClear) {
  if (aCanvas.Width() != aImage.Width() || aCanvas.Height() != aImage.Height())
    aCanvas.SetSize(aImage.Width(), aImage.Height());
  if (aClear) aCanvas.Clear(0);
}

void ClearArea(TBitmap& aCanvas, const win::RECT& aRect) { aCanvas.Fill(aRect, 0); }
void ClearArea(TBitmap32& aCanvas, const win::RECT& aRect) {
  aCanvas.FillRectS(aRect.left, aRect.top, aRect.right, aRect.bottom, 0);
}

void DrawFrame(TBitmap& aCanvas, const TGifFrame& aFrame) {
  TBitmap frame;
  if (!GetBitmap32(aFrame, frame)) return;
  const TGifImageDescriptor& d = aFrame.ImageDescriptor();
  if (!aFrame.Transparent()) return aCanvas.Draw(d.Left, d.Top, frame);
  const win::BLENDFUNCTION blend{win::AC_SRC_OVER, 0, 255, win::AC_SRC_ALPHA};
  THxGdi::AlphaBlend(aCanvas.Canvas().Handle(), d.Left, d.Top, d.Width, d.Height, frame.Canvas().Handle(), 0, 0,
                     d.Width, d.Height, blend);
}

void DrawFrame(TBitmap32& aCanvas, const TGifFrame& aFrame) {
  TBitmap32 frame;
  if (!GetBitmap32(aFrame, frame)) return;
  frame.SetDrawMode(TDrawMode::dmBlend);
  frame.DrawTo(aCanvas, aFrame.ImageDescriptor().Left, aFrame.ImageDescriptor().Top);
}

template <class TCanvas>
bool Compose(const TGifImage& aImage, int aIndex, TCanvas& aCanvas) {
  if (aImage.Empty() || aImage.Images().empty() || aIndex < 0 || static_cast<size_t>(aIndex) >= aImage.Images().size())
    return false;
  const TComposition plan = PlanComposition(aImage, aIndex);
  PrepareCanvas(aCanvas, aImage, plan.StartCleared);
  for (auto step = plan.Steps.rbegin(); step != plan.Steps.rend(); ++step) {
    if (step->ClearBefore) ClearArea(aCanvas, FrameRect(*aImage.Images()[static_cast<size_t>(step->Frame - 1)]));
    DrawFrame(aCanvas, *aImage.Images()[static_cast<size_t>(step->Frame)]);
  }
  return true;
}

}  // namespace

bool THxGdi::AlphaBlend(win::HDC aDcDest, int32_t aXOriginDest, int32_t aYOriginDest, int32_t aWidthDest,
                        int32_t aHeightDest, win::HDC aDcSrc, int32_t aXOriginSrc, int32_t aYOriginSrc,
                        int32_t aWidthSrc, int32_t aHeightSrc, win::BLENDFUNCTION aBlendFunc) {
  return win::AlphaBlend(aDcDest, aXOriginDest, aYOriginDest, aWidthDest, aHeightDest, aDcSrc, aXOriginSrc,
                         aYOriginSrc, aWidthSrc, aHeightSrc, aBlendFunc);
}

bool THxGdi::GradientFill(win::HDC aDc, const win::TRIVERTEX* aVertex, uint32_t aNumVertex,
                          const win::GRADIENT_RECT* aMesh, uint32_t aNumMesh, uint32_t aMode) {
  return win::GradientFill(aDc, aVertex, aNumVertex, aMesh, aNumMesh, aMode);
}

void THxGdi::DrawGradient(win::HDC aDC, const win::RECT& aRect, TColor aFromColor, TColor aToColor,
                          THxGradientOrientation aOrientation) {
  const auto vertex = [](int32_t aX, int32_t aY, TColor aColor) {
    const TColor c = ColorToRGB(aColor);
    return win::TRIVERTEX{aX, aY, static_cast<uint16_t>((c & 0xFF) << 8), static_cast<uint16_t>(c & 0xFF00),
                          static_cast<uint16_t>((c >> 8) & 0xFF00), 0xFFFF};
  };
  const win::TRIVERTEX vertices[] = {vertex(aRect.left, aRect.top, aFromColor),
                                     vertex(aRect.right, aRect.bottom, aToColor)};
  const win::GRADIENT_RECT mesh{0, 1};
  GradientFill(aDC, vertices, 2, &mesh, 1,
               aOrientation == THxGradientOrientation::goVertical ? win::GRADIENT_FILL_RECT_V : win::GRADIENT_FILL_RECT_H);
}

bool GetBitmap32(const TPngImage& aImage, TBitmap& aBitmap) {
  if (aImage.Chunks().empty() || aImage.Chunks().front() != "IHDR") return false;
  const bool alpha = aImage.TransparencyMode() != TPNGTransparencyMode::ptmNone;
  PutPixels(aBitmap, aImage.Width(), aImage.Height(),
            alpha ? TPixelFormat::pf32bit : FormatOfBitCount(aImage.Header().BitCount), PngPixels(aImage));
  return true;
}

bool GetBitmap32(const TPngImage& aImage, TBitmap32& aBitmap) {
  if (aImage.Chunks().empty() || aImage.Chunks().front() != "IHDR") return false;
  PutPixels(aBitmap, aImage.Width(), aImage.Height(), PngPixels(aImage));
  return true;
}

bool GetBitmap32(const TGifFrame& aFrame, TBitmap& aBitmap) {
  if (aFrame.Empty()) return false;
  const TGifImageDescriptor& d = aFrame.ImageDescriptor();
  PutPixels(aBitmap, d.Width, d.Height, TPixelFormat::pf32bit, FramePixels(aFrame));
  return true;
}

bool GetBitmap32(const TGifFrame& aFrame, TBitmap32& aBitmap) {
  if (aFrame.Empty()) return false;
  PutPixels(aBitmap, aFrame.ImageDescriptor().Width, aFrame.ImageDescriptor().Height, FramePixels(aFrame));
  return true;
}

bool GetBitmap32(const TGifImage& aImage, int aIndex, TBitmap& aBitmap) { return Compose(aImage, aIndex, aBitmap); }

bool GetBitmap32(const TGifImage& aImage, int aIndex, TBitmap32& aBitmap) { return Compose(aImage, aIndex, aBitmap); }
