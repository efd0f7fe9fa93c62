/*
 * Turns colours into pixels and draws rectangles, frames, focus borders and blended images on a
 * canvas, keeping a text line for each public drawing call except Paint and Blend. Filled and
 * framed shapes record their line and then go through Paint, images through Blend, and both clip
 * to the surface in theDC. Text is measured through Handle, which first copies the canvas font
 * into theDC; of the text itself only the background box is painted.
 */
#include "platform/vcl/Graphics.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include "platform/win/SysColors.h"

TColor ColorToRGB(TColor aColor) {
  // System colours are the negative values: clBtnFace is 0xFF00000F, so index 15 is looked up.
  // clNone is positive and comes back unchanged.
  return aColor < 0 ? static_cast<TColor>(win::GetSysColor(aColor & 0xFF)) : aColor;
}

uint32_t ColorToPixel(TColor aColor) {
  const auto rgb = static_cast<uint32_t>(ColorToRGB(aColor));
  // Swaps red and blue and forces full alpha: clMaroon, 0x000080, becomes 0xFF800000.
  return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

uint32_t BlendPixel(uint32_t aSrc, uint32_t aDst) {
  const uint32_t alpha = aSrc >> 24;
  if (alpha == 255) return aSrc;
  const uint32_t dstAlpha = aDst >> 24;
  if (alpha == 0) return aDst;
  if (dstAlpha == 0) return aSrc;
  uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t s = (aSrc >> shift) & 0xFF, d = (aDst >> shift) & 0xFF;
    // Adding 127 rounds to the nearest value: source 200 at alpha 128 over 100 gives (25600 +
    // 12700 + 127) / 255 = 150.
    result |= ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
  }
  return result | ((alpha + (dstAlpha * (255 - alpha) + 127) / 255) << 24);
}

win::HDC TCanvas::Handle() {
  // Copied on each call, so a change made through Font() or SetFont reaches theDC only when Handle
  // is called again.
  theDC.Font.FaceName = theFont.Name();
  theDC.Font.PointSize = theFont.Size();
  theDC.Font.Bold = theFont.Style().Contains(TFontStyle::fsBold);
  theDC.Font.Italic = theFont.Style().Contains(TFontStyle::fsItalic);
  return &theDC;
}

int TCanvas::TextWidth(std::u16string_view aText) {
  win::SIZE size;
  win::GetTextExtentPoint32W(Handle(), aText, &size);
  return size.cx;
}

// Every line of a font is as high as any other, whatever its text.
int TCanvas::TextHeight(std::u16string_view) { return win::FontLineHeight(Handle()->Font); }

// ---- Recorded drawing ----

namespace {

std::u16string Text(std::string_view aText) { return std::u16string(aText.begin(), aText.end()); }

std::u16string Number(int64_t aValue) { return Text(std::to_string(aValue)); }

}  // namespace

std::u16string ColorText(TColor aColor) {
  if ((aColor & clSystemColor) == clSystemColor) return u"sys" + Number(aColor & 0xFF);
  // Exactly room for '#', six hex digits and the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", aColor & 0xFF, (aColor >> 8) & 0xFF, (aColor >> 16) & 0xFF);
  return Text(text);
}

std::u16string RectText(const win::RECT& aRect) {
  return Number(aRect.left) + u"," + Number(aRect.top) + u"," + Number(aRect.right) + u"," + Number(aRect.bottom);
}

void TCanvas::Paint(const win::RECT& aRect, TColor aColor) {
  const uint32_t pixel = ColorToPixel(aColor);
  // Right and bottom are exclusive, and the bounds are clipped to the surface; an empty or
  // inverted rectangle paints nothing.
  for (int y = std::max(0, aRect.top); y < std::min(aRect.bottom, theDC.Height); ++y)
    for (int x = std::max(0, aRect.left); x < std::min(aRect.right, theDC.Width); ++x)
      theDC.Bits[static_cast<size_t>(y) * theDC.Width + x] = pixel;
}

// Top and left lines in one colour, bottom and right in the other.
void TCanvas::Frame(const win::RECT& aRect, TColor aTopLeft, TColor aBottomRight) {
  Paint(win::RECT{aRect.left, aRect.top, aRect.right, aRect.top + 1}, aTopLeft);
  Paint(win::RECT{aRect.left, aRect.top, aRect.left + 1, aRect.bottom}, aTopLeft);
  // Painted after the top and left lines, so the top right and bottom left corners take
  // aBottomRight.
  Paint(win::RECT{aRect.left, aRect.bottom - 1, aRect.right, aRect.bottom}, aBottomRight);
  Paint(win::RECT{aRect.right - 1, aRect.top, aRect.right, aRect.bottom}, aBottomRight);
}

void TCanvas::FillRect(const win::RECT& aRect) {
  Record(u"FillRect " + RectText(aRect) + u" " + ColorText(theBrushColor));
  Paint(aRect, theBrushColor);
}

void TCanvas::FrameRect(const win::RECT& aRect) {
  Record(u"FrameRect " + RectText(aRect) + u" " + ColorText(theBrushColor));
  Frame(aRect, theBrushColor, theBrushColor);
}

