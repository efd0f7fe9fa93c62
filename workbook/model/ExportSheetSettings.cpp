#include "workbook/model/ExportSheetSettings.h"

#include <limits>

#include "platform/rtl/SysUtils.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"
#include "workbook/xml/WbXmlPDOM.h"

namespace {

using TBIS = TExportFontStyleBIS;
using TUnderline = TExportFontStyleUnderline;
using TEscapement = TExportFontStyleEscapement;

struct TPlaceholder {
  char16_t Code;
  std::u16string_view Text;
};
constexpr TPlaceholder kPlaceholders[] = {
    {u'P', u"[PAGENUMBER]"}, {u'N', u"[PAGECOUNT]"}, {u'A', u"[SHEETNAME]"},
    {u'D', u"[DATE]"},       {u'T', u"[TIME]"},      {u'F', u"[FILENAME]"},
};

bool IsDigit(char16_t aChar) { return aChar >= u'0' && aChar <= u'9'; }

int HexDigit(char16_t aChar) {
  if (IsDigit(aChar)) return aChar - u'0';
  if (aChar >= u'A' && aChar <= u'F') return aChar - u'A' + 10;
  if (aChar >= u'a' && aChar <= u'f') return aChar - u'a' + 10;
  return -1;
}

// "RRGGBB" to a colour; false unless all six are hexadecimal digits.
bool ReadHexColor(std::u16string_view aDigits, TColor& aColor) {
  uint32_t rgb = 0;
  for (const char16_t c : aDigits) {
    const int digit = HexDigit(c);
    if (digit < 0) return false;
    rgb = rgb << 4 | static_cast<uint32_t>(digit);
  }
  aColor = static_cast<TColor>((rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF));
  return true;
}

std::u16string HexColorText(TColor aColor) {
  const auto bgr = static_cast<uint32_t>(SystemColorToRGB(aColor));
  return IntToHex((bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF), 6);
}

// The section text in header codes: "&" doubled, the placeholders (in any case) as codes.
std::u16string CodedText(std::u16string_view aText) {
  std::u16string coded;
  for (size_t i = 0; i < aText.size(); ++i) {
    if (aText[i] == u'&') {
      coded += u"&&";
      continue;
    }
    const TPlaceholder* found = nullptr;
    if (aText[i] == u'[')
      for (const TPlaceholder& placeholder : kPlaceholders)
        if (SameText(aText.substr(i, placeholder.Text.size()), placeholder.Text)) found = &placeholder;
    if (found == nullptr) {
      coded += aText[i];
      continue;
    }
    coded += u'&';
    coded += found->Code;
    i += found->Text.size() - 1;
  }
  return coded;
}

// The font part of a header code: the name, then the styles after the first ",".
void ApplyFontPart(TExportFont& aFont, std::u16string_view aPart) {
  const size_t comma = aPart.find(u',');
  aFont.SetName(std::u16string(aPart.substr(0, comma)));
  if (comma == std::u16string_view::npos) return;
  const std::u16string_view styles = aPart.substr(comma + 1);
  const auto has = [styles](std::u16string_view aWord) { return styles.find(aWord) != std::u16string_view::npos; };
  if (has(u"Bold") || has(u"Fett")) aFont.Style().SetBold(TBIS::efsYes);
  if (has(u"Italic") || has(u"Kursiv")) aFont.Style().SetItalic(TBIS::efsYes);
}

// Reads the digits of a size code from aPos; the size stays when they do not fit.
size_t ReadFontSize(std::u16string_view aText, size_t aPos, int32_t& aSize) {
  int64_t value = 0;
  size_t end = aPos;
  for (; end < aText.size() && IsDigit(aText[end]); ++end)
    if (value <= std::numeric_limits<int32_t>::max()) value = value * 10 + (aText[end] - u'0');
  if (value <= std::numeric_limits<int32_t>::max()) aSize = static_cast<int32_t>(value);
  // A blank between the size and a text that begins with a digit only separates them.
  if (end + 1 < aText.size() && aText[end] == u' ' && IsDigit(aText[end + 1])) ++end;
  return end;
}

// A range copied into settings stays with the settings' own sheet.
void AssignRange(TExportRange& aDest, const TExportRange& aSource) {
  TExportWorkSheet* sheet = aDest.WorkSheet();
  aDest.Assign(&aSource);
  aDest.SetRange(sheet, aDest.Col(), aDest.Row(), aDest.ColSpan(), aDest.RowSpan());
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TExportHeader

TExportHeader::TExportHeader(TExportWorkSheet& aWorkSheet) : theFont(aWorkSheet.Style().Font_ReadOnly()) {}

void TExportHeader::SetText(std::u16string aText) {
  theText = std::move(aText);
  theExcelFormattedText.clear();
}

std::u16string TExportHeader::ExcelFormattedText() const {
  if (!theExcelFormattedText.empty()) return theExcelFormattedText;
  const TExportFontStyle& style = theFont.Style();
  const bool bold = style.Bold() == TBIS::efsYes;
  const bool italic = style.Italic() == TBIS::efsYes;
  std::u16string text = u"&\"" + theFont.Name();
  if (bold || italic) text += Trim(std::u16string(u",") + (bold ? u"Bold " : u"") + (italic ? u"Italic " : u""));
  text += u"\"";
  if (theFont.Size() >= 0) text += u"&" + IntToStr(theFont.Size());
  if (style.StrikeOut() == TBIS::efsYes) text += u"&S";
  if (style.Underline() == TUnderline::efuSingle || style.Underline() == TUnderline::efuSingleAccounting)
    text += u"&U";
  if (style.Underline() == TUnderline::efuDouble || style.Underline() == TUnderline::efuDoubleAccounting)
    text += u"&E";
  if (style.Escapement() == TEscapement::efeSuperscript) text += u"&X";
  if (style.Escapement() == TEscapement::efeSubscript) text += u"&Y";
  return text + u"&K" + HexColorText(theFont.Color()) + CodedText(theText);
}

void TExportHeader::SetExcelFormattedText(std::u16string_view aText) {
  theFont.SetName(u"").SetSize(10).SetColor(clNone);
  theFont.Style()
      .SetBold(TBIS::efsNo)
      .SetItalic(TBIS::efsNo)
      .SetStrikeOut(TBIS::efsNo)
      .SetUnderline(TUnderline::efuNo)
      .SetEscapement(TEscapement::efeNo);
  std::u16string text;
  // Font codes count only before the first literal character.
  bool literal = false;
  const size_t count = aText.size();
  size_t i = 0;
  while (i < count) {
    if (aText[i] != u'&' || i + 1 == count) {
      text += aText[i++];
      literal = true;
      continue;
    }
    const char16_t code = aText[i + 1];
    i += 2;
    TExportFontStyle& style = theFont.Style();
    switch (code) {
      case u'"': {
        const size_t close = aText.find(u'"', i);
        if (close == std::u16string_view::npos) {
          i = count;
          break;
        }
        if (!literal) ApplyFontPart(theFont, aText.substr(i, close - i));
        i = close + 1;
        break;
      }
      case u'&': text += u'&'; break;
      case u'B': if (!literal) style.SetBold(TBIS::efsYes); break;
      case u'I': if (!literal) style.SetItalic(TBIS::efsYes); break;
      case u'S': if (!literal) style.SetStrikeOut(TBIS::efsYes); break;
      case u'U': if (!literal) style.SetUnderline(TUnderline::efuSingle); break;
      case u'E': if (!literal) style.SetUnderline(TUnderline::efuDouble); break;
      case u'X': if (!literal) style.SetEscapement(TEscapement::efeSuperscript); break;
      case u'Y': if (!literal) style.SetEscapement(TEscapement::efeSubscript); break;
      case u'K': {
        // Six characters are a colour only when all of them are hexadecimal digits.
        if (count - i < 6) {
          i = std::min(i + 2, count);
          break;
        }
        TColor color;
        if (ReadHexColor(aText.substr(i, 6), color) && !literal) theFont.SetColor(color);
        i += 6;
        break;
      }
      default:
        if (IsDigit(code)) {
          int32_t size = theFont.Size();
          i = ReadFontSize(aText, i - 1, size);
          if (!literal) theFont.SetSize(size);
          break;
        }
        for (const TPlaceholder& placeholder : kPlaceholders)
          if (placeholder.Code == code) text += placeholder.Text;
    }
  }
  theText = std::move(text);
  theExcelFormattedText.assign(aText);
}

void TExportHeader::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TExportHeader*>(aDest);
  if (dest == nullptr) return TPersistent::AssignTo(aDest);
  dest->SetText(theText);
  dest->SetExcelFormattedText(ExcelFormattedText());
  dest->theFont.Assign(theFont);
}

// ---------------------------------------------------------------------------------------
// TExportHeaders

bool TExportHeaders::TextAssigned() const {
  return !theLeft.Text().empty() || !theCenter.Text().empty() || !theRight.Text().empty();
}

void TExportHeaders::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TExportHeaders*>(aDest);
  if (dest == nullptr) return TPersistent::AssignTo(aDest);
  dest->theLeft.Assign(&theLeft);
  dest->theCenter.Assign(&theCenter);
  dest->theRight.Assign(&theRight);
  dest->theHeight = theHeight;
}

