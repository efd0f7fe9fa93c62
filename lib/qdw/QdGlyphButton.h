#pragma once
// The pack's push or tool button with a caption and an optional glyph of up to four frames.
// It draws each of the picture button's 64 state pictures itself, themed or classic, and
// keeps them until something that changes the look empties them; it lays caption and glyph
// out, derives faded and greyed glyph variants, sets the form's modal result when clicked
// and takes its glyph from an action's image list.

#include <cstdint>
#include <string>
#include <vector>

#include "lib/qdw/QdPictureButton.h"
#include "platform/vcl/Actions.h"

enum class TQdButtonType : uint8_t { btPushButton, btToolButton };
enum class TQdVerticalJustify : uint8_t { vjTop, vjCenter, vjBottom };
enum class TQdHorizontalJustify : uint8_t { hjLeft, hjCenter, hjRight };
enum class TButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// The theme's class, part and state of a visual state, by button type.
struct TQdButtonTheme {
  const char16_t* ClassName;
  int Part;
  int States[8];
};
const TQdButtonTheme& QdButtonTheme(TQdButtonType aType);

// The visual state (0 to 7) that picks the theme state of a set of flags.
int QdGetVisualState(const TQdButtonState& aState);

// The glyph variants' pixel rules, on premultiplied 0xAARRGGBB pixels; a pixel of alpha 0
// stays as it is. Faded: 60 % of the alpha. Grey: the luminance at 30 % of the alpha.
uint32_t QdFadedPixel(uint32_t aPixel);
uint32_t QdGreyPixel(uint32_t aPixel);

class TQdGlyphButton;

// The link of a glyph button: it follows the action's checked state, group index and image.
class TQdGlyphButtonActionLink : public TControlActionLink {
public:
  explicit TQdGlyphButtonActionLink(TQdGlyphButton* aClient);
  void SetAction(TBasicAction* aAction) override;
  bool IsCheckedLinked() const override;
  bool IsGroupIndexLinked() const override;
  bool IsImageIndexLinked() const override;
  void SetChecked(bool aValue) override;
  void SetGroupIndex(int32_t aValue) override;
  void SetImageIndex(int32_t aValue) override;
  int32_t ImageIndex() const { return theImageIndex; }
  void SetRememberedImageIndex(int32_t aValue) { theImageIndex = aValue; }

private:
  TQdGlyphButton* theClient;
  int32_t theImageIndex = -1;
};

class TQdGlyphButton : public TQdPictureButton {
public:
  explicit TQdGlyphButton(TComponent* aOwner);
  ~TQdGlyphButton() override;
  void Loaded() override;

  // The parent form's ModalResult := ModalResult (also 0); then the picture button's click.
  void Click() override;

  TPicture& Glyph() { return theGlyph; }
  void SetGlyph(const TPicture& aGlyph) { theGlyph.Assign(aGlyph); }
  uint8_t NumGlyphs() const { return theNumGlyphs; }
  void SetNumGlyphs(uint8_t aValue);
  int32_t GlyphWidth() const { return theGlyphWidth; }
  int32_t GlyphHeight() const { return theGlyphHeight; }
  TButtonLayout Layout() const { return theLayout; }
  void SetLayout(TButtonLayout aValue);
  int32_t Margin() const { return theMargin; }
  void SetMargin(int32_t aValue);
  int32_t Spacing() const { return theSpacing; }
  void SetSpacing(int32_t aValue);
  bool Flat() const { return theFlat; }
  void SetFlat(bool aValue);
  TQdVerticalJustify VerticalAlignment() const { return theVerticalAlignment; }
  void SetVerticalAlignment(TQdVerticalJustify aValue);
  TQdHorizontalJustify HorizontalAlignment() const { return theHorizontalAlignment; }
  void SetHorizontalAlignment(TQdHorizontalJustify aValue);
  bool StretchGlyph() const { return theStretchGlyph; }
  void SetStretchGlyph(bool aValue);
  bool TransparentGlyph() const { return theTransparentGlyph; }
  void SetTransparentGlyph(bool aValue);
  bool WordWrap() const { return theWordWrap; }
  void SetWordWrap(bool aValue);
  TQdButtonType ButtonType() const { return theButtonType; }
  void SetButtonType(TQdButtonType aValue);
  int32_t ModalResult() const { return theModalResult; }
  void SetModalResult(int32_t aValue) { theModalResult = aValue; }

