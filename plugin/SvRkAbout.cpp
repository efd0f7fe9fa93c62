/*
 * Builds the About dialog in code, fills it with translated and fixed texts and remembers its
 * placement. The constructor runs CreateControls inside LoadComponent, where the panel Qdw is tied
 * to the language manager; the panel reports language changes to QdwUpdateLanguage. FormShow
 * writes the version and restores the placement, FormCloseQuery saves it, both below theRegRoot,
 * which must therefore be set before the form is shown.
 */
#include "plugin/SvRkAbout.h"

#include "lib/hx/HxApplication.h"
#include "lib/hx/HxGdi.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "plugin/SvRkDataModule.h"

extern "C" {
// The texts are UTF-8 and pass through Utf8ToString. The logo is a PNG image in memory and needs
// its size beside it, since its bytes can include zeros.
extern const char kRkAboutFirstText[];
extern const char kRkAboutSecondText[];
extern const char kRkAboutWebText[];
extern const char kRkAboutWebTarget[];
extern const unsigned char kRkAboutLogo[];
extern const unsigned long kRkAboutLogoSize;
}

TfSvRkAbout* fSvRkAbout = nullptr;

namespace {

// Caption ids of the language file; a label with a fixed text takes -1 instead.
constexpr int32_t kCaptionHost = 1;
constexpr int32_t kCaptionFirst = 2;
constexpr int32_t kCaptionSecond = 3;
constexpr int32_t kCaptionVersion = 4;
constexpr int32_t kCaptionOK = 5;
constexpr int32_t kCaptionTitle = 6;

// Points of a font given by its pixel height at 96 dpi.
int PointsOfHeight(int aPixels) { return (aPixels * 72 + 48) / 96; }

// The form owns the control and frees it, while aParent is the window it appears in; for
// everything on the panel the two differ.
template <typename T>
T* Add(TfSvRkAbout& aForm, TWinControl& aParent, const char16_t* aName, int aLeft, int aTop, int aWidth, int aHeight) {
  auto* control = new T(&aForm);
  control->SetName(aName);
  control->SetParent(&aParent);
  control->SetBounds(aLeft, aTop, aWidth, aHeight);
  return control;
}

// A label of the panel, transparent, in every state and for every group.
TQdwLabel* AddLabel(TfSvRkAbout& aForm, const char16_t* aName, int aLeft, int aTop, int aWidth, int aHeight,
                    int32_t aCaptionId) {
  // Dereferences aForm.Qdw, so the panel must be created before the first label.
  TQdwLabel* label = Add<TQdwLabel>(aForm, *aForm.Qdw, aName, aLeft, aTop, aWidth, aHeight);
  label->SetControlStyle(label->ControlStyle() & ~csOpaque);
  label->SetWindow(aForm.Qdw);
  label->SetCaptionId(aCaptionId);
  return label;
}

// The PNG is decoded and converted, and the image receives the 32-bit bitmap, not the PNG.
void LoadLogo(TImage& aImage) {
  TPngImage png;
  png.LoadFromBytes(kRkAboutLogo, kRkAboutLogoSize);
  TBitmap32 bitmap;
  GetBitmap32(png, bitmap);
  aImage.Picture().Assign(bitmap);
}

}  // namespace

TfSvRkAbout::TfSvRkAbout(TComponent* aOwner) : THxAutoScalingForm(aOwner) {
  LoadComponent(this, [&] { CreateControls(); });
}

