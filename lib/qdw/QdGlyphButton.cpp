#include "lib/qdw/QdGlyphButton.h"

#include <algorithm>
#include <cmath>

#include "lib/hx/HxColorFader.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"

namespace {

constexpr uint32_t DT_LEFT = 0x00;
constexpr uint32_t DT_CENTER = 0x01;
constexpr uint32_t DT_RIGHT = 0x02;
constexpr uint32_t DT_VCENTER = 0x04;
constexpr uint32_t DT_BOTTOM = 0x08;

constexpr char16_t kEllipsis = u'\u2026';

const TQdButtonTheme kThemes[] = {
    {u"BUTTON", 1, {3, 4, 2, 3, 1, 3, 5, 5}},
    {u"TOOLBAR", 1, {5, 4, 2, 6, 1, 3, 1, 1}},
};

int32_t RoundHalfEven(double aValue) { return static_cast<int32_t>(std::nearbyint(aValue)); }

uint32_t Channel(uint32_t aPixel, int aShift) { return (aPixel >> aShift) & 0xFF; }

// C × 255 div A, held at 255 for a channel above its alpha.
uint32_t Unpremultiplied(uint32_t aChannel, uint32_t aAlpha) { return std::min<uint32_t>(255, aChannel * 255 / aAlpha); }

uint32_t Pixel(uint32_t aAlpha, uint32_t aRed, uint32_t aGreen, uint32_t aBlue) {
  return (aAlpha << 24) | (aRed << 16) | (aGreen << 8) | aBlue;
}

// The text as drawn with accelerators: a single "&" hides, "&&" shows one, a final "&" is
// a blank.
std::u16string WithoutAccelerators(std::u16string_view aText) {
  std::u16string text;
  for (size_t i = 0; i < aText.size(); ++i) {
    if (aText[i] != u'&') {
      text += aText[i];
    } else if (i + 1 == aText.size()) {
      text += u' ';
    } else if (aText[i + 1] == u'&') {
      text += u'&';
      ++i;
    }
  }
  return text;
}

bool IsBlankOrControl(char16_t aChar) { return aChar <= u' '; }

std::u16string Trimmed(std::u16string_view aText) {
  size_t from = 0;
  size_t to = aText.size();
  while (from < to && IsBlankOrControl(aText[from])) ++from;
  while (to > from && IsBlankOrControl(aText[to - 1])) --to;
  return std::u16string(aText.substr(from, to - from));
}

win::RECT Shrunk(const win::RECT& aRect, int32_t aBy) {
  return win::RECT{aRect.left + aBy, aRect.top + aBy, aRect.right - aBy, aRect.bottom - aBy};
}

bool IsEmptyRect(const win::RECT& aRect) { return aRect.right <= aRect.left || aRect.bottom <= aRect.top; }

uint32_t TextFormat(TButtonLayout aLayout) {
  switch (aLayout) {
    case TButtonLayout::blGlyphLeft: return DT_LEFT | DT_VCENTER;
    case TButtonLayout::blGlyphRight: return DT_RIGHT | DT_VCENTER;
    case TButtonLayout::blGlyphTop: return DT_CENTER;
    case TButtonLayout::blGlyphBottom: break;
  }
  return DT_CENTER | DT_BOTTOM;
}

const std::vector<uint32_t>& PixelsOf(const TPicture& aPicture) {
  static const std::vector<uint32_t> kNone;
  const TBitmap32* bitmap = aPicture.Bitmap32();
  return bitmap ? bitmap->Pixels() : kNone;
}

void SetPixels(TPicture& aPicture, int32_t aWidth, int32_t aHeight, std::vector<uint32_t> aPixels) {
  TBitmap32 bitmap;
  bitmap.SetPixels(aWidth, aHeight, std::move(aPixels));
  aPicture.Assign(bitmap);
}

}  // namespace

const TQdButtonTheme& QdButtonTheme(TQdButtonType aType) { return kThemes[static_cast<size_t>(aType)]; }

