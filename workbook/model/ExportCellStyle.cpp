#include "workbook/model/ExportCellStyle.h"

#include "platform/rtl/Format.h"
#include "workbook/model/WbExport.h"

namespace {

int32_t Num(auto aEnum) { return static_cast<int32_t>(aEnum); }

}  // namespace

// ---------------------------------------------------------------------------------------
// TExportFontStyle

void TExportFontStyle::Assign(const TExportFontStyle& aFromStyle) { *this = aFromStyle; }

void TExportFontStyle::AssignNoDefaults(const TExportFontStyle& aFromStyle) {
  if (aFromStyle.fBold != TExportFontStyleBIS::efsAuto) fBold = aFromStyle.fBold;
  if (aFromStyle.fUnderline != TExportFontStyleUnderline::efuAuto) fUnderline = aFromStyle.fUnderline;
  if (aFromStyle.fItalic != TExportFontStyleBIS::efsAuto) fItalic = aFromStyle.fItalic;
  if (aFromStyle.fStrikeOut != TExportFontStyleBIS::efsAuto) fStrikeOut = aFromStyle.fStrikeOut;
  if (aFromStyle.fEscapement != TExportFontStyleEscapement::efeAuto) fEscapement = aFromStyle.fEscapement;
}

bool TExportFontStyle::SameAs(const TExportFontStyle& aStyle2) const {
  return fBold == aStyle2.fBold && fUnderline == aStyle2.fUnderline && fItalic == aStyle2.fItalic &&
         fStrikeOut == aStyle2.fStrikeOut && fEscapement == aStyle2.fEscapement;
}

bool TExportFontStyle::AllAuto() const { return SameAs(TExportFontStyle()); }

void TExportFontStyle::SetAsFontStyles(TFontStyles aStyles) {
  auto yesNo = [&](TFontStyle aStyle) {
    return aStyles.Contains(aStyle) ? TExportFontStyleBIS::efsYes : TExportFontStyleBIS::efsNo;
  };
  fBold = yesNo(TFontStyle::fsBold);
  fUnderline = aStyles.Contains(TFontStyle::fsUnderline) ? TExportFontStyleUnderline::efuSingle
                                                          : TExportFontStyleUnderline::efuNo;
  fItalic = yesNo(TFontStyle::fsItalic);
  fStrikeOut = yesNo(TFontStyle::fsStrikeOut);
  fEscapement = TExportFontStyleEscapement::efeNo;
}

TFontStyles TExportFontStyle::GetAsFontStyles() const {
  TFontStyles styles;
  if (fBold == TExportFontStyleBIS::efsYes) styles.Include(TFontStyle::fsBold);
  if (fItalic == TExportFontStyleBIS::efsYes) styles.Include(TFontStyle::fsItalic);
  if (fUnderline == TExportFontStyleUnderline::efuSingle || fUnderline == TExportFontStyleUnderline::efuDouble)
    styles.Include(TFontStyle::fsUnderline);
  if (fStrikeOut == TExportFontStyleBIS::efsYes) styles.Include(TFontStyle::fsStrikeOut);
  return styles;
}

std::u16string TExportFontStyle::FootPrint() const {
  return Format(u"%d;%d;%d;%d;%d", Num(fBold), Num(fUnderline), Num(fItalic), Num(fEscapement), Num(fStrikeOut));
}

// ---------------------------------------------------------------------------------------
// TExportFont

TExportFont::TExportFont(std::u16string aName, int32_t aSize, TFontStyles aStyle, TColor aColor)
    : fSize(aSize), fColor(aColor), fName(std::move(aName)) {
  fStyle.SetAsFontStyles(aStyle);
}

void TExportFont::Assign(const TExportFont& aFrom) {
  if (&aFrom == this) return;
  fSize = aFrom.fSize;
  fStyle.Assign(aFrom.fStyle);
  fColor = aFrom.fColor;
  fName = aFrom.fName;
}

