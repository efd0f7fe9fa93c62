#include "workbook/model/ExportCellStyle.h"

#include <algorithm>

#include "platform/rtl/Format.h"
#include "platform/win/SysColors.h"
#include "workbook/model/WbExport.h"

namespace {

int32_t Num(auto aEnum) { return static_cast<int32_t>(aEnum); }

// Whether the system's colour scheme has a colour of that index.
bool IsSchemeColor(int aIndex) {
  int count = 0;
  const win::TSystemColor* scheme = win::SystemColors(count);
  return std::any_of(scheme, scheme + count, [aIndex](const win::TSystemColor& aColor) { return aColor.index == aIndex; });
}

}  // namespace

TColor SystemColorToRGB(TColor aColor) {
  if (aColor == clNone || aColor == clDefault) return 0;
  if ((aColor & ~0xFF) == clSystemColor && IsSchemeColor(aColor & 0xFF))
    return static_cast<TColor>(win::GetSysColor(aColor & 0xFF));
  return aColor & 0xFFFFFF;
}

// ---------------------------------------------------------------------------------------
// TExportFontStyle

void TExportFontStyle::Assign(const TExportFontStyle& aFromStyle) { *this = aFromStyle; }

void TExportFontStyle::AssignNoDefaults(const TExportFontStyle& aFromStyle) {
  if (aFromStyle.theBold != TExportFontStyleBIS::efsAuto) theBold = aFromStyle.theBold;
  if (aFromStyle.theUnderline != TExportFontStyleUnderline::efuAuto) theUnderline = aFromStyle.theUnderline;
  if (aFromStyle.theItalic != TExportFontStyleBIS::efsAuto) theItalic = aFromStyle.theItalic;
  if (aFromStyle.theStrikeOut != TExportFontStyleBIS::efsAuto) theStrikeOut = aFromStyle.theStrikeOut;
  if (aFromStyle.theEscapement != TExportFontStyleEscapement::efeAuto) theEscapement = aFromStyle.theEscapement;
}

bool TExportFontStyle::SameAs(const TExportFontStyle& aStyle2) const {
  return theBold == aStyle2.theBold && theUnderline == aStyle2.theUnderline && theItalic == aStyle2.theItalic &&
         theStrikeOut == aStyle2.theStrikeOut && theEscapement == aStyle2.theEscapement;
}

bool TExportFontStyle::AllAuto() const { return SameAs(TExportFontStyle()); }

void TExportFontStyle::SetAsFontStyles(TFontStyles aStyles) {
  auto yesNo = [&](TFontStyle aStyle) {
    return aStyles.Contains(aStyle) ? TExportFontStyleBIS::efsYes : TExportFontStyleBIS::efsNo;
  };
  theBold = yesNo(TFontStyle::fsBold);
  theUnderline = aStyles.Contains(TFontStyle::fsUnderline) ? TExportFontStyleUnderline::efuSingle
                                                          : TExportFontStyleUnderline::efuNo;
  theItalic = yesNo(TFontStyle::fsItalic);
  theStrikeOut = yesNo(TFontStyle::fsStrikeOut);
  theEscapement = TExportFontStyleEscapement::efeNo;
}

TFontStyles TExportFontStyle::GetAsFontStyles() const {
  TFontStyles styles;
  if (theBold == TExportFontStyleBIS::efsYes) styles.Include(TFontStyle::fsBold);
  if (theItalic == TExportFontStyleBIS::efsYes) styles.Include(TFontStyle::fsItalic);
  if (theUnderline == TExportFontStyleUnderline::efuSingle || theUnderline == TExportFontStyleUnderline::efuDouble)
    styles.Include(TFontStyle::fsUnderline);
  if (theStrikeOut == TExportFontStyleBIS::efsYes) styles.Include(TFontStyle::fsStrikeOut);
  return styles;
}

std::u16string TExportFontStyle::FootPrint() const {
  return Format(u"%d;%d;%d;%d;%d", Num(theBold), Num(theUnderline), Num(theItalic), Num(theEscapement), Num(theStrikeOut));
}

// ---------------------------------------------------------------------------------------
// TExportFont

TExportFont::TExportFont(std::u16string aName, int32_t aSize, TFontStyles aStyle, TColor aColor)
    : theSize(aSize), theColor(aColor), theName(std::move(aName)) {
  theStyle.SetAsFontStyles(aStyle);
}

void TExportFont::Assign(const TExportFont& aFrom) {
  if (&aFrom == this) return;
  theSize = aFrom.theSize;
  theStyle.Assign(aFrom.theStyle);
  theColor = aFrom.theColor;
  theName = aFrom.theName;
}

void TExportFont::AssignNoDefaults(const TExportFont& aFrom) {
  if (aFrom.theSize >= 0) theSize = aFrom.theSize;
  theStyle.AssignNoDefaults(aFrom.theStyle);
  if (aFrom.theColor != clNone) theColor = aFrom.theColor;
  if (!aFrom.theName.empty()) theName = aFrom.theName;
}

