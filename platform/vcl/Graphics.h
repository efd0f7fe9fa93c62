#pragma once
// Stand-in for the class library's graphics unit: colour values, fonts and a canvas that
// measures text.
//
// A colour is 0x00BBGGRR for a plain colour; a system colour has the top byte 0xFF and the
// Windows colour index in its low byte, which makes it negative.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/DrawText.h"

using TColor = int32_t;

constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);

constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clInactiveCaption = clSystemColor | 3;
constexpr TColor clMenu = clSystemColor | 4;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clMenuText = clSystemColor | 7;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clCaptionText = clSystemColor | 9;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clInactiveBorder = clSystemColor | 11;
constexpr TColor clAppWorkSpace = clSystemColor | 12;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInactiveCaptionText = clSystemColor | 19;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor cl3DDkShadow = clSystemColor | 21;
constexpr TColor cl3DLight = clSystemColor | 22;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;
constexpr TColor clHotLight = clSystemColor | 26;
constexpr TColor clGradientActiveCaption = clSystemColor | 27;
constexpr TColor clGradientInactiveCaption = clSystemColor | 28;
constexpr TColor clMenuHighlight = clSystemColor | 29;
constexpr TColor clMenuBar = clSystemColor | 30;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor RGB(uint8_t aRed, uint8_t aGreen, uint8_t aBlue) {
  return static_cast<TColor>(aRed | (aGreen << 8) | (aBlue << 16));
}

// A system colour as the scheme's RGB value; any other colour unchanged.
TColor ColorToRGB(TColor aColor);
// The colour as an opaque 32-bit pixel (blue in the lowest byte, then green, red, alpha).
uint32_t ColorToPixel(TColor aColor);
// Straight alpha over: colour by the source's alpha, alpha as their union; over a fully
// transparent pixel the source as it is.
uint32_t BlendPixel(uint32_t aSrc, uint32_t aDst);

// ---- Fonts and a measuring canvas ----

enum class TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of font styles, as the class library's set type.
class TFontStyles {
public:
  constexpr TFontStyles() = default;
  constexpr TFontStyles(std::initializer_list<TFontStyle> aStyles) {
    for (TFontStyle style : aStyles) theBits |= Bit(style);
  }
  constexpr bool Contains(TFontStyle aStyle) const { return (theBits & Bit(aStyle)) != 0; }
  constexpr TFontStyles& Include(TFontStyle aStyle) { theBits |= Bit(aStyle); return *this; }
  constexpr TFontStyles& Exclude(TFontStyle aStyle) { theBits &= ~Bit(aStyle); return *this; }
  constexpr bool Empty() const { return theBits == 0; }
  constexpr bool operator==(const TFontStyles&) const = default;

private:
  static constexpr uint8_t Bit(TFontStyle aStyle) { return static_cast<uint8_t>(1u << static_cast<unsigned>(aStyle)); }
  uint8_t theBits = 0;
};

class TFont {
public:
  const std::u16string& Name() const { return theName; }
  void SetName(std::u16string aName) { theName = std::move(aName); }
  // Points.
  int Size() const { return theSize; }
  void SetSize(int aSize) { theSize = aSize; }
  TFontStyles Style() const { return theStyle; }
  void SetStyle(TFontStyles aStyle) { theStyle = aStyle; }
  TColor Color() const { return theColor; }
  void SetColor(TColor aColor) { theColor = aColor; }
  uint8_t Charset() const { return theCharset; }
  void SetCharset(uint8_t aCharset) { theCharset = aCharset; }
  bool operator==(const TFont&) const = default;

private:
  uint8_t theCharset = 1;  // DEFAULT_CHARSET
  std::u16string theName = u"Arial";
  int theSize = 10;
  TFontStyles theStyle;
  TColor theColor = clWindowText;
};

// A drawing surface that measures text in its font. It has no pixels of its own; what is
// drawn on it is recorded, one line a call (see Drawing()), and shapes and pixels are painted
// on the surface it is given, if any. Text is recorded only.
class TCanvas {
public:
  TFont& Font() { return theFont; }
  void SetFont(const TFont& aFont) { theFont = aFont; }
  // The device context with the canvas font selected, for the system's text functions.
  win::HDC Handle();
  int TextWidth(std::u16string_view aText);
  int TextHeight(std::u16string_view aText);
  // The pixels the canvas draws on (a bitmap's); none for a measuring canvas.
  void SetSurface(uint32_t* aBits, int32_t aWidth, int32_t aHeight) {
    theDC.Bits = aBits;
    theDC.Width = aWidth;
    theDC.Height = aHeight;
  }

  // ---- Recorded drawing ----
  TColor BrushColor() const { return theBrushColor; }
  void SetBrushColor(TColor aColor) { theBrushColor = aColor; theBrushClear = false; }
  // A clear brush: text and shapes leave the background as it is.
  void SetBrushClear() { theBrushClear = true; }
  void FillRect(const win::RECT& aRect);
  void FrameRect(const win::RECT& aRect);
  void DrawFocusRect(const win::RECT& aRect);
  // A 3-D frame of aWidth pixels; aRect shrinks by it.
  void Frame3D(win::RECT& aRect, TColor aTopLeft, TColor aBottomRight, int aWidth);
  // The push-button frame, 2 pixels; aRect shrinks by it.
  void DrawButtonFrame(win::RECT& aRect, bool aPushed);
  // A one-pixel edge, sunken or raised; aRect shrinks by it.
  void DrawEdge(win::RECT& aRect, bool aSunken);
  // aPixels (aWidth × aHeight, rows top-down) stretched into aRect and blended over the
  // surface by their alpha; recorded as "StretchDraw <rect> <aName>".
  void StretchDraw(const win::RECT& aRect, const uint32_t* aPixels, int aWidth, int aHeight, std::u16string_view aName);
  // Paints aRect in aColor without recording it: what a platform part draws beneath the calls.
  void Paint(const win::RECT& aRect, TColor aColor);
  // aPixels stretched into aRect and blended, without recording it.
  void Blend(const win::RECT& aRect, const uint32_t* aPixels, int aWidth, int aHeight);
  // The text's box takes the brush colour unless the brush is clear.
  void TextOut(int aX, int aY, std::u16string_view aText);
  // Text laid out in aRect with DrawText format flags.
  void DrawText(std::u16string_view aText, const win::RECT& aRect, uint32_t aFormat);
  // Anything else a caller draws, recorded as given ("StretchDraw 0,0,10,10 glyph").
  void Record(std::u16string aLine) { theDrawing.push_back(std::move(aLine)); }
  // One line a call: the call's name, its rectangle or point, then what it used.
  const std::vector<std::u16string>& Drawing() const { return theDrawing; }
  void ClearDrawing() { theDrawing.clear(); }

private:
  void Frame(const win::RECT& aRect, TColor aTopLeft, TColor aBottomRight);

  TFont theFont;
  win::TDeviceContext theDC;
  TColor theBrushColor = clWhite;
  bool theBrushClear = false;
  std::vector<std::u16string> theDrawing;
};

// The colour as written in the drawing record: a system colour by its index ("sys15"),
// else "#RRGGBB".
std::u16string ColorText(TColor aColor);
std::u16string RectText(const win::RECT& aRect);

// Horizontal and vertical alignment of text in a control.
enum class TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum class TVerticalAlignment : uint8_t { taAlignTop, taAlignBottom, taVerticalCenter };

// The bitmap class of this unit has a file of its own.
#include "platform/vcl/Bitmaps.h"
