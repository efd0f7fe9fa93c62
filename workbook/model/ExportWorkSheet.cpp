#include "workbook/model/ExportWorkSheet.h"

#include <algorithm>
#include <cmath>

#include "workbook/model/ExportCell.h"
#include "workbook/model/WbExport.h"
#include "workbook/model/WbExportLNG.h"

void WbInvalidParameters(const char16_t* aWhere) {
  throw EWbExportException(std::u16string(aWhere) + u": invalid parameters");
}

namespace {

TExportGroupLevel ClampGroupLevel(int aValue) { return static_cast<TExportGroupLevel>(std::clamp(aValue, 0, 7)); }

void CheckRowIndex(int32_t aIndex, const char16_t* aWhere) {
  if (aIndex < 0 || aIndex >= kWbMaxRows) WbInvalidParameters(aWhere);
}

void CheckColIndex(int32_t aIndex, const char16_t* aWhere) {
  if (aIndex < 0 || aIndex >= kWbMaxCols) WbInvalidParameters(aWhere);
}

// The width a column takes in the measures: its entry when set, else the default.
double ColWidthOf(const TDoubleList& aColWidths, int32_t aCol, double aDefault) {
  if (aCol < aColWidths.Count() && aColWidths[aCol] >= 0) return aColWidths[aCol];
  return aDefault;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Lists

TExportWorkSheets::TExportWorkSheets(TWbExport* aExportObject) : TOwnedList(aExportObject), fExportObject(aExportObject) {}

TExportWorkSheet* TExportWorkSheets::GetWS(int32_t aIndex) const { return static_cast<TExportWorkSheet*>(GetI(aIndex)); }

TExportWorkSheet* TExportWorkSheets::Find(std::u16string_view aTitle) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (GetWS(i)->Title() == aTitle) return GetWS(i);
  return nullptr;
}

TExportCells::TExportCells(TExportRow* aExportRow) : TOwnedList(aExportRow) {}

TExportCell* TExportCells::GetC(int32_t aIndex) const { return static_cast<TExportCell*>(GetI(aIndex)); }

TWbArena* TExportCells::Arena() const {
  const TExportWorkSheet* sheet = ExportRow()->WorkSheet();
  TWbExport* book = sheet ? sheet->ExportObject() : nullptr;
  return book ? &book->Arena() : nullptr;
}

TExportRows::TExportRows(TExportWorkSheet* aWorkSheet) : TOwnedList(aWorkSheet) {}

TExportWorkSheet* TExportRows::WorkSheet() const { return static_cast<TExportWorkSheet*>(OwnerObject()); }

TWbArena* TExportRows::Arena() const {
  const TExportWorkSheet* sheet = WorkSheet();
  TWbExport* book = sheet ? sheet->ExportObject() : nullptr;
  return book ? &book->Arena() : nullptr;
}

TExportRow* TExportRows::GetI(int32_t aIndex) const { return static_cast<TExportRow*>(TOwnedList::GetI(aIndex)); }

TExportRow* TExportRows::GetER(int32_t aIndex) {
  CheckRowIndex(aIndex, u"TExportRows.GetER");
  while (Count() <= aIndex) WorkSheet()->AddRow();
  return GetI(aIndex);
}

void TExportRows::GroupRows(int32_t aTopRow, int32_t aBottomRow, bool aHideRows) {
  for (int32_t i = aTopRow; i <= aBottomRow; ++i) {
    TExportRow* row = GetER(i);
    row->IncGroupLevel(1);
    if (aHideRows) row->SetHidden(true);
  }
}

void TExportRows::UnGroupRows(int32_t aTopRow, int32_t aBottomRow, bool aShowRows) {
  for (int32_t i = aTopRow; i <= aBottomRow; ++i) {
    TExportRow* row = GetER(i);
    row->IncGroupLevel(-1);
    if (aShowRows) row->SetHidden(false);
  }
}

void TExportRows::Assign(const TOwnedList& aFromList) {
  if (&aFromList == this) return;
  TOwnedList::Assign(aFromList);
  if (const auto* rows = dynamic_cast<const TExportRows*>(&aFromList)) fDefaultHeight = rows->fDefaultHeight;
}

TExportCols::TExportCols(TExportWorkSheet* aWorkSheet) : TOwnedList(aWorkSheet) {}

TExportWorkSheet* TExportCols::WorkSheet() const { return static_cast<TExportWorkSheet*>(OwnerObject()); }

TExportCol* TExportCols::GetI(int32_t aIndex) const { return static_cast<TExportCol*>(TOwnedList::GetI(aIndex)); }

TExportCol* TExportCols::GetEC(int32_t aIndex) {
  CheckColIndex(aIndex, u"TExportCols.GetEC");
  while (Count() <= aIndex) TOwnedListObject::CreateAdd<TExportCol>(this);
  return GetI(aIndex);
}

void TExportCols::GroupCols(int32_t aLeftCol, int32_t aRightCol, bool aHideCols) {
  for (int32_t i = aLeftCol; i <= aRightCol; ++i) {
    TExportCol* col = GetEC(i);
    col->IncGroupLevel(1);
    if (aHideCols) col->SetHidden(true);
  }
}

void TExportCols::UnGroupCols(int32_t aLeftCol, int32_t aRightCol, bool aShowCols) {
  for (int32_t i = aLeftCol; i <= aRightCol; ++i) {
    TExportCol* col = GetEC(i);
    col->IncGroupLevel(-1);
    if (aShowCols) col->SetHidden(false);
  }
}

void TExportCols::InsertWithCells(int32_t aColIndex) {
  CheckColIndex(aColIndex, u"TExportCols.InsertWithCells");
  if (aColIndex < Count()) TOwnedListObject::CreateInsert<TExportCol>(this, aColIndex);
  TExportRows& rows = WorkSheet()->Rows();
  for (int32_t r = 0; r < rows.Count(); ++r) {
    TExportCells& cells = rows.GetI(r)->Cells();
    if (aColIndex < cells.Count()) TOwnedListObject::CreateInsert<TExportCellEmpty>(&cells, aColIndex);
  }
}

void TExportCols::DeleteWithCells(int32_t aColIndex) {
  if (aColIndex < 0) return;
  if (aColIndex < Count()) Delete(aColIndex);
  TExportRows& rows = WorkSheet()->Rows();
  for (int32_t r = 0; r < rows.Count(); ++r) {
    TExportCells& cells = rows.GetI(r)->Cells();
    if (aColIndex < cells.Count()) cells.Delete(aColIndex);
  }
}

void TExportCols::AssignWithCells(int32_t aSourceCol, int32_t aDestinationCol) {
  if (aSourceCol == aDestinationCol) return;
  CheckColIndex(aSourceCol, u"TExportCols.AssignWithCells");
  CheckColIndex(aDestinationCol, u"TExportCols.AssignWithCells");
  if (aSourceCol < Count() || aDestinationCol < Count()) GetEC(aDestinationCol)->Assign(GetEC(aSourceCol));
  TExportRows& rows = WorkSheet()->Rows();
  for (int32_t r = 0; r < rows.Count(); ++r) {
    TExportRow* row = rows.GetI(r);
    TExportCell* source = nullptr;
    TExportCell* destination = nullptr;
    const bool hasSource = row->FindCell(aSourceCol, source);
    const bool hasDestination = row->FindCell(aDestinationCol, destination);
    if (hasSource) {
      destination = row->FindCreateCell(aDestinationCol, source->ClassType(), true);
      destination->FullAssign(*source);
    } else if (hasDestination) {
      row->Cells().Delete(aDestinationCol);
      TOwnedListObject::CreateInsert<TExportCellEmpty>(&row->Cells(), aDestinationCol);
    }
  }
}

void TExportCols::Assign(const TOwnedList& aFromList) {
  if (&aFromList == this) return;
  TOwnedList::Assign(aFromList);
  if (const auto* cols = dynamic_cast<const TExportCols*>(&aFromList)) fDefaultWidth = cols->fDefaultWidth;
}

// ---------------------------------------------------------------------------------------
// TExportWorkSheet

TExportWorkSheet::TExportWorkSheet() = default;

TExportWorkSheet::~TExportWorkSheet() {
  fRows.reset();
  fCols.reset();
  fHeader.reset();
  fFooter.reset();
  fPageSettings.reset();
  fWindowSettings.reset();
  fStyle.reset();
}

TWbExport* TExportWorkSheet::ExportObject() const {
  const auto* sheets = OwnerListAs<TExportWorkSheets>(OwnerList());
  return sheets ? sheets->ExportObject() : nullptr;
}

void TExportWorkSheet::DoCreate() {
  TOwnedListObject::DoCreate();
  fNewCellFont.SetName(u"").SetSize(-1);
  NewCellDateFormat = WbExportDateFormat;
  NewCellTimeFormat = WbExportTimeFormat;
  TWbExport* book = ExportObject();
  fStyle = std::make_unique<TExportCellStyle>(book);
  fStyle->SetFontName(book->DefaultFontName()).SetFontSize(10);
  SetTitle(WbExportLngWorksheet + u" " + IntToStr(IndexInList() + 1));
  fRows = std::make_unique<TExportRows>(this);
  fCols = std::make_unique<TExportCols>(this);
  fHeader = std::make_unique<TExportHeaders>(*this);
  fFooter = std::make_unique<TExportHeaders>(*this);
  fPageSettings = std::make_unique<TExportPageSettings>(this);
  fWindowSettings = std::make_unique<TExportWindowSettings>(this);
}

void TExportWorkSheet::SetTitle(std::u16string_view aTitle) {
  fTitle.assign(aTitle);
  for (char16_t& c : fTitle)
    if (std::u16string_view(u"\\/:*?\"[]").find(c) != std::u16string_view::npos) c = u'-';
}

void TExportWorkSheet::AssignTo(TPersistent* aDest) const {
  TOwnedListObject::AssignTo(aDest);
  auto* dest = dynamic_cast<TExportWorkSheet*>(aDest);
  if (dest == nullptr || dest == this) return;
  dest->fTitle = fTitle;
  dest->fCodeName = fCodeName;
  dest->fRows->Assign(*fRows);
  dest->fCols->Assign(*fCols);
  dest->fStyle->Assign(*fStyle);
  dest->fExcelNumberFormat = fExcelNumberFormat;
  dest->fVisibility = fVisibility;
}

TExportRow* TExportWorkSheet::AddRow(int32_t aPosition) {
  if (fRows->Count() >= kWbMaxRows || aPosition >= kWbMaxRows) WbInvalidParameters(u"TExportWorkSheet.AddRow");
  if (fRows->Count() > 0) {
    TExportCells& cells = fRows->GetI(fRows->Count() - 1)->Cells();
    for (int32_t i = 0; i < cells.Count(); ++i) cells.GetC(i)->Style().StoreFontAndBorders();
  }
  if (aPosition < 0) return TOwnedListObject::CreateAdd<TExportRow>(fRows.get());
  return TOwnedListObject::CreateInsert<TExportRow>(fRows.get(), aPosition);
}

TExportRow* TExportWorkSheet::AddRows(int32_t aRowCount) {
  if (aRowCount < 0 || static_cast<int64_t>(fRows->Count()) + aRowCount > kWbMaxRows)
    WbInvalidParameters(u"TExportWorkSheet.AddRows");
  TExportRow* row = nullptr;
  for (int32_t i = 0; i < aRowCount; ++i) row = AddRow();
  return row;
}

bool TExportWorkSheet::FindRow(int32_t aRowIndex, TExportRow*& aRow) const {
  aRow = aRowIndex >= 0 && aRowIndex < fRows->Count() ? fRows->GetI(aRowIndex) : nullptr;
  return aRow != nullptr;
}

bool TExportWorkSheet::FindCol(int32_t aColIndex, TExportCol*& aCol) const {
  aCol = aColIndex >= 0 && aColIndex < fCols->Count() ? fCols->GetI(aColIndex) : nullptr;
  return aCol != nullptr;
}

bool TExportWorkSheet::FindCell(int32_t aColIndex, int32_t aRowIndex, TExportCell*& aCell) const {
  TExportRow* row = nullptr;
  aCell = nullptr;
  return FindRow(aRowIndex, row) && row->FindCell(aColIndex, aCell);
}

bool TExportWorkSheet::FindCell(std::u16string_view aCellColRow, TExportCell*& aCell) const {
  int32_t col = -1;
  int32_t row = -1;
  aCell = nullptr;
  return ParseCellRef(aCellColRow, col, row) && FindCell(col, row, aCell);
}

TExportRow* TExportWorkSheet::FindCreateRow(int32_t aRowIndex) {
  CheckRowIndex(aRowIndex, u"TExportWorkSheet.FindCreateRow");
  return fRows->GetER(aRowIndex);
}

TExportCol* TExportWorkSheet::FindCreateCol(int32_t aColIndex) {
  CheckColIndex(aColIndex, u"TExportWorkSheet.FindCreateCol");
  return fCols->GetEC(aColIndex);
}

TExportCell* TExportWorkSheet::FindCreateCell(int32_t aColIndex, int32_t aRowIndex, TOwnedListObjectClass aCellClass,
                                              bool aTransform) {
  CheckColIndex(aColIndex, u"TExportWorkSheet.FindCreateCell");
  CheckRowIndex(aRowIndex, u"TExportWorkSheet.FindCreateCell");
  return fRows->GetER(aRowIndex)->FindCreateCell(aColIndex, aCellClass, aTransform);
}

TExportCell* TExportWorkSheet::FindCreateCell(std::u16string_view aCellColRow, TOwnedListObjectClass aCellClass,
                                              bool aTransform) {
  int32_t col = -1;
  int32_t row = -1;
  if (!ParseCellRef(aCellColRow, col, row) || col < 0 || row < 0) return nullptr;
  return FindCreateCell(col, row, aCellClass, aTransform);
}

std::u16string TExportWorkSheet::GetCellSqlText(int32_t aColIndex, int32_t aRowIndex) const {
  TExportCell* cell = nullptr;
  return FindCell(aColIndex, aRowIndex, cell) ? cell->GetSqlText() : std::u16string();
}

void TExportWorkSheet::DeleteEmptyRowsFromEnd() {
  while (fRows->Count() > 0 && fRows->GetI(fRows->Count() - 1)->Cells().Count() == 0) fRows->Delete(fRows->Count() - 1);
}

void TExportWorkSheet::DeleteEmptyCellsAndRowsFromEnd() {
  for (int32_t i = 0; i < fRows->Count(); ++i) fRows->GetI(i)->DeleteEmptyCellsFromEnd();
  DeleteEmptyRowsFromEnd();
}

int32_t TExportWorkSheet::GetRealColCount(bool aConsiderWholeDocument) const {
  int32_t result = 0;
  for (int32_t i = 0; i < fRows->Count(); ++i) {
    const TExportCells& cells = fRows->GetI(i)->Cells();
    int32_t count = cells.Count();
    if (aConsiderWholeDocument && count > 0) count = count - 1 + cells.GetC(count - 1)->ColSpan();
    result = std::max(result, count);
  }
  if (aConsiderWholeDocument) {
    const TExportRange& repeated = fPageSettings->ColsToRepeat;
    if (repeated.Col() >= 0) result = std::max(result, repeated.RightCol() + 1);
    result = std::max(result, fCols->Count());
  }
  return result;
}

int32_t TExportWorkSheet::GetRealRowCount(bool aConsiderWholeDocument) const {
  int32_t result = fRows->Count();
  if (!aConsiderWholeDocument || result == 0) return result;
  const TExportRange& repeated = fPageSettings->RowsToRepeat;
  if (repeated.Row() >= 0) result = std::max(result, repeated.BottomRow() + 1);
  for (int32_t r = std::max(0, fRows->Count() - 10); r < fRows->Count(); ++r) {
    const TExportCells& cells = fRows->GetI(r)->Cells();
    for (int32_t c = 0; c < cells.Count(); ++c) result = std::max(result, r + cells.GetC(c)->RowSpan());
  }
  return result;
}

void TExportWorkSheet::CalculateColWidthsRowHeights(TWbCustomExporter& aExporter, TDoubleList& aColWidths,
                                                    TDoubleList& aRowHeights, int32_t aOnlyRow) {
  const double defaultWidth = aExporter.SheetDefaultColWidth(*this);
  if (aOnlyRow == -1) {
    aColWidths.Clear();
    std::vector<double> measured;
    for (int32_t i = 0; i < fCols->Count(); ++i) {
      measured.push_back(-1);
      const double width = fCols->GetI(i)->Width();
      aColWidths.Add(width >= 0 ? width : defaultWidth);
    }
    for (int32_t r = 0; r < fRows->Count(); ++r) {
      const TExportCells& cells = fRows->GetI(r)->Cells();
      for (int32_t c = 0; c < cells.Count();) {
        while (aColWidths.Count() <= c) {
          aColWidths.Add(-1);
          measured.push_back(-1);
        }
        const TExportCell* cell = cells.GetC(c);
        if (cell->CalculateColWidth()) measured[static_cast<size_t>(c)] = std::max(measured[static_cast<size_t>(c)], cell->GetCellWidth(aExporter));
        c += cell->ColSpan();
      }
    }
    for (size_t i = 0; i < measured.size(); ++i)
      if (measured[i] >= 0) aColWidths.SetItem(static_cast<int32_t>(i), measured[i]);
    aRowHeights.Clear();
  }
  const int32_t first = aOnlyRow == -1 ? 0 : aOnlyRow;
  const int32_t last = aOnlyRow == -1 ? fRows->Count() - 1 : std::min(aOnlyRow, fRows->Count() - 1);
  // Both depend on the sheet alone, which measuring does not change.
  const double emptyRowHeight = aExporter.SheetDefaultRowHeight(*this, true);
  const double rowHeight = aExporter.SheetDefaultRowHeight(*this, false);
  for (int32_t r = first; r <= last; ++r) {
    const TExportRow* row = fRows->GetI(r);
    double height = row->Height();
    if (height < 0) {
      double h = 0;
      const TExportCells& cells = row->Cells();
      for (int32_t c = 0; c < cells.Count();) {
        const TExportCell* cell = cells.GetC(c);
        const int32_t span = cell->ColSpan();
        double width = 0;
        for (int32_t j = c; j < c + span; ++j) width += ColWidthOf(aColWidths, j, defaultWidth);
        h = std::max(h, cell->GetCellHeight(aExporter, width));
        c += span;
      }
      height = std::max(h, cells.Count() == 0 ? emptyRowHeight : rowHeight);
    }
    if (aOnlyRow >= 0 && aRowHeights.Count() > aOnlyRow) aRowHeights.SetItem(aOnlyRow, height);
    else aRowHeights.Add(height);
  }
}

void TExportWorkSheet::CellToPosition(TWbCustomExporter& aExporter, const TDoubleList& aColWidths,
                                      const TDoubleList& aRowHeights, int32_t inCol, double inColOffset, int32_t inRow,
                                      double inRowOffset, int32_t inAnchorCol, int32_t inAnchorRow,
                                      int32_t& outColOffset, int32_t& outRowOffset) const {
  const double defaultWidth = aExporter.SheetDefaultColWidth(*this);
  const double defaultHeight = aExporter.SheetDefaultRowHeight(*this, false);
  double x = inColOffset;
  for (int32_t c = inAnchorCol; c < inCol; ++c) x += ColWidthOf(aColWidths, c, defaultWidth);
  double y = inRowOffset;
  for (int32_t r = inAnchorRow; r < inRow; ++r) y += ColWidthOf(aRowHeights, r, defaultHeight);
  outColOffset = static_cast<int32_t>(std::trunc(x));
  outRowOffset = static_cast<int32_t>(std::trunc(y));
}

void TExportWorkSheet::PositionToCell(TWbCustomExporter& aExporter, const TDoubleList& aColWidths,
                                      const TDoubleList& aRowHeights, int32_t inCol, double inColOffset, int32_t inRow,
                                      double inRowOffset, int32_t& outCol, int32_t& outColOffset, int32_t& outRow,
                                      int32_t& outRowOffset) const {
  const double defaultWidth = aExporter.SheetDefaultColWidth(*this);
  const double defaultHeight = aExporter.SheetDefaultRowHeight(*this, false);
  outCol = inCol;
  double x = inColOffset;
  for (double w = ColWidthOf(aColWidths, outCol, defaultWidth); w > 0 && x >= w;
       w = ColWidthOf(aColWidths, outCol, defaultWidth)) {
    x -= w;
    ++outCol;
  }
  outRow = inRow;
  double y = inRowOffset;
  auto heightOf = [&](int32_t aRow) { return aRow < aRowHeights.Count() ? aRowHeights[aRow] : defaultHeight; };
  for (double h = heightOf(outRow); h > 0 && y >= h; h = heightOf(outRow)) {
    y -= h;
    ++outRow;
  }
  outColOffset = static_cast<int32_t>(std::trunc(x));
  outRowOffset = static_cast<int32_t>(std::trunc(y));
}

void TExportWorkSheet::PositionToCell(TWbCustomExporter& aExporter, int32_t inCol, double inColOffset, int32_t inRow,
                                      double inRowOffset, int32_t& outCol, int32_t& outColOffset, int32_t& outRow,
                                      int32_t& outRowOffset) {
  TDoubleList widths;
  TDoubleList heights;
  CalculateColWidthsRowHeights(aExporter, widths, heights, -1);
  PositionToCell(aExporter, widths, heights, inCol, inColOffset, inRow, inRowOffset, outCol, outColOffset, outRow,
                 outRowOffset);
}

void TExportWorkSheet::SetSaveOnTheFlyRows(int32_t aValue) {
  if (aValue < 0 || aValue > kWbMaxRows) WbInvalidParameters(u"TExportWorkSheet.SetSaveOnTheFlyRows");
  while (fRows->Count() < aValue) AddRow();
  while (fRows->Count() > aValue) fRows->Delete(fRows->Count() - 1);
}

void TExportWorkSheet::SaveOnTheFly(TWbCustomExporter& aExporter, int32_t aRowIndex, TDoubleList* aColWidths,
                                    TDoubleList* aRowHeights) {
  TWbExport* book = ExportObject();
  if (book == nullptr || !book->SaveOnTheFly()) return;
  if (fSaveOnTheFlyOnAddRow && aRowIndex >= 0 && aRowIndex < fRows->Count()) {
    fSaveOnTheFlyOnAddRow(book, this, fRows->GetI(aRowIndex));
  } else if (fSaveOnTheFlyOnAddRow2 && aRowIndex == fRows->Count()) {
    fSaveOnTheFlyOnAddRow2(book, &aExporter, this, aRowIndex);
  } else {
    return;
  }
  for (int32_t r = std::min(aRowIndex, fRows->Count()) - 1; r >= 0; --r) {
    TExportCells& cells = fRows->GetI(r)->Cells();
    if (cells.Count() == 0) break;
    while (cells.Count() > 0 && cells.GetC(cells.Count() - 1)->IsDisposable()) cells.Delete(cells.Count() - 1);
  }
  if (aColWidths && aRowHeights) CalculateColWidthsRowHeights(aExporter, *aColWidths, *aRowHeights, aRowIndex);
}

// ---------------------------------------------------------------------------------------
// TExportRow

TExportRow::TExportRow() = default;

TExportRow::~TExportRow() {
  fCells.Clear();
  fStyle.reset();
}

TExportWorkSheet* TExportRow::WorkSheet() const {
  const auto* rows = OwnerListAs<TExportRows>(OwnerList());
  return rows ? rows->WorkSheet() : nullptr;
}

void TExportRow::DoCreate() {
  TOwnedListObject::DoCreate();
  const TExportRows* rows = OwnerListAs<TExportRows>(OwnerList());
  if (rows == nullptr) return;
  if (const TExportWorkSheet* sheet = rows->WorkSheet()) fExcelNumberFormat.Set(sheet->ExcelNumberFormat());
  // The rows of a sheet mostly hold as many cells as the one before.
  if (const int32_t index = IndexInList(); index > 0 && index <= rows->Count())
    fCells.SetCapacity(rows->GetI(index - 1)->Cells().Count());
}

TExportCell* TExportRow::AddCellCustom(TOwnedListObjectClass aCellClass) {
  if (fCells.Count() >= kWbMaxCols) WbInvalidParameters(u"TExportRow.AddCellCustom");
  return static_cast<TExportCell*>(TOwnedListObject::CreateAdd(aCellClass, &fCells));
}

TExportCellString* TExportRow::AddCellString(const std::u16string& aText) {
  auto* cell = static_cast<TExportCellString*>(AddCellCustom(ClassOf<TExportCellString>()));
  cell->SetText(aText);
  return cell;
}

TExportCellNumber* TExportRow::AddCellNumber(double aValue, int aDecimalPlaces) {
  auto* cell = static_cast<TExportCellNumber*>(AddCellCustom(ClassOf<TExportCellNumber>()));
  cell->SetValue(aValue);
  cell->SetDecimalPlaces(aDecimalPlaces);
  return cell;
}

TExportCellEmpty* TExportRow::AddCellEmpty() {
  return static_cast<TExportCellEmpty*>(AddCellCustom(ClassOf<TExportCellEmpty>()));
}

TExportCellEmpty* TExportRow::AddCellsEmpty(int32_t aCellCount) {
  if (aCellCount < 0 || static_cast<int64_t>(fCells.Count()) + aCellCount > kWbMaxCols)
    WbInvalidParameters(u"TExportRow.AddCellsEmpty");
  TExportCellEmpty* cell = nullptr;
  for (int32_t i = 0; i < aCellCount; ++i) cell = AddCellEmpty();
  return cell;
}

bool TExportRow::FindCell(int32_t aColIndex, TExportCell*& aCell) const {
  aCell = aColIndex >= 0 && aColIndex < fCells.Count() ? fCells.GetC(aColIndex) : nullptr;
  return aCell != nullptr;
}

TExportCell* TExportRow::FindCreateCell(int32_t aColIndex, TOwnedListObjectClass aCellClass, bool aTransform) {
  CheckColIndex(aColIndex, u"TExportRow.FindCreateCell");
  while (fCells.Count() < aColIndex) AddCellEmpty();
  if (fCells.Count() == aColIndex) return AddCellCustom(aCellClass);
  TExportCell* cell = fCells.GetC(aColIndex);
  return aTransform ? cell->Transform(aCellClass) : cell;
}

std::u16string TExportRow::GetCellSqlText(int32_t aColIndex) const {
  TExportCell* cell = nullptr;
  return FindCell(aColIndex, cell) ? cell->GetSqlText() : std::u16string();
}

void TExportRow::DeleteEmptyCellsFromEnd() {
  while (fCells.Count() > 0) {
    TExportCell* cell = fCells.GetC(fCells.Count() - 1);
    const auto* text = dynamic_cast<const TExportCellString*>(cell);
    const bool unused = (text && !text->TextAssigned() && !text->FormulaAssigned()) || !cell->ValueAssigned() ||
                        cell->CellType() == TExportCellType::ectEmpty;
    if (!unused) {
      if (cell->ColSpan() > 1) cell->SetColSpan(cell->ColSpan());
      return;
    }
    fCells.Delete(fCells.Count() - 1);
  }
}

TExportRow& TExportRow::SetHeight(double aHeight) {
  fHeight = aHeight;
  if (aHeight >= 0) fCalculateRowHeight = TExportCalculateRowHeight::erhSingleLine;
  return *this;
}

TExportRow& TExportRow::SetCalculateRowHeight(TExportCalculateRowHeight aMode) {
  fCalculateRowHeight = aMode;
  if (aMode == TExportCalculateRowHeight::erhForceAuto) fHeight = -1;
  return *this;
}

TExportRow& TExportRow::SetGroupLevel(int aValue) {
  fGroupLevel = ClampGroupLevel(aValue);
  return *this;
}

TExportCellStyle& TExportRow::Style() {
  if (!fStyle) {
    TExportWorkSheet* sheet = WorkSheet();
    if (sheet == nullptr) WbInvalidParameters(u"TExportRow.Style");
    fStyle = std::make_unique<TExportCellStyle>(sheet->ExportObject());
    fStyle->Assign(sheet->Style());
  }
  return *fStyle;
}

const TExportCellStyle& TExportRow::EffectiveStyle() const {
  if (fStyle) return *fStyle;
  return WorkSheet()->Style();
}

void TExportRow::AssignTo(TPersistent* aDest) const {
  TOwnedListObject::AssignTo(aDest);
  auto* dest = dynamic_cast<TExportRow*>(aDest);
  if (dest == nullptr || dest == this) return;
  dest->fCells.Assign(fCells);
  dest->fHeight = fHeight;
  dest->fHidden = fHidden;
  dest->fCalculateRowHeight = fCalculateRowHeight;
  dest->fPageBreakBefore = fPageBreakBefore;
  dest->fGroupLevel = fGroupLevel;
  if (fStyle) dest->Style().Assign(*fStyle);
  else dest->fStyle.reset();
}

// ---------------------------------------------------------------------------------------
// TExportCol

TExportWorkSheet* TExportCol::WorkSheet() const {
  const auto* cols = OwnerListAs<TExportCols>(OwnerList());
  return cols ? cols->WorkSheet() : nullptr;
}

void TExportCol::DoCreate() {
  TOwnedListObject::DoCreate();
  fWidth = -1;
  if (const TExportWorkSheet* sheet = WorkSheet()) fExcelNumberFormat.Set(sheet->ExcelNumberFormat());
}

TExportCol& TExportCol::SetGroupLevel(int aValue) {
  fGroupLevel = ClampGroupLevel(aValue);
  return *this;
}

TExportCellStyle& TExportCol::Style() {
  if (!fStyle) {
    TExportWorkSheet* sheet = WorkSheet();
    if (sheet == nullptr) WbInvalidParameters(u"TExportCol.Style");
    fStyle = std::make_unique<TExportCellStyle>(sheet->ExportObject());
    fStyle->Assign(sheet->Style());
  }
  return *fStyle;
}

void TExportCol::AssignTo(TPersistent* aDest) const {
  TOwnedListObject::AssignTo(aDest);
  auto* dest = dynamic_cast<TExportCol*>(aDest);
  if (dest == nullptr || dest == this) return;
  dest->fWidth = fWidth;
  dest->fHidden = fHidden;
  dest->fPageBreakBefore = fPageBreakBefore;
  dest->fGroupLevel = fGroupLevel;
  dest->fExcelNumberFormat = fExcelNumberFormat;
  if (fStyle) dest->Style().Assign(*fStyle);
  else dest->fStyle.reset();
}