void TExportFont::AssignNoDefaults(const TExportFont& aFrom) {
  if (aFrom.fSize >= 0) fSize = aFrom.fSize;
  fStyle.AssignNoDefaults(aFrom.fStyle);
  if (aFrom.fColor != clNone) fColor = aFrom.fColor;
  if (!aFrom.fName.empty()) fName = aFrom.fName;
}

bool TExportFont::SameAs(const TExportFont& aFont) const {
  return fColor == aFont.fColor && fSize == aFont.fSize && fName == aFont.fName && fStyle.SameAs(aFont.fStyle);
}

std::u16string TExportFont::FootPrint() const {
  return Format(u"%d;%s;%d;%s", fSize, fStyle.FootPrint(), fColor, fName);
}

// ---------------------------------------------------------------------------------------
// Borders

void TExportCellBorder::Assign(const TExportCellBorder& aFrom) {
  fStyle = aFrom.fStyle;
  fColor = aFrom.fColor;
}

void TExportCellBorder::AssignNoDefaults(const TExportCellBorder& aFrom) {
  if (aFrom.fStyle != TCellBorderStyle::ebAuto) fStyle = aFrom.fStyle;
  if (aFrom.fColor != clNone) fColor = aFrom.fColor;
}

void TExportCellBorder::AssignNoDefaultsNoNone(const TExportCellBorder& aFrom) {
  if (aFrom.fStyle != TCellBorderStyle::ebAuto && aFrom.fStyle != TCellBorderStyle::ebNone) fStyle = aFrom.fStyle;
  if (aFrom.fColor != clNone) fColor = aFrom.fColor;
}

bool TExportCellBorder::SameAs(const TExportCellBorder& aBorder) const {
  return fStyle == aBorder.fStyle && fColor == aBorder.fColor;
}

std::u16string TExportCellBorder::FootPrint() const { return Format(u"%d;%d", Num(fStyle), fColor); }

void TExportCellBorders::Assign(const TExportCellBorders& aFrom) {
  for (size_t i = 0; i < fBorders.size(); ++i) fBorders[i].Assign(aFrom.fBorders[i]);
}

void TExportCellBorders::AssignNoDefaults(const TExportCellBorders& aFrom) {
  for (size_t i = 0; i < fBorders.size(); ++i) fBorders[i].AssignNoDefaults(aFrom.fBorders[i]);
}

void TExportCellBorders::AssignNoDefaultsNoNone(const TExportCellBorders& aFrom) {
  for (size_t i = 0; i < fBorders.size(); ++i) fBorders[i].AssignNoDefaultsNoNone(aFrom.fBorders[i]);
}

bool TExportCellBorders::SameAs(const TExportCellBorders& aBorders) const {
  for (size_t i = 0; i < fBorders.size(); ++i)
    if (!fBorders[i].SameAs(aBorders.fBorders[i])) return false;
  return true;
}

std::u16string TExportCellBorders::FootPrint() const {
  return Format(u"%s;%s;%s;%s;%s;%s", fBorders[0].FootPrint(), fBorders[1].FootPrint(), fBorders[2].FootPrint(),
                fBorders[3].FootPrint(), fBorders[4].FootPrint(), fBorders[5].FootPrint());
}

TExportCellBorders& TExportCellBorders::SetBorder(TCellBorder aBorder, TCellBorderStyle aStyle, TColor aColor) {
  TExportCellBorder& border = GetI(aBorder);
  if (aColor != clNone) border.SetColor(aColor);
  border.SetStyle(aStyle);
  return *this;
}

TExportCellBorders& TExportCellBorders::SetBorders(TCellBorders aBorders, TCellBorderStyle aStyle, TColor aColor) {
  for (int i = 0; i < kCellBorderCount; ++i) {
    const auto which = static_cast<TCellBorder>(i);
    if (aBorders.Contains(which)) SetBorder(which, aStyle, aColor);
    else GetI(which).SetStyle(TCellBorderStyle::ebNone);
  }
  return *this;
}