int QdGetVisualState(const TQdButtonState& aState) {
  if (!aState.Enabled) return 1;
  if (aState.Pressed) return aState.Down ? 5 : 2;
  if (aState.Down) return aState.Hovered ? 3 : 0;
  if (aState.Hovered) return 2;
  if (aState.Focused) return 6;
  if (aState.Active) return 7;
  return 4;
}

uint32_t QdFadedPixel(uint32_t aPixel) {
  const uint32_t alpha = Channel(aPixel, 24);
  if (alpha == 0) return aPixel;
  const uint32_t faded = alpha * 60 / 100;
  const auto channel = [&](int aShift) { return Unpremultiplied(Channel(aPixel, aShift), alpha) * faded / 255; };
  return Pixel(faded, channel(16), channel(8), channel(0));
}

uint32_t QdGreyPixel(uint32_t aPixel) {
  const uint32_t alpha = Channel(aPixel, 24);
  if (alpha == 0) return aPixel;
  const double red = Unpremultiplied(Channel(aPixel, 16), alpha);
  const double green = Unpremultiplied(Channel(aPixel, 8), alpha);
  const double blue = Unpremultiplied(Channel(aPixel, 0), alpha);
  const auto luminance = static_cast<uint32_t>(RoundHalfEven(0.2989 * red + 0.587 * green + 0.114 * blue));
  const uint32_t grey = alpha * 30 / 100;
  const uint32_t channel = grey * luminance / 255;
  return Pixel(grey, channel, channel, channel);
}

// ---- Lifecycle ----

TQdGlyphButton::TQdGlyphButton(TComponent* aOwner) : TQdPictureButton(aOwner) {
  SetBounds(Left(), Top(), 75, 25);
  SetControlStyle(ControlStyle() | csSetCaption | csOpaque | csReplicatable);
  OnNeedPicture = TQdNeedPictureEvent::Of<&TQdGlyphButton::DrawPicture>(this);
  theGlyph.OnChange = TNotifyEvent::Of<&TQdGlyphButton::GlyphChanged>(this);
}

TQdGlyphButton::~TQdGlyphButton() {
  Destroying();
  CloseTheme();
}

void TQdGlyphButton::Loaded() {
  TQdPictureButton::Loaded();
  UpdateGlyph(true);
  ClearAllPictures();
}

void TQdGlyphButton::CreateWnd() {
  TQdPictureButton::CreateWnd();
  OpenTheme();
}

void TQdGlyphButton::CloseTheme() {
  if (theTheme) themes::CloseThemeData(theTheme);
  theTheme = nullptr;
}

void TQdGlyphButton::OpenTheme() {
  if (!HandleAllocated()) return;
  CloseTheme();
  if (themes::StyleServicesEnabled()) theTheme = themes::OpenThemeData(Handle(), QdButtonTheme(theButtonType).ClassName);
}

void TQdGlyphButton::Click() {
  if (TForm* form = GetParentForm(this)) form->SetModalResult(theModalResult);
  TQdPictureButton::Click();
}

// ---- Setters ----

void TQdGlyphButton::SetNumGlyphs(uint8_t aValue) {
  if (aValue == theNumGlyphs) return;
  theNumGlyphs = std::max<uint8_t>(aValue, 1);
  UpdateGlyph(false);
  ClearAllPictures();
}

#define RK_LOOK_SETTER(Name, Type, Field) \
  void TQdGlyphButton::Set##Name(Type aValue) { \
    if (aValue == Field) return;                \
    Field = aValue;                             \
    LookChanged();                              \
  }