// Every other pixel of the border, inverted.
void TCanvas::DrawFocusRect(const win::RECT& aRect) {
  Record(u"DrawFocusRect " + RectText(aRect));
  const auto invert = [&](int aX, int aY) {
    // The dots follow surface coordinates, not the rectangle's corner. Inverting leaves alpha
    // alone, and drawing the same rectangle twice restores the pixels.
    if (aX < 0 || aY < 0 || aX >= theDC.Width || aY >= theDC.Height || (aX + aY) % 2) return;
    theDC.Bits[static_cast<size_t>(aY) * theDC.Width + aX] ^= 0x00FFFFFFu;
  };
  for (int x = aRect.left; x < aRect.right; ++x) {
    invert(x, aRect.top);
    // In a rectangle one row high, top and bottom coincide, and a second inversion would undo the
    // first.
    if (aRect.bottom - 1 > aRect.top) invert(x, aRect.bottom - 1);
  }
  // The corners were done above, so this loop leaves out the first and last rows.
  for (int y = aRect.top + 1; y < aRect.bottom - 1; ++y) {
    invert(aRect.left, y);
    if (aRect.right - 1 > aRect.left) invert(aRect.right - 1, y);
  }
}

void TCanvas::Frame3D(win::RECT& aRect, TColor aTopLeft, TColor aBottomRight, int aWidth) {
  Record(u"Frame3D " + RectText(aRect) + u" " + ColorText(aTopLeft) + u" " + ColorText(aBottomRight) + u" " +
         Number(aWidth));
  for (int i = 0; i < aWidth; ++i) {
    Frame(aRect, aTopLeft, aBottomRight);
    // Each ring is drawn inside the last: 0,0,10,10 with a width of 2 ends as 2,2,8,8. The record
    // keeps the rectangle as it was on entry.
    aRect = win::RECT{aRect.left + 1, aRect.top + 1, aRect.right - 1, aRect.bottom - 1};
  }
}

void TCanvas::DrawButtonFrame(win::RECT& aRect, bool aPushed) {
  Record(u"DrawFrameControl " + RectText(aRect) + (aPushed ? u" push pushed" : u" push"));
  Frame(aRect, aPushed ? cl3DDkShadow : clBtnHighlight, cl3DDkShadow);
  aRect = win::RECT{aRect.left + 1, aRect.top + 1, aRect.right - 1, aRect.bottom - 1};
  Frame(aRect, aPushed ? clBtnShadow : cl3DLight, aPushed ? clBtnFace : clBtnShadow);
  aRect = win::RECT{aRect.left + 1, aRect.top + 1, aRect.right - 1, aRect.bottom - 1};
}

void TCanvas::DrawEdge(win::RECT& aRect, bool aSunken) {
  Record(u"DrawEdge " + RectText(aRect) + (aSunken ? u" sunkenouter" : u" raisedinner"));
  Frame(aRect, aSunken ? clBtnShadow : clBtnHighlight, aSunken ? clBtnHighlight : clBtnShadow);
  aRect = win::RECT{aRect.left + 1, aRect.top + 1, aRect.right - 1, aRect.bottom - 1};
}

void TCanvas::StretchDraw(const win::RECT& aRect, const uint32_t* aPixels, int aWidth, int aHeight,
                          std::u16string_view aName) {
  Record(u"StretchDraw " + RectText(aRect) + u" " + std::u16string(aName));
  Blend(aRect, aPixels, aWidth, aHeight);
}

// Nearest source pixel for each target pixel.
void TCanvas::Blend(const win::RECT& aRect, const uint32_t* aPixels, int aWidth, int aHeight) {
  const int w = aRect.right - aRect.left;
  const int h = aRect.bottom - aRect.top;
  // Keeps the divisions by w and h below from dividing by zero.
  if (w <= 0 || h <= 0 || aWidth <= 0 || aHeight <= 0) return;
  for (int y = std::max(0, aRect.top); y < std::min(aRect.bottom, theDC.Height); ++y) {
    const int64_t sy = int64_t{y - aRect.top} * aHeight / h;
    for (int x = std::max(0, aRect.left); x < std::min(aRect.right, theDC.Width); ++x) {
      // Measured from the unclipped left edge, so clipping doesn't shift the picture. Two source
      // columns over four target columns give 0, 0, 1, 1.
      const int64_t sx = int64_t{x - aRect.left} * aWidth / w;
      uint32_t& dst = theDC.Bits[static_cast<size_t>(y) * theDC.Width + x];
      dst = BlendPixel(aPixels[sy * aWidth + sx], dst);
    }
  }
}

void TCanvas::TextOut(int aX, int aY, std::u16string_view aText) {
  Record(u"TextOut " + Number(aX) + u"," + Number(aY) + u" " + ColorText(theFont.Color()) + u" " +
         (theBrushClear ? u"clear" : ColorText(theBrushColor)) + u" " + std::u16string(aText));
  // Paint is used rather than FillRect, which would add a second line to the record.
  if (!theBrushClear) Paint(win::RECT{aX, aY, aX + TextWidth(aText), aY + TextHeight(aText)}, theBrushColor);
}

void TCanvas::DrawText(std::u16string_view aText, const win::RECT& aRect, uint32_t aFormat) {
  Record(u"DrawText " + RectText(aRect) + u" " + ColorText(theFont.Color()) + u" " + Number(aFormat) + u" " +
         std::u16string(aText));
}