  // The three variants of one frame, rebuilt before each use.
  const TPicture& ActiveGlyph() const { return theActiveGlyph; }
  const TPicture& InActiveGlyph() const { return theInActiveGlyph; }
  const TPicture& DisabledGlyph() const { return theDisabledGlyph; }
  void RebuildVariants();

  // Lays caption and glyph out in aBounds: aCaption comes back wrapped and shortened, the
  // rectangles placed by Layout and the alignments.
  virtual void CalcLayout(TCanvas& aCanvas, const win::RECT& aBounds, std::u16string& aCaption, win::RECT& aTextRect,
                          win::RECT& aGlyphRect);
  void NeedPicture() override;

protected:
  virtual void OpenTheme();
  virtual void ClassicDraw(TCanvas& aCanvas, const TQdButtonState& aState);
  virtual void ThemedDraw(TCanvas& aCanvas, const TQdButtonState& aState);
  themes::HRGN GetRegion(const TQdButtonState& aState) override;
  void CreateWnd() override;
  void WndProc(TMessage& aMessage) override;
  void ActionChange(TObject* aSender, bool aCheckDefaults) override;
  std::unique_ptr<TBasicActionLink> CreateActionLink() override;
  // The image aIndex of the action's list as the glyph; false when there is none.
  bool TakeImage(int32_t aIndex);
  TCustomImageList* ActionImages() const;

private:
  friend class TQdGlyphButtonActionLink;
  void DrawPicture(TObject* aSender, TPicture* aPicture, bool aDown, bool aPressed, bool aHovered, bool aFocused,
                   bool aActive, bool aEnabled);
  void GlyphChanged(TObject* aSender);
  void UpdateGlyph(bool aDeriveCount);
  void LookChanged() { ClearAllPictures(); }
  void CloseTheme();
  // The frame aFrame (0 first) of the glyph.
  std::vector<uint32_t> Frame(int aFrame) const;
  const TPicture& Variant(const TQdButtonState& aState) const;
  // Lays caption and glyph out in aRect and draws the glyph variant of the state; answers
  // the caption's lines, each trimmed, and their rectangle.
  std::u16string DrawGlyph(TCanvas& aCanvas, const win::RECT& aRect, const TQdButtonState& aState,
                           win::RECT& aTextRect);
  // In the font's colour, or embossed in the highlight and shadow colours.
  void DrawClassicText(TCanvas& aCanvas, const std::u16string& aLines, const win::RECT& aTextRect, bool aEmbossed);

  TPicture theGlyph;
  TButtonLayout theLayout = TButtonLayout::blGlyphTop;
  int32_t theMargin = 0;
  int32_t theModalResult = 0;
  uint8_t theNumGlyphs = 1;
  int32_t theSpacing = 2;
  bool theFlat = false;
  TQdVerticalJustify theVerticalAlignment = TQdVerticalJustify::vjCenter;
  TQdHorizontalJustify theHorizontalAlignment = TQdHorizontalJustify::hjCenter;
  bool theStretchGlyph = false;
  bool theTransparentGlyph = true;
  bool theWordWrap = false;
  int32_t theGlyphWidth = 0;
  int32_t theGlyphHeight = 0;
  bool theCanCalcNumGlyph = true;
  TPicture theDisabledGlyph;
  TPicture theActiveGlyph;
  TPicture theInActiveGlyph;
  TQdButtonType theButtonType = TQdButtonType::btPushButton;
  themes::HTHEME theTheme = nullptr;
  bool theRebuildOnMove = false;
  win::POINT theLastScreenPos;
};