RK_LOOK_SETTER(Layout, TButtonLayout, theLayout)
RK_LOOK_SETTER(Margin, int32_t, theMargin)
RK_LOOK_SETTER(Spacing, int32_t, theSpacing)
RK_LOOK_SETTER(Flat, bool, theFlat)
RK_LOOK_SETTER(VerticalAlignment, TQdVerticalJustify, theVerticalAlignment)
RK_LOOK_SETTER(HorizontalAlignment, TQdHorizontalJustify, theHorizontalAlignment)
RK_LOOK_SETTER(StretchGlyph, bool, theStretchGlyph)
RK_LOOK_SETTER(TransparentGlyph, bool, theTransparentGlyph)
RK_LOOK_SETTER(WordWrap, bool, theWordWrap)
#undef RK_LOOK_SETTER

void TQdGlyphButton::SetButtonType(TQdButtonType aValue) {
  if (aValue == theButtonType) return;
  theButtonType = aValue;
  OpenTheme();
  ClearAllPictures();
}

// ---- Glyph and variants ----

void TQdGlyphButton::GlyphChanged(TObject*) { UpdateGlyph(true); }

void TQdGlyphButton::UpdateGlyph(bool aDeriveCount) {
  if (!theGlyph.Empty()) {
    if (aDeriveCount && theCanCalcNumGlyph && !Loading())
      theNumGlyphs = static_cast<uint8_t>(std::clamp(theGlyph.Width() / theGlyph.Height(), 1, 4));
    theGlyphWidth = theGlyph.Width() / std::max<int32_t>(theNumGlyphs, 1);
    theGlyphHeight = theGlyph.Height();
  } else {
    theGlyphWidth = theGlyphHeight = 0;
  }
  theActiveGlyph.Clear();
  theInActiveGlyph.Clear();
  theDisabledGlyph.Clear();
  ClearAllPictures();
}

// A glyph of another graphic than a 32-bit bitmap gives black frames.
std::vector<uint32_t> TQdGlyphButton::Frame(int aFrame) const {
  std::vector<uint32_t> pixels(static_cast<size_t>(theGlyphWidth) * static_cast<size_t>(theGlyphHeight), 0);
  const std::vector<uint32_t>& glyph = PixelsOf(theGlyph);
  if (glyph.empty()) return pixels;
  const int32_t from = aFrame * theGlyphWidth;
  for (int32_t y = 0; y < theGlyphHeight; ++y)
    for (int32_t x = 0; x < theGlyphWidth && from + x < theGlyph.Width(); ++x)
      pixels[static_cast<size_t>(y * theGlyphWidth + x)] = glyph[static_cast<size_t>(y * theGlyph.Width() + from + x)];
  return pixels;
}

void TQdGlyphButton::RebuildVariants() {
  if (theGlyphWidth < 1 || theGlyphHeight < 1) return;
  const std::vector<uint32_t> first = Frame(0);
  if (!Loading()) SetPixels(theActiveGlyph, theGlyphWidth, theGlyphHeight, first);
  std::vector<uint32_t> inactive = theNumGlyphs >= 3 ? Frame(2) : first;
  if (theNumGlyphs < 3) std::transform(inactive.begin(), inactive.end(), inactive.begin(), QdFadedPixel);
  SetPixels(theInActiveGlyph, theGlyphWidth, theGlyphHeight, std::move(inactive));
  if (Loading()) return;
  std::vector<uint32_t> disabled = theNumGlyphs >= 2 ? Frame(1) : first;
  if (theNumGlyphs < 2) std::transform(disabled.begin(), disabled.end(), disabled.begin(), QdGreyPixel);
  SetPixels(theDisabledGlyph, theGlyphWidth, theGlyphHeight, std::move(disabled));
}

const TPicture& TQdGlyphButton::Variant(const TQdButtonState& aState) const {
  if (!aState.Enabled) return theDisabledGlyph;
  return aState.Hovered || aState.Focused ? theActiveGlyph : theInActiveGlyph;
}

// ---- Layout ----