// ---------------------------------------------------------------------------------------
// Unique lists

int32_t TExportFontList::CreateAddUnique(const TExportFont& aFont) {
  if (fLast && *fLast == aFont) return fLastId;
  bool isNew;
  const int32_t index = fFootPrintList.Add(aFont.FootPrint(), isNew);
  if (isNew) fFootPrintList.SetObject(index, new TExportFont(aFont));
  fLast = aFont;
  fLastId = index;
  return index;
}

int32_t TExportFontList::FindQuick(const TExportFont& aFont, int32_t aHint) const {
  if (aHint >= 0 && aHint < Count() && GetI(aHint) == aFont) return aHint;
  if (fLast && *fLast == aFont) return fLastId;
  return -1;
}

TExportCellBordersList::TExportCellBordersList() {
  fIndex.SetOwnsObjects(true);
  CreateAddUnique(TExportCellBorders());
}

int32_t TExportCellBordersList::CreateAddUnique(const TExportCellBorders& aBorders) {
  if (fLast && *fLast == aBorders) return fLastId;
  bool isNew;
  const int32_t index = fIndex.Add(aBorders.FootPrint(), isNew);
  if (isNew) fIndex.SetObject(index, new TExportCellBorders(aBorders));
  fLast = aBorders;
  fLastId = index;
  return index;
}

int32_t TExportCellBordersList::FindQuick(const TExportCellBorders& aBorders, int32_t aHint) const {
  if (aHint >= 0 && aHint < Count() && GetI(aHint) == aBorders) return aHint;
  if (fLast && *fLast == aBorders) return fLastId;
  return -1;
}

// ---------------------------------------------------------------------------------------
// TExportCellStyle

TExportCellStyle::TExportCellStyle(TWbExport* aParent) { Bind(aParent); }

TExportCellStyle::~TExportCellStyle() { DropWorkingCopies(); }

void TExportCellStyle::Bind(TWbExport* aParent) {
  if (aParent == nullptr) throw EWbExportException(u"TExportCellStyle.Create: aParent can't be nil");
  if (TWorkingCopies* working = WorkingCopies()) working->ExportObject = aParent;
  else fLink.ExportObject = aParent;
}

TExportCellStyle::TWorkingCopies& TExportCellStyle::Working() {
  if (TWorkingCopies* working = WorkingCopies()) return *working;
  auto* working = new TWorkingCopies{ExportObject(), std::nullopt, std::nullopt};
  fLink.Working = working;
  fHasWorkingCopies = true;
  return *working;
}

void TExportCellStyle::DropWorkingCopies() {
  TWorkingCopies* working = WorkingCopies();
  if (working == nullptr) return;
  fLink.ExportObject = working->ExportObject;
  fHasWorkingCopies = false;
  delete working;
}

TExportFont& TExportCellStyle::Font() {
  std::optional<TExportFont>& font = Working().Font;
  if (!font) {
    const TExportFontList& fonts = ExportObject()->Fonts();
    font.emplace(fFontId >= 0 && fFontId < fonts.Count() ? fonts.GetI(fFontId) : ExportObject()->StandardFont());
  }
  return *font;
}

TExportCellBorders& TExportCellStyle::Borders() {
  std::optional<TExportCellBorders>& working = Working().Borders;
  if (!working) {
    const TExportCellBordersList& borders = ExportObject()->Borders();
    if (fBordersId >= 0 && fBordersId < borders.Count()) working.emplace(borders.GetI(fBordersId));
    else working.emplace();
  }
  return *working;
}

const TExportFont& TExportCellStyle::Font_ReadOnly() const {
  const TWorkingCopies* working = WorkingCopies();
  if (working && working->Font) return *working->Font;
  const TExportFontList& fonts = ExportObject()->Fonts();
  return fFontId >= 0 && fFontId < fonts.Count() ? fonts.GetI(fFontId) : ExportObject()->StandardFont();
}