// ---------------------------------------------------------------------------------------
// TExportPageSettings

void TExportPageSettings::SetPrintScale(int32_t aValue) {
  thePrintScale = aValue;
  theScaleType = TExportScaleType::estPercent;
}

void TExportPageSettings::SetFitWidthToPages(int32_t aValue) {
  theFitWidthToPages = aValue;
  theScaleType = TExportScaleType::estFitToPage;
}

void TExportPageSettings::SetFitHeightToPages(int32_t aValue) {
  theFitHeightToPages = aValue;
  theScaleType = TExportScaleType::estFitToPage;
}

std::u16string TExportPageSettings::PrintAreaText() const {
  return PrintAreaAssigned() ? thePrintRange.RangeText(theWorkSheet) : std::u16string();
}

std::u16string TExportPageSettings::PrintTitlesText() const {
  const std::u16string title = theWorkSheet != nullptr ? theWorkSheet->Title() : std::u16string();
  std::u16string text;
  if (theColsToRepeat.HasCols()) text = GetSheetColRangeRef(title, theColsToRepeat.Col(), theColsToRepeat.ColSpan());
  if (theRowsToRepeat.HasRows()) {
    if (!text.empty()) text += u',';
    text += GetSheetRowRangeRef(title, theRowsToRepeat.Row(), theRowsToRepeat.RowSpan());
  }
  return text;
}

