#include "platform/vcl/Graphics.h"

#include <cstdio>
#include <string>
#include "platform/win/SysColors.h"

TColor ColorToRGB(TColor aColor) {
  return aColor < 0 ? static_cast<TColor>(win::GetSysColor(aColor & 0xFF)) : aColor;
}

win::HDC TCanvas::Handle() {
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
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", aColor & 0xFF, (aColor >> 8) & 0xFF, (aColor >> 16) & 0xFF);
  return Text(text);
}

std::u16string RectText(const win::RECT& aRect) {
  return Number(aRect.left) + u"," + Number(aRect.top) + u"," + Number(aRect.right) + u"," + Number(aRect.bottom);
}

void TCanvas::FillRect(const win::RECT& aRect) { Record(u"FillRect " + RectText(aRect) + u" " + ColorText(theBrushColor)); }

void TCanvas::FrameRect(const win::RECT& aRect) { Record(u"FrameRect " + RectText(aRect) + u" " + ColorText(theBrushColor)); }

void TCanvas::DrawFocusRect(const win::RECT& aRect) { Record(u"DrawFocusRect " + RectText(aRect)); }

void TCanvas::Frame3D(win::RECT& aRect, TColor aTopLeft, TColor aBottomRight, int aWidth) {
  Record(u"Frame3D " + RectText(aRect) + u" " + ColorText(aTopLeft) + u" " + ColorText(aBottomRight) + u" " +
         Number(aWidth));
  aRect = win::RECT{aRect.left + aWidth, aRect.top + aWidth, aRect.right - aWidth, aRect.bottom - aWidth};
}

void TCanvas::TextOut(int aX, int aY, std::u16string_view aText) {
  Record(u"TextOut " + Number(aX) + u"," + Number(aY) + u" " + ColorText(theFont.Color()) + u" " +
         (theBrushClear ? u"clear" : ColorText(theBrushColor)) + u" " + std::u16string(aText));
}

void TCanvas::DrawText(std::u16string_view aText, const win::RECT& aRect, uint32_t aFormat) {
  Record(u"DrawText " + RectText(aRect) + u" " + ColorText(theFont.Color()) + u" " + Number(aFormat) + u" " +
         std::u16string(aText));
}
