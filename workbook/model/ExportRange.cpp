#include "workbook/model/ExportRange.h"

#include "workbook/model/WbExport.h"

void TExportRange::SetAbsolute(bool aCol1Abs, bool aRow1Abs, bool aCol2Abs, bool aRow2Abs) {
  theCol1Abs = aCol1Abs;
  theRow1Abs = aRow1Abs;
  theCol2Abs = aCol2Abs;
  theRow2Abs = aRow2Abs;
}

void TExportRange::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TExportRange*>(aDest);
  if (dest == nullptr) {
    TPersistent::AssignTo(aDest);
    return;
  }
  dest->theCol = theCol;
  dest->theRow = theRow;
  dest->theColSpan = theColSpan;
  dest->theRowSpan = theRowSpan;
  dest->SetAbsolute(theCol1Abs, theRow1Abs, theCol2Abs, theRow2Abs);
}

std::u16string GetRangeXLSXRef(const TExportRange& aRange) {
  const int32_t col = aRange.Col() < 0 ? 0 : aRange.Col();
  const int32_t row = aRange.Row() < 0 ? 0 : aRange.Row();
  const int32_t colSpan = aRange.Col() < 0 || aRange.ColSpan() <= 0 ? kWbMaxCols - col : aRange.ColSpan();
  const int32_t rowSpan = aRange.Row() < 0 || aRange.RowSpan() < 0 ? kWbMaxRows - row : aRange.RowSpan();
  return GetCellRef(col, row, colSpan, rowSpan, aRange.Col1Abs(), aRange.Row1Abs(), aRange.Col2Abs(),
                    aRange.Row2Abs());
}

void TExportCellAddress::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TExportCellAddress*>(aDest);
  if (dest == nullptr) {
    TPersistent::AssignTo(aDest);
    return;
  }
  dest->theRow = theRow;
  dest->theCol = theCol;
}