void TfSvRkAbout::CreateControls() {
  SetName(u"fSvRkAbout");
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetColor(clBtnFace);
  Font().SetName(u"Segoe UI");
  // (10 * 72 + 48) / 96 is 8 points. The 48 is half the divisor and rounds to the nearest point,
  // so 19 pixels below give 14 and 9 give 7.
  Font().SetSize(PointsOfHeight(10));
  SetBounds(0, 0, 431, 170);
  OnShow = TNotifyEvent::Of<&TfSvRkAbout::FormShow>(this);
  OnCloseQuery = TCloseQueryEvent::Of<&TfSvRkAbout::FormCloseQuery>(this);

  Qdw = Add<TQdwWindowPanel>(*this, *this, u"Qdw", 0, 0, 431, 170);
  Qdw->SetAlign(TAlign::alClient);
  Qdw->SetQdwMain(dmSvRkMain ? dmSvRkMain->QdwM : nullptr);
  // The handler writes to lVersion, which is created further down, so the event may fire only
  // after the controls are built.
  Qdw->OnUpdateLanguage = TNotifyEvent::Of<&TfSvRkAbout::QdwUpdateLanguage>(this);

  iLogo = Add<TImage>(*this, *Qdw, u"iLogo", 10, 12, 96, 57);
  iLogo->SetCenter(true);
  LoadLogo(*iLogo);

  lName = AddLabel(*this, u"lName", 125, 8, 296, 23, -1);
  lName->Font().SetStyle({TFontStyle::fsBold});
  lName->Font().SetSize(PointsOfHeight(19));
  lName->SetCaption(u"Rendal Koviant");
  QdLabel1 = AddLabel(*this, u"QdLabel1", 125, 34, 117, 12, kCaptionHost);
  QdLabel1->Font().SetSize(PointsOfHeight(9));
  lVersion = AddLabel(*this, u"lVersion", 300, 32, 121, 13, -1);
  lVersion->SetAlignment(TAlignment::taRightJustify);
  Bevel1 = Add<TBevel>(*this, *Qdw, u"Bevel1", 125, 48, 301, 2);
  Bevel1->SetShape(TBevelShape::bsTopLine);
  // The bits are left 1, top 2, right 4 and bottom 8: 0x07 is 1 + 2 + 4, and 0x0D below is 1 + 4 +
  // 8.
  Bevel1->SetAnchors(0x07);  // left, top, right
  lAuthorsLabel = AddLabel(*this, u"lAuthorsLabel", 125, 56, 32, 13, kCaptionFirst);
  // The colon is kept apart from the caption, so translations need not carry it.
  lAuthorsLabel->SetCaptionSuffix(u":");
  lAuthors = AddLabel(*this, u"lAuthors", 240, 56, 85, 13, -1);
  // An ampersand in the text shows as itself and does not underline the next letter.
  lAuthors->SetShowAccelChar(false);
  lAuthors->SetCaption(Utf8ToString(kRkAboutFirstText));
  lContactLabel = AddLabel(*this, u"lContactLabel", 125, 74, 54, 13, kCaptionSecond);
  lContactLabel->SetCaptionSuffix(u":");
  lContact = AddLabel(*this, u"lContact", 240, 74, 107, 13, -1);
  lContact->SetShowAccelChar(false);
  lContact->SetCaption(Utf8ToString(kRkAboutSecondText));
  Bevel2 = Add<TBevel>(*this, *Qdw, u"Bevel2", 5, 129, 421, 2);
  Bevel2->SetShape(TBevelShape::bsTopLine);
  Bevel2->SetAnchors(0x0D);  // left, right, bottom

  lWebPage = Add<TQdwLinkLabel>(*this, *Qdw, u"lWebPage", 10, 142, 101, 17);
  lWebPage->SetWindow(Qdw);
  lWebPage->SetCaptionId(-1);
  lWebPage->SetAlignment(TAlignment::taCenter);
  lWebPage->SetPressedColor(clRed);
  lWebPage->SetLinkType(TQdLinkType::ltHTML);
  lWebPage->SetCaption(Utf8ToString(kRkAboutWebText));
  lWebPage->SetLink(Utf8ToString(kRkAboutWebTarget));
  lWebPage->SetAutoSize(true);

  bOK = Add<TQdwSpeedButton>(*this, *Qdw, u"bOK", 345, 137, 76, 25);
  bOK->SetWindow(Qdw);
  bOK->SetAnchors(0x0C);  // right, bottom
  bOK->SetButtonType(TQdButtonType::btPushButton);
  // With Default and Cancel both set, Enter and Escape press this same button.
  bOK->SetDefault(true);
  bOK->SetCancel(true);
  bOK->SetModalResult(mrOk);
  bOK->SetCaptionId(kCaptionOK);
  bOK->OnClick = TNotifyEvent::Of<&TfSvRkAbout::bOKClick>(this);
}

// Caption 4 is an argument, never the format.
void TfSvRkAbout::SetVersionText() {
  uint16_t major = 0, minor = 0, release = 0, build = 0;
  THxApplication::GetProductVersion(HxApplication()->ModuleName(), major, minor, release, build);
  const std::u16string word = dmSvRkMain ? dmSvRkMain->QdwM->GetCaption(kCaptionVersion) : u"";
  lVersion->SetCaption(Format(u"%s %d.%d.%d.%d%s", {TFormatArg(std::u16string_view(word)), int32_t{major},
                                                     int32_t{minor}, int32_t{release}, int32_t{build},
                                                     TFormatArg(std::u16string_view())}));
}

void TfSvRkAbout::FormShow(TObject*) {
  SetVersionText();
  HxApplication()->JustReadWindowRect(*this, theRegRoot);
}

void TfSvRkAbout::FormCloseQuery(TObject*, bool& aCanClose) {
  // Saved at the close query, while the window still has its last bounds; closing is never
  // refused.
  HxApplication()->SaveWindowRect(*this, theRegRoot);
  aCanClose = true;
}

void TfSvRkAbout::QdwUpdateLanguage(TObject*) {
  SetCaption((dmSvRkMain ? dmSvRkMain->QdwM->GetCaption(kCaptionTitle) : u"") + u"...");
  // The version text contains a translated word put in by code, so it has to be rebuilt when the
  // language changes.
  SetVersionText();
}

// Close leads through FormCloseQuery, which saves the placement.
void TfSvRkAbout::bOKClick(TObject*) { Close(); }