void TQdGlyphButton::CalcLayout(TCanvas& aCanvas, const win::RECT& aBounds, std::u16string& aCaption,
                                win::RECT& aTextRect, win::RECT& aGlyphRect) {
  const int32_t w = aBounds.right - aBounds.left;
  const int32_t h = aBounds.bottom - aBounds.top;
  const bool hasGlyph = theGlyphWidth >= 1 && theGlyphHeight >= 1;
  const bool sideways = theLayout == TButtonLayout::blGlyphLeft || theLayout == TButtonLayout::blGlyphRight;
  const int32_t spacing = !aCaption.empty() && hasGlyph ? theSpacing : 0;
  win::SIZE glyph;
  win::SIZE area{w, h};
  if (hasGlyph) {
    glyph = win::SIZE{theGlyphWidth, theGlyphHeight};
    if (theStretchGlyph && sideways) glyph = win::SIZE{RoundHalfEven(double(theGlyphWidth) * h / theGlyphHeight), h};
    if (theStretchGlyph && !sideways) glyph = win::SIZE{w, RoundHalfEven(double(theGlyphHeight) * w / theGlyphWidth)};
    if (sideways)
      area.cx = w - glyph.cx - spacing;
    else
      area.cy = h - glyph.cy - spacing;
  }
  const auto width = [&](std::u16string_view aText) { return aCanvas.TextWidth(WithoutAccelerators(aText)); };

  std::vector<std::u16string> lines;
  if (!theWordWrap) {
    if (!aCaption.empty()) lines.push_back(aCaption);
  } else {
    std::u16string rest = aCaption;
    while (!rest.empty()) {
      if (width(rest) <= area.cx) {
        lines.push_back(rest);
        break;
      }
      std::u16string piece = rest;
      for (size_t blank; width(piece) > area.cx && (blank = piece.rfind(u' ')) != std::u16string::npos;)
        piece.erase(blank);
      lines.push_back(piece);
      rest.erase(0, std::min(rest.size(), piece.size() + 1));
    }
  }
  const int32_t lineHeight = aCanvas.TextHeight(u"A");
  bool dropped = false;
  while (!lines.empty() && static_cast<int32_t>(lines.size()) * lineHeight > area.cy) {
    lines.pop_back();
    dropped = true;
  }
  int32_t widest = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::u16string& line = lines[i];
    if (width(line) > area.cx || (dropped && i + 1 == lines.size())) {
      while (!line.empty() && width(line + kEllipsis) > area.cx) line.pop_back();
      line += kEllipsis;
    }
    widest = std::max(widest, width(line));
  }
  aCaption.clear();
  for (size_t i = 0; i < lines.size(); ++i) aCaption += (i ? u"\r\n" : u"") + lines[i];
  const win::SIZE text{widest, static_cast<int32_t>(lines.size()) * lineHeight};

  win::RECT textRect{0, 0, text.cx, text.cy};
  win::RECT glyphRect{0, 0, glyph.cx, glyph.cy};
  const auto place = [](win::RECT& aRect, int32_t aX, int32_t aY) {
    aRect = win::RECT{aX, aY, aX + aRect.right - aRect.left, aY + aRect.bottom - aRect.top};
  };
  win::SIZE content;
  if (sideways) {
    const int32_t tall = std::max(text.cy, glyph.cy);
    content = win::SIZE{text.cx + glyph.cx + spacing, tall};
    const bool glyphFirst = theLayout == TButtonLayout::blGlyphLeft;
    place(glyphRect, glyphFirst ? 0 : text.cx + spacing, (tall - glyph.cy) / 2);
    place(textRect, glyphFirst ? glyph.cx + spacing : 0, (tall - text.cy) / 2);
  } else {
    const int32_t wide = std::max(text.cx, glyph.cx);
    content = win::SIZE{wide, text.cy + glyph.cy + spacing};
    const bool glyphFirst = theLayout == TButtonLayout::blGlyphTop;
    place(glyphRect, (wide - glyph.cx) / 2, glyphFirst ? 0 : text.cy + spacing);
    place(textRect, (wide - text.cx) / 2, glyphFirst ? glyph.cy + spacing : 0);
  }
  int32_t dx = aBounds.left;
  if (theHorizontalAlignment == TQdHorizontalJustify::hjCenter) dx += (w - content.cx) / 2;
  if (theHorizontalAlignment == TQdHorizontalJustify::hjRight) dx += w - content.cx;
  int32_t dy = aBounds.top;
  if (theVerticalAlignment == TQdVerticalJustify::vjCenter) dy += (h - content.cy) / 2;
  if (theVerticalAlignment == TQdVerticalJustify::vjBottom) dy += h - content.cy;
  place(textRect, textRect.left + dx, textRect.top + dy);
  place(glyphRect, glyphRect.left + dx, glyphRect.top + dy);
  aTextRect = textRect;
  aGlyphRect = hasGlyph ? glyphRect : win::RECT{};
}