const TExportCellBorders& TExportCellStyle::Borders_ReadOnly() const {
  static const TExportCellBorders theAutomatic;
  const TWorkingCopies* working = WorkingCopies();
  if (working && working->Borders) return *working->Borders;
  const TExportCellBordersList& borders = ExportObject()->Borders();
  return fBordersId >= 0 && fBordersId < borders.Count() ? borders.GetI(fBordersId) : theAutomatic;
}

// A working copy equal to a stored entry would only be folded into that entry's id later:
// taking the id now gives the same ids and spares the copy. A source without a working copy
// holds a valid id already; otherwise FindQuick may know its copy.
template <typename TValue, typename TUniqueList>
void TExportCellStyle::AssignPartOf(const TExportCellStyle& aFromStyle, const TUniqueList& aList,
                                    std::optional<TValue> TWorkingCopies::*aWorking, int32_t TExportCellStyle::*aId,
                                    const TValue& (TExportCellStyle::*aReadOnly)() const) {
  int32_t id = aFromStyle.*aId;
  const TWorkingCopies* fromWorking = aFromStyle.WorkingCopies();
  if ((fromWorking && fromWorking->*aWorking) || id < 0 || id >= aList.Count()) {
    const TValue& value = (aFromStyle.*aReadOnly)();
    id = aList.FindQuick(value, id);
    if (id < 0) {
      Working().*aWorking = value;
      return;
    }
  }
  this->*aId = id;
  if (TWorkingCopies* working = WorkingCopies()) (working->*aWorking).reset();
}

void TExportCellStyle::Assign(const TExportCellStyle& aFromStyle) {
  if (&aFromStyle == this) return;
  fAlignment = aFromStyle.fAlignment;
  fVAlignment = aFromStyle.fVAlignment;
  fIndent = aFromStyle.fIndent;
  fWrapText = aFromStyle.fWrapText;
  fBGColor = aFromStyle.fBGColor;
  fOrientation = aFromStyle.fOrientation;
  fRotation = aFromStyle.fRotation;
  fProtection = aFromStyle.fProtection;
  AssignPartOf(aFromStyle, ExportObject()->Fonts(), &TWorkingCopies::Font, &TExportCellStyle::fFontId,
               &TExportCellStyle::Font_ReadOnly);
  AssignPartOf(aFromStyle, ExportObject()->Borders(), &TWorkingCopies::Borders, &TExportCellStyle::fBordersId,
               &TExportCellStyle::Borders_ReadOnly);
}

void TExportCellStyle::Clear() {
  SetAlignment(TCellHAlignment::cahAuto);
  SetVAlignment(TCellVAlignment::cavAuto);
  SetIndent(0);
  SetWrapText(false);
  SetBGColor(clNone);
  SetOrientation(TExportFlowOrientation::efoLeftToRight);
  SetRotation(0);
  fProtection = TExportCellProtection{TExportCellProtectionFlag::ecpLocked};
  DropWorkingCopies();
  fBordersId = 0;
  fFontId = 0;
}

TExportCellStyle& TExportCellStyle::SetAlignment(TCellHAlignment aAlignment) {
  fAlignment = aAlignment;
  return *this;
}

TExportCellStyle& TExportCellStyle::SetAlignment(TAlignment aAlignment, TCellHAlignment aDefaultForLeft) {
  switch (aAlignment) {
    case TAlignment::taRightJustify: return SetAlignment(TCellHAlignment::cahRight);
    case TAlignment::taCenter: return SetAlignment(TCellHAlignment::cahCenter);
    case TAlignment::taLeftJustify: break;
  }
  return SetAlignment(aDefaultForLeft);
}

TExportCellStyle& TExportCellStyle::SetVAlignment(TCellVAlignment aVAlignment) {
  fVAlignment = aVAlignment;
  return *this;
}