void TExportPageSettings::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TExportPageSettings*>(aDest);
  if (dest == nullptr) return TPersistent::AssignTo(aDest);
  dest->theMarginLeft = theMarginLeft;
  dest->theMarginTop = theMarginTop;
  dest->theMarginRight = theMarginRight;
  dest->theMarginBottom = theMarginBottom;
  dest->theCenterTable = theCenterTable;
  dest->thePageOrientation = thePageOrientation;
  dest->thePageOrder = thePageOrder;
  dest->thePrintScale = thePrintScale;
  dest->theFitWidthToPages = theFitWidthToPages;
  dest->theFitHeightToPages = theFitHeightToPages;
  dest->thePrintHeaders = thePrintHeaders;
  dest->thePrintGridLines = thePrintGridLines;
  dest->theFirstPageNumber = theFirstPageNumber;
  dest->theUseFirstPageNumber = theUseFirstPageNumber;
  AssignRange(dest->thePrintRange, thePrintRange);
  AssignRange(dest->theRowsToRepeat, theRowsToRepeat);
  AssignRange(dest->theColsToRepeat, theColsToRepeat);
}

// ---------------------------------------------------------------------------------------
// TExportWindowSettings

TExportWindowSettings::TExportWindowSettings(TExportWorkSheet* aWorkSheet)
    : theWorkSheet(aWorkSheet), theAutoFilter(aWorkSheet), theSelection(aWorkSheet) {
  theSelection.SetCol(0);
  theSelection.SetRow(0);
}

void TExportWindowSettings::ExportXLSXAutoFilter(TXMLNode* aParent) const {
  if (AutoFilterAssigned()) aParent->AddChild(u"autoFilter")->SetAttribute(u"ref", theAutoFilter.RangeText(nullptr));
}

std::u16string TExportWindowSettings::FilterDatabaseText() const {
  TExportRange range;
  range.Assign(&theAutoFilter);
  range.SetAbsolute(true, true, true, true);
  return range.RangeText(theWorkSheet);
}

void TExportWindowSettings::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TExportWindowSettings*>(aDest);
  if (dest == nullptr) return TPersistent::AssignTo(aDest);
  dest->theSplit.Assign(&theSplit);
  AssignRange(dest->theAutoFilter, theAutoFilter);
  dest->theShowGroupButtonsTopRow = theShowGroupButtonsTopRow;
  dest->theShowGroupButtonsLeftCol = theShowGroupButtonsLeftCol;
}

// ---------------------------------------------------------------------------------------
// TExportWorkSheetProtection

void TExportWorkSheetProtection::SetPassword(std::u16string aValue) {
  thePassword = std::move(aValue);
  theExcelPassword = 0;
}

void TExportWorkSheetProtection::SetDefaultAllowOptions() {
  theAllowOptions = {TExportWorkSheetProtectionOption::epoSelectLockedCells,
                     TExportWorkSheetProtectionOption::epoSelectUnlockedCells};
}

void TExportWorkSheetProtection::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TExportWorkSheetProtection*>(aDest);
  if (dest == nullptr) return TPersistent::AssignTo(aDest);
  dest->theEnabled = theEnabled;
  dest->thePassword = thePassword;
  dest->theAllowOptions = theAllowOptions;
  dest->theExcelPassword = theExcelPassword;
}