// ---- Drawing ----

void TQdGlyphButton::NeedPicture() {
  if (theRebuildOnMove) {
    const win::POINT origin = ClientOrigin();
    if (origin.x != theLastScreenPos.x || origin.y != theLastScreenPos.y) {
      theLastScreenPos = origin;
      ClearAllPictures();
    }
  }
  TQdPictureButton::NeedPicture();
}

void TQdGlyphButton::DrawPicture(TObject*, TPicture* aPicture, bool aDown, bool aPressed, bool aHovered,
                                 bool aFocused, bool aActive, bool aEnabled) {
  if (Loading() || IsDestroying()) return;
  const TQdButtonState state{aDown, aPressed, aHovered, aFocused, aActive, aEnabled};
  TBitmap32 bitmap;
  bitmap.SetSize(Width(), Height());
  bitmap.Canvas().SetFont(Font());
  if (themes::StyleServicesEnabled())
    ThemedDraw(bitmap.Canvas(), state);
  else
    ClassicDraw(bitmap.Canvas(), state);
  aPicture->Assign(bitmap);
}

std::u16string TQdGlyphButton::DrawGlyph(TCanvas& aCanvas, const win::RECT& aRect, const TQdButtonState& aState,
                                         win::RECT& aTextRect) {
  std::u16string caption = Trimmed(Caption());
  win::RECT glyphRect;
  CalcLayout(aCanvas, aRect, caption, aTextRect, glyphRect);
  if (!IsEmptyRect(glyphRect)) {
    RebuildVariants();
    const TPicture& variant = Variant(aState);
    const char16_t* name = &variant == &theDisabledGlyph ? u"disabled" : &variant == &theActiveGlyph ? u"active" : u"inactive";
    aCanvas.StretchDraw(glyphRect, PixelsOf(variant).data(), variant.Width(), variant.Height(), name);
  }
  std::u16string lines;
  for (size_t from = 0; from <= caption.size();) {
    const size_t end = std::min(caption.find(u"\r\n", from), caption.size());
    lines += (from ? u"\r\n" : u"") + Trimmed(std::u16string_view(caption).substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

void TQdGlyphButton::DrawClassicText(TCanvas& aCanvas, const std::u16string& aLines, const win::RECT& aTextRect,
                                     bool aEmbossed) {
  const uint32_t format = TextFormat(theLayout);
  if (!aEmbossed) {
    aCanvas.Font().SetColor(Font().Color());
    aCanvas.DrawText(aLines, aTextRect, format);
    return;
  }
  aCanvas.Font().SetColor(clBtnHighlight);
  aCanvas.DrawText(aLines, win::RECT{aTextRect.left + 1, aTextRect.top + 1, aTextRect.right + 1, aTextRect.bottom + 1},
                   format);
  aCanvas.Font().SetColor(clBtnShadow);
  aCanvas.DrawText(aLines, aTextRect, format);
}

void TQdGlyphButton::ClassicDraw(TCanvas& aCanvas, const TQdButtonState& aState) {
  theRebuildOnMove = false;
  win::RECT rect = ClientRect();
  const bool highlighted = aState.Down || aState.Pressed || aState.Hovered;
  if (!theFlat)
    aCanvas.DrawButtonFrame(rect, aState.Down);
  else if (highlighted)
    aCanvas.DrawEdge(rect, aState.Down);
  const double factor = aState.Down ? 0.95 : aState.Pressed || aState.Hovered ? 1.05 : 1.0;
  aCanvas.SetBrushColor(THxColorFader::MulColor(ColorToRGB(Color()), factor, factor, factor));
  aCanvas.FillRect(rect);
  rect = Shrunk(rect, !theFlat ? 1 : highlighted ? 2 : 3);
  if (aState.Focused) aCanvas.DrawFocusRect(rect);
  rect = Shrunk(rect, theMargin);
  win::RECT textRect;
  const std::u16string lines = DrawGlyph(aCanvas, rect, aState, textRect);
  DrawClassicText(aCanvas, lines, textRect, !aState.Enabled);
}

void TQdGlyphButton::ThemedDraw(TCanvas& aCanvas, const TQdButtonState& aState) {
  if (!theTheme) OpenTheme();
  const TQdButtonTheme& table = QdButtonTheme(theButtonType);
  const int state = table.States[QdGetVisualState(aState)];
  win::RECT content = themes::GetThemeBackgroundContentRect(theTheme, table.Part, state, ClientRect());
  theRebuildOnMove = themes::IsThemeBackgroundPartiallyTransparent(theTheme, table.Part, state);
  if (theRebuildOnMove) themes::DrawThemeParentBackground(this, aCanvas, ClientRect());
  themes::DrawThemeBackground(theTheme, aCanvas, table.Part, state, ClientRect());
  if (theButtonType == TQdButtonType::btToolButton) content = Shrunk(content, 3);
  if (aState.Focused) aCanvas.DrawFocusRect(content);
  content = Shrunk(content, theMargin);
  win::RECT textRect;
  const std::u16string lines = DrawGlyph(aCanvas, content, aState, textRect);
  if (aState.Enabled || theButtonType == TQdButtonType::btPushButton)
    themes::DrawThemeText(theTheme, aCanvas, table.Part, state, lines, TextFormat(theLayout), textRect);
  else
    DrawClassicText(aCanvas, lines, textRect, true);
}

themes::HRGN TQdGlyphButton::GetRegion(const TQdButtonState& aState) {
  if (!themes::StyleServicesEnabled()) return nullptr;
  if (!theTheme) OpenTheme();
  const TQdButtonTheme& table = QdButtonTheme(theButtonType);
  return themes::GetThemeBackgroundRegion(theTheme, table.Part, table.States[QdGetVisualState(aState)], ClientRect());
}

// ---- Messages ----

void TQdGlyphButton::WndProc(TMessage& aMessage) {
  switch (aMessage.Msg) {
    case CM_TEXTCHANGED:
      TQdPictureButton::WndProc(aMessage);
      if (HandleAllocated()) ClearAllPictures();
      return;
    case CM_FONTCHANGED:
      TQdPictureButton::WndProc(aMessage);
      ClearAllPictures();
      return;
    case CM_SYSCOLORCHANGE:
      UpdateGlyph(false);
      return;
    case WM_SIZE:
      TQdPictureButton::WndProc(aMessage);
      if (!IsDestroying()) ClearAllPictures();
      return;
    case WM_THEMECHANGED:
      if (themes::StyleServicesEnabled()) OpenTheme();
      return;
    default: TQdPictureButton::WndProc(aMessage);
  }
}

// ---- Actions ----

std::unique_ptr<TBasicActionLink> TQdGlyphButton::CreateActionLink() {
  return std::make_unique<TQdGlyphButtonActionLink>(this);
}

TCustomImageList* TQdGlyphButton::ActionImages() const {
  auto* action = dynamic_cast<TCustomAction*>(Action());
  return action && action->ActionList() ? action->ActionList()->Images() : nullptr;
}

namespace {

// On black of alpha 0, so that the bitmap keeps the image's straight alpha.
void DrawListImage(const TCustomImageList& aImages, int32_t aIndex, TBitmap32& aBitmap) {
  aBitmap.SetSize(aImages.Width(), aImages.Height());
  aBitmap.Clear(0);
  aImages.Draw(aBitmap.Canvas(), 0, 0, aIndex, true);
}

// The glyph as the image list draws image aIndex.
bool ShowsImage(const TPicture& aGlyph, const TCustomImageList& aImages, int32_t aIndex) {
  if (aIndex < 0 || aIndex >= aImages.Count() || aGlyph.Width() != aImages.Width() || aGlyph.Height() != aImages.Height())
    return false;
  TBitmap32 image;
  DrawListImage(aImages, aIndex, image);
  return PixelsOf(aGlyph) == image.Pixels();
}

}  // namespace

bool TQdGlyphButton::TakeImage(int32_t aIndex) {
  TCustomImageList* images = ActionImages();
  if (!images || aIndex < 0 || aIndex >= images->Count()) return false;
  TBitmap32 bitmap;
  DrawListImage(*images, aIndex, bitmap);
  theGlyph.Assign(bitmap);
  return true;
}

void TQdGlyphButton::ActionChange(TObject* aSender, bool aCheckDefaults) {
  TQdPictureButton::ActionChange(aSender, aCheckDefaults);
  auto* action = dynamic_cast<TCustomAction*>(aSender);
  auto* link = dynamic_cast<TQdGlyphButtonActionLink*>(ActionLink());
  if (!action || !link) return;
  link->SetRememberedImageIndex(action->ImageIndex());
  if (action->ImageIndex() != -1) theGlyph.Clear();
  if (!aCheckDefaults || GroupIndex() == 0) SetGroupIndex(action->GroupIndex());
  if (theGlyph.Empty()) TakeImage(action->ImageIndex());
}

TQdGlyphButtonActionLink::TQdGlyphButtonActionLink(TQdGlyphButton* aClient)
    : TControlActionLink(aClient), theClient(aClient) {}

void TQdGlyphButtonActionLink::SetAction(TBasicAction* aAction) {
  TControlActionLink::SetAction(aAction);
  if (auto* action = dynamic_cast<TCustomAction*>(aAction)) theImageIndex = action->ImageIndex();
}

bool TQdGlyphButtonActionLink::IsCheckedLinked() const {
  return TControlActionLink::IsCheckedLinked() && theClient->GroupIndex() != 0 && theClient->AllowAllUp() &&
         theClient->Down() == CustomAction()->Checked();
}

bool TQdGlyphButtonActionLink::IsGroupIndexLinked() const {
  return TControlActionLink::IsGroupIndexLinked() && CustomAction() &&
         theClient->GroupIndex() == CustomAction()->GroupIndex();
}

bool TQdGlyphButtonActionLink::IsImageIndexLinked() const {
  return TControlActionLink::IsImageIndexLinked() && CustomAction() && theImageIndex == CustomAction()->ImageIndex();
}

void TQdGlyphButtonActionLink::SetChecked(bool aValue) {
  if (IsCheckedLinked()) theClient->SetDown(aValue);
}

void TQdGlyphButtonActionLink::SetGroupIndex(int32_t aValue) {
  if (IsGroupIndexLinked()) theClient->SetGroupIndex(aValue);
}

void TQdGlyphButtonActionLink::SetImageIndex(int32_t aValue) {
  TPicture& glyph = theClient->Glyph();
  if (!IsImageIndexLinked() && !glyph.Empty()) return;
  TCustomImageList* images = theClient->ActionImages();
  if (images) {
    if (aValue < 0 || aValue >= images->Count()) {
      glyph.Clear();
    } else {
      if (glyph.Empty() || ShowsImage(glyph, *images, theImageIndex)) theClient->TakeImage(aValue);
    }
  }
  theImageIndex = aValue;
}
