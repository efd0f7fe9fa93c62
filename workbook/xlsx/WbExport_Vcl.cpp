/*
 * Measures text in pixels on a 1 x 1 bitmap canvas that each thread keeps for itself, and turns
 * wrapped text into a row height. GetDigitWidth, GetTextWidth and MultiLineRowHeight each set the
 * canvas to the wanted font before they measure. WbExportVclStart makes the first two reachable as
 * callbacks and the third through the registered exporter. Digit widths stay in one map for all
 * threads until WbExportVclStop drops it.
 */
#include "workbook/xlsx/WbExport_Vcl.h"

#include <cmath>
#include <map>
#include <memory>

#include "platform/vcl/Graphics.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportWorkSheet.h"
#include "platform/win/DrawText.h"

namespace {

// Digit widths by "name::size"; names compare as the class library's sorted lists do,
// without regard to the case of A-Z.
struct TTextLess {
  bool operator()(const std::u16string& aLeft, const std::u16string& aRight) const {
    // "Arial::10" and "ARIAL::10" are therefore one entry, kept in the spelling that came first.
    return CompareText(aLeft, aRight) < 0;
  }
};
std::unique_ptr<std::map<std::u16string, int, TTextLess>> theDigitWidths;

// In the default rounding mode a half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int RoundHalfEven(double aValue) { return static_cast<int>(std::nearbyint(aValue)); }

void SetCanvasFont(TCanvas& aCanvas, const TExportFont& aFont, int aSize) {
  if (aCanvas.Font().Name() != aFont.Name()) aCanvas.Font().SetName(aFont.Name());
  aCanvas.Font().SetSize(aSize);
  aCanvas.Font().SetStyle(aFont.Style().GetAsFontStyles());
}

// One measuring canvas per thread, kept from cell to cell: cells mostly share a font, so
// its name is copied only when it changes.
TCanvas& MeasuringCanvas(const TExportFont& aFont, int aSize) {
  thread_local TBitmap theBitmap;
  theBitmap.SetSize(1, 1);
  SetCanvasFont(theBitmap.Canvas(), aFont, aSize);
  return theBitmap.Canvas();
}

}  // namespace

int GetDigitWidth(const TExportFont& aFont) {
  // Made on first use, so a call after WbExportVclStop begins again with an empty map.
  if (!theDigitWidths) theDigitWidths = std::make_unique<std::map<std::u16string, int, TTextLess>>();
  const std::u16string key = aFont.Name() + u"::" + IntToStr(aFont.Size());
  if (auto found = theDigitWidths->find(key); found != theDigitWidths->end()) return found->second;
  // A width never divides by zero.
  const int width = std::max(MeasuringCanvas(aFont, aFont.Size()).TextWidth(u"0123456789") / 10, 1);
  theDigitWidths->emplace(key, width);
  return width;
}

int GetTextWidth(const std::u16string& aText, const TExportFont& aFont) {
  const TExportFontStyleEscapement escapement = aFont.Style().Escapement();
  const bool script = escapement == TExportFontStyleEscapement::efeSuperscript ||
                      escapement == TExportFontStyleEscapement::efeSubscript;
  // A superscript in size 11 is measured at 11 * 0.6 = 6.6, rounded to 7.
  TCanvas& canvas = MeasuringCanvas(aFont, script ? RoundHalfEven(aFont.Size() * 0.6) : aFont.Size());
  win::RECT rect{};
  // DT_CALCRECT only fills in the rectangle and draws nothing; DT_NOPREFIX makes "&" count as a
  // character instead of an underline mark.
  win::DrawTextW(canvas.Handle(), aText.c_str(), static_cast<int>(aText.size()), &rect,
                 win::DT_NOPREFIX | win::DT_CALCRECT);
  return rect.right - rect.left;
}

double MultiLineRowHeight(const TWbCustomExporter& aExporter, const TExportCellString& aCell, double aWidth) {
  const TExportFont& font = aCell.Font_ReadOnly();
  TCanvas& canvas = MeasuringCanvas(font, font.Size());
  if (aWidth <= 0) {
    TExportCol* col = nullptr;
    if (aCell.WorkSheet()->FindCol(aCell.ColIndex(), col)) aWidth = col->Width();
  }
  if (aWidth <= 0) aWidth = aExporter.SheetDefaultColWidth(*aCell.WorkSheet());
  // The right edge is the width at which DT_WORDBREAK wraps, 8 pixels less than the column: 72
  // wraps at 64. DT_CALCRECT then moves the bottom edge to the height of the wrapped text.
  win::RECT rect{0, 0, RoundHalfEven(aWidth) - 8, 0};
  const std::u16string& text = aCell.Text();
  const win::HDC dc = canvas.Handle();
  win::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                 win::DT_NOPREFIX | win::DT_WORDBREAK | win::DT_CALCRECT);
  const int lineHeight = win::FontLineHeight(dc->Font);  // the canvas's TextHeight, whatever the text
  // A measured height of 48 with lines of 16 makes 3 lines; a font without a line height counts as
  // one line.
  const int lines = lineHeight > 0 ? RoundHalfEven(static_cast<double>(rect.bottom - rect.top) / lineHeight) : 1;
  const int32_t rowHeight = GetRowHeightFromFont(font);
  // Only the line count comes from the measurement. The height is a multiple of the font's row
  // height, so 3 lines at 20 give 60, and empty text still gets one row.
  return lines > 1 ? static_cast<double>(lines) * rowHeight : rowHeight;
}

double TWbExporterXLSX::GetMultiLineRowHeight(const TExportCellString& aCell, double aRealColWidth) {
  return MultiLineRowHeight(*this, aCell, aRealColWidth);
}

void WbExportVclStart() {
  RegisterExporter(std::make_unique<TWbExporterXLSX>(), 0);
  WbExportGetDigitWidth = GetDigitWidth;
  WbExportGetTextWidth = GetTextWidth;
}

std::vector<std::u16string> DigitWidthCacheKeys() {
  std::vector<std::u16string> keys;
  if (theDigitWidths)
    for (const auto& entry : *theDigitWidths) keys.push_back(entry.first);
  return keys;
}

void WbExportVclStop() { theDigitWidths.reset(); }