bool TExportFont::SameAs(const TExportFont& aFont) const {
  return theColor == aFont.theColor && theSize == aFont.theSize && theName == aFont.theName && theStyle.SameAs(aFont.theStyle);
}

std::u16string TExportFont::FootPrint() const {
  return Format(u"%d;%s;%d;%s", theSize, theStyle.FootPrint(), theColor, theName);
}

// ---------------------------------------------------------------------------------------
// Borders

void TExportCellBorder::Assign(const TExportCellBorder& aFrom) {
  theStyle = aFrom.theStyle;
  theColor = aFrom.theColor;
}

void TExportCellBorder::AssignNoDefaults(const TExportCellBorder& aFrom) {
  if (aFrom.theStyle != TCellBorderStyle::ebAuto) theStyle = aFrom.theStyle;
  if (aFrom.theColor != clNone) theColor = aFrom.theColor;
}

void TExportCellBorder::AssignNoDefaultsNoNone(const TExportCellBorder& aFrom) {
  if (aFrom.theStyle != TCellBorderStyle::ebAuto && aFrom.theStyle != TCellBorderStyle::ebNone) theStyle = aFrom.theStyle;
  if (aFrom.theColor != clNone) theColor = aFrom.theColor;
}

bool TExportCellBorder::SameAs(const TExportCellBorder& aBorder) const {
  return theStyle == aBorder.theStyle && theColor == aBorder.theColor;
}

std::u16string TExportCellBorder::FootPrint() const { return Format(u"%d;%d", Num(theStyle), theColor); }

void TExportCellBorders::Assign(const TExportCellBorders& aFrom) {
  for (size_t i = 0; i < theBorders.size(); ++i) theBorders[i].Assign(aFrom.theBorders[i]);
}

void TExportCellBorders::AssignNoDefaults(const TExportCellBorders& aFrom) {
  for (size_t i = 0; i < theBorders.size(); ++i) theBorders[i].AssignNoDefaults(aFrom.theBorders[i]);
}

void TExportCellBorders::AssignNoDefaultsNoNone(const TExportCellBorders& aFrom) {
  for (size_t i = 0; i < theBorders.size(); ++i) theBorders[i].AssignNoDefaultsNoNone(aFrom.theBorders[i]);
}

bool TExportCellBorders::SameAs(const TExportCellBorders& aBorders) const {
  for (size_t i = 0; i < theBorders.size(); ++i)
    if (!theBorders[i].SameAs(aBorders.theBorders[i])) return false;
  return true;
}

std::u16string TExportCellBorders::FootPrint() const {
  return Format(u"%s;%s;%s;%s;%s;%s", theBorders[0].FootPrint(), theBorders[1].FootPrint(), theBorders[2].FootPrint(),
                theBorders[3].FootPrint(), theBorders[4].FootPrint(), theBorders[5].FootPrint());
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
  if (theLast && *theLast == aFont) return theLastId;
  bool isNew;
  const int32_t index = theFootPrintList.Add(aFont.FootPrint(), isNew);
  if (isNew) theFootPrintList.SetObject(index, new TExportFont(aFont));
  theLast = aFont;
  theLastId = index;
  return index;
}

int32_t TExportFontList::FindQuick(const TExportFont& aFont, int32_t aHint) const {
  if (aHint >= 0 && aHint < Count() && GetI(aHint) == aFont) return aHint;
  if (theLast && *theLast == aFont) return theLastId;
  return -1;
}

TExportCellBordersList::TExportCellBordersList() {
  theIndex.SetOwnsObjects(true);
  CreateAddUnique(TExportCellBorders());
}

int32_t TExportCellBordersList::CreateAddUnique(const TExportCellBorders& aBorders) {
  if (theLast && *theLast == aBorders) return theLastId;
  bool isNew;
  const int32_t index = theIndex.Add(aBorders.FootPrint(), isNew);
  if (isNew) theIndex.SetObject(index, new TExportCellBorders(aBorders));
  theLast = aBorders;
  theLastId = index;
  return index;
}

int32_t TExportCellBordersList::FindQuick(const TExportCellBorders& aBorders, int32_t aHint) const {
  if (aHint >= 0 && aHint < Count() && GetI(aHint) == aBorders) return aHint;
  if (theLast && *theLast == aBorders) return theLastId;
  return -1;
}

// ---------------------------------------------------------------------------------------
// TExportCellStyle

TExportCellStyle::TExportCellStyle(TWbExport* aParent) { Bind(aParent); }

TExportCellStyle::~TExportCellStyle() { DropWorkingCopies(); }

void TExportCellStyle::Bind(TWbExport* aParent) {
  if (aParent == nullptr) throw EWbExportException(u"TExportCellStyle.Create: aParent can't be nil");
  if (TWorkingCopies* working = WorkingCopies()) working->ExportObject = aParent;
  else theLink.ExportObject = aParent;
}

TExportCellStyle::TWorkingCopies& TExportCellStyle::Working() {
  if (TWorkingCopies* working = WorkingCopies()) return *working;
  auto* working = new TWorkingCopies{ExportObject(), std::nullopt, std::nullopt};
  theLink.Working = working;
  theHasWorkingCopies = true;
  return *working;
}

