#include "platform/vcl/Graphics.h"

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