TExportCellStyle& TExportCellStyle::SetVAlignment(TVerticalAlignment aVAlignment, TCellVAlignment aDefaultForTop) {
  switch (aVAlignment) {
    case TVerticalAlignment::taAlignBottom: return SetVAlignment(TCellVAlignment::cavBottom);
    case TVerticalAlignment::taVerticalCenter: return SetVAlignment(TCellVAlignment::cavCenter);
    case TVerticalAlignment::taAlignTop: break;
  }
  return SetVAlignment(aDefaultForTop);
}

TExportCellStyle& TExportCellStyle::SetIndent(uint8_t aIndent) {
  if (aIndent == fIndent) return *this;
  fIndent = aIndent;
  if (aIndent != 0 && fAlignment == TCellHAlignment::cahAuto) fAlignment = TCellHAlignment::cahLeft;
  return *this;
}

TExportCellStyle& TExportCellStyle::SetWrapText(bool aWrapText) {
  fWrapText = aWrapText;
  return *this;
}

TExportCellStyle& TExportCellStyle::SetBGColor(TColor aBGColor) {
  fBGColor = aBGColor;
  return *this;
}

TExportCellStyle& TExportCellStyle::SetOrientation(TExportFlowOrientation aOrientation) {
  if (aOrientation == fOrientation) return *this;
  fOrientation = aOrientation;
  if (aOrientation == TExportFlowOrientation::efoTopToBottom) fRotation = 0;
  return *this;
}

TExportCellStyle& TExportCellStyle::SetRotation(TExportCellRotation aRotation) {
  if (aRotation == fRotation) return *this;
  fRotation = aRotation;
  if (aRotation != 0) fOrientation = TExportFlowOrientation::efoLeftToRight;
  return *this;
}

TExportCellStyle& TExportCellStyle::SetProtection(TExportCellProtection aProtection) {
  fProtection = aProtection;
  return *this;
}

TExportCellStyle& TExportCellStyle::SetFontName(std::u16string aFontName) {
  Font().SetName(std::move(aFontName));
  return *this;
}

TExportCellStyle& TExportCellStyle::SetFontSize(int32_t aFontSize) {
  Font().SetSize(aFontSize);
  return *this;
}

TExportCellStyle& TExportCellStyle::SetFontSizeAdd(int32_t aAddFontSize) {
  Font().SetSizeAdd(aAddFontSize);
  return *this;
}

TExportCellStyle& TExportCellStyle::SetFontColor(TColor aFontColor) {
  Font().SetColor(aFontColor);
  return *this;
}

TExportCellStyle& TExportCellStyle::SetFontStyle(TFontStyles aFontStyle) {
  Font().SetStyle(aFontStyle);
  return *this;
}

TExportCellStyle& TExportCellStyle::SetBorder(TCellBorder aBorder, TCellBorderStyle aStyle, TColor aColor) {
  Borders().SetBorder(aBorder, aStyle, aColor);
  return *this;
}

TExportCellStyle& TExportCellStyle::SetBorders(TCellBorders aBorders, TCellBorderStyle aStyle, TColor aColor) {
  Borders().SetBorders(aBorders, aStyle, aColor);
  return *this;
}

void TExportCellStyle::StoreFontAndBorders() {
  const TWorkingCopies* working = WorkingCopies();
  if (working == nullptr) return;
  if (working->Font) fFontId = working->ExportObject->Fonts().CreateAddUnique(*working->Font);
  if (working->Borders) fBordersId = working->ExportObject->Borders().CreateAddUnique(*working->Borders);
  DropWorkingCopies();
}

std::u16string TExportCellStyle::FootPrint(std::u16string_view aNumberFormat) {
  StoreFontAndBorders();
  return Format(u"%d;%d;%d;%s;%d;%d;%d;%d;%d;%d;%s", Num(fAlignment), Num(fIndent), Num(fVAlignment),
                fWrapText ? u"1" : u"0", fBGColor, Num(fRotation), Num(fOrientation), fFontId, fBordersId,
                static_cast<int32_t>(fProtection.Bits()), aNumberFormat);
}