void TExportCellStyle::DropWorkingCopies() {
  TWorkingCopies* working = WorkingCopies();
  if (working == nullptr) return;
  theLink.ExportObject = working->ExportObject;
  theHasWorkingCopies = false;
  delete working;
}

TExportFont& TExportCellStyle::Font() {
  std::optional<TExportFont>& font = Working().Font;
  if (!font) {
    const TExportFontList& fonts = ExportObject()->Fonts();
    font.emplace(theFontId >= 0 && theFontId < fonts.Count() ? fonts.GetI(theFontId) : ExportObject()->StandardFont());
  }
  return *font;
}

TExportCellBorders& TExportCellStyle::Borders() {
  std::optional<TExportCellBorders>& working = Working().Borders;
  if (!working) {
    const TExportCellBordersList& borders = ExportObject()->Borders();
    if (theBordersId >= 0 && theBordersId < borders.Count()) working.emplace(borders.GetI(theBordersId));
    else working.emplace();
  }
  return *working;
}

const TExportFont& TExportCellStyle::Font_ReadOnly() const {
  const TWorkingCopies* working = WorkingCopies();
  if (working && working->Font) return *working->Font;
  const TExportFontList& fonts = ExportObject()->Fonts();
  return theFontId >= 0 && theFontId < fonts.Count() ? fonts.GetI(theFontId) : ExportObject()->StandardFont();
}

const TExportCellBorders& TExportCellStyle::Borders_ReadOnly() const {
  static const TExportCellBorders theAutomatic;
  const TWorkingCopies* working = WorkingCopies();
  if (working && working->Borders) return *working->Borders;
  const TExportCellBordersList& borders = ExportObject()->Borders();
  return theBordersId >= 0 && theBordersId < borders.Count() ? borders.GetI(theBordersId) : theAutomatic;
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
  theAlignment = aFromStyle.theAlignment;
  theVAlignment = aFromStyle.theVAlignment;
  theIndent = aFromStyle.theIndent;
  theWrapText = aFromStyle.theWrapText;
  theBGColor = aFromStyle.theBGColor;
  theOrientation = aFromStyle.theOrientation;
  theRotation = aFromStyle.theRotation;
  theProtection = aFromStyle.theProtection;
  AssignPartOf(aFromStyle, ExportObject()->Fonts(), &TWorkingCopies::Font, &TExportCellStyle::theFontId,
               &TExportCellStyle::Font_ReadOnly);
  AssignPartOf(aFromStyle, ExportObject()->Borders(), &TWorkingCopies::Borders, &TExportCellStyle::theBordersId,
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
  theProtection = TExportCellProtection{TExportCellProtectionFlag::ecpLocked};
  DropWorkingCopies();
  theBordersId = 0;
  theFontId = 0;
}

TExportCellStyle& TExportCellStyle::SetAlignment(TCellHAlignment aAlignment) {
  theAlignment = aAlignment;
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
  theVAlignment = aVAlignment;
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
  if (aIndent == theIndent) return *this;
  theIndent = aIndent;
  if (aIndent != 0 && theAlignment == TCellHAlignment::cahAuto) theAlignment = TCellHAlignment::cahLeft;
  return *this;
}

TExportCellStyle& TExportCellStyle::SetWrapText(bool aWrapText) {
  theWrapText = aWrapText;
  return *this;
}

TExportCellStyle& TExportCellStyle::SetBGColor(TColor aBGColor) {
  theBGColor = aBGColor;
  return *this;
}

TExportCellStyle& TExportCellStyle::SetOrientation(TExportFlowOrientation aOrientation) {
  if (aOrientation == theOrientation) return *this;
  theOrientation = aOrientation;
  if (aOrientation == TExportFlowOrientation::efoTopToBottom) theRotation = 0;
  return *this;
}

TExportCellStyle& TExportCellStyle::SetRotation(TExportCellRotation aRotation) {
  if (aRotation == theRotation) return *this;
  theRotation = aRotation;
  if (aRotation != 0) theOrientation = TExportFlowOrientation::efoLeftToRight;
  return *this;
}

TExportCellStyle& TExportCellStyle::SetProtection(TExportCellProtection aProtection) {
  theProtection = aProtection;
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
  if (working->Font) theFontId = working->ExportObject->Fonts().CreateAddUnique(*working->Font);
  if (working->Borders) theBordersId = working->ExportObject->Borders().CreateAddUnique(*working->Borders);
  DropWorkingCopies();
}

std::u16string TExportCellStyle::FootPrint(std::u16string_view aNumberFormat) {
  StoreFontAndBorders();
  return Format(u"%d;%d;%d;%s;%d;%d;%d;%d;%d;%d;%s", Num(theAlignment), Num(theIndent), Num(theVAlignment),
                theWrapText ? u"1" : u"0", theBGColor, Num(theRotation), Num(theOrientation), theFontId, theBordersId,
                static_cast<int32_t>(theProtection.Bits()), aNumberFormat);
}
