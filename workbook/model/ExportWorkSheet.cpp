/*
 * Holds the behaviour of a worksheet and of the rows and columns it owns, up to the measures used
 * to place things on it. A sheet owns a list of rows and a list of columns, each row owns its
 * cells, and the position in a list is the zero-based row or column index. Asking for an index
 * past the end through the create methods fills the gap, while the find methods leave the lists
 * alone. Formatting and validation that cover ranges are kept in two lists on the sheet, not in
 * the cells. Rows and columns that go in or out before the end make the owning book adjust its
 * formulas, if it is set to do so. Widths are worked out before heights, because the height of a
 * cell depends on the width it gets.
 */
#include "workbook/model/ExportWorkSheet.h"

#include <algorithm>
#include <cmath>

#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportCellBoolean.h"
#include "workbook/model/ExportCellDateTime.h"
#include "workbook/model/ExportCellNumberKinds.h"
#include "workbook/model/ExportChart.h"
#include "workbook/model/ExportConditionalFormatting.h"
#include "workbook/model/ExportDataValidation.h"
#include "workbook/model/ExportNamedCells.h"
#include "workbook/model/WbExport.h"
#include "workbook/model/WbExportLNG.h"

// Does not return: it throws, so the checks that call it need no exit path of their own. The
// caller passes its own name, which starts the message.
void WbInvalidParameters(const char16_t* aWhere) {
  throw EWbExportException(std::u16string(aWhere) + u": invalid parameters");
}

namespace {

// Keeps outline levels within 0 to 7: a request for 9 is stored as 7 and one for -1 as 0, without
// an error.
TExportGroupLevel ClampGroupLevel(int aValue) { return static_cast<TExportGroupLevel>(std::clamp(aValue, 0, 7)); }

// Indexes count from zero, so kWbMaxRows itself is already refused and the last valid row is
// kWbMaxRows - 1.
void CheckRowIndex(int32_t aIndex, const char16_t* aWhere) {
  if (aIndex < 0 || aIndex >= kWbMaxRows) WbInvalidParameters(aWhere);
}

void CheckColIndex(int32_t aIndex, const char16_t* aWhere) {
  if (aIndex < 0 || aIndex >= kWbMaxCols) WbInvalidParameters(aWhere);
}

// The width a column takes in the measures: its entry when set, else the default.
double ColWidthOf(const TDoubleList& aColWidths, int32_t aCol, double aDefault) {
  // A width of 0 is a real entry and is kept. A negative entry is treated like a missing one,
  // which is why the measuring code can store -1 for columns it knows nothing about.
  if (aCol < aColWidths.Count() && aColWidths[aCol] >= 0) return aColWidths[aCol];
  return aDefault;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Lists

TExportWorkSheets::TExportWorkSheets(TWbExport* aExportObject) : TOwnedList(aExportObject), theExportObject(aExportObject) {}

TExportWorkSheet* TExportWorkSheets::GetWS(int32_t aIndex) const { return static_cast<TExportWorkSheet*>(GetI(aIndex)); }

// Compares exactly, case included, and returns the first match. SetTitle swaps some characters, so
// a sheet titled with "a/b" is stored as "a-b" and is found only under the latter.
TExportWorkSheet* TExportWorkSheets::Find(std::u16string_view aTitle) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (GetWS(i)->Title() == aTitle) return GetWS(i);
  return nullptr;
}

TExportCells::TExportCells(TExportRow* aExportRow) : TOwnedList(aExportRow) {}

TExportCell* TExportCells::GetC(int32_t aIndex) const { return static_cast<TExportCell*>(GetI(aIndex)); }

// Gives null when the row is not in a sheet or the sheet is not in a book, so callers have to cope
// with having no arena.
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

// Hides the base method to give the row type. The cast is unchecked and relies on the list holding
// nothing but TExportRow objects.
TExportRow* TExportRows::GetI(int32_t aIndex) const { return static_cast<TExportRow*>(TOwnedList::GetI(aIndex)); }

// Fills the list up to the index through AddRow. With 2 rows present, asking for index 5 adds rows
// 2, 3, 4 and 5 and returns the last. The range check comes first, so a bad index adds nothing.
TExportRow* TExportRows::GetER(int32_t aIndex) {
  CheckRowIndex(aIndex, u"TExportRows.GetER");
  while (Count() <= aIndex) WorkSheet()->AddRow();
  return GetI(aIndex);
}

// Both ends are included, and rows that do not exist yet are created on the way. Grouping a range
// again raises its level by one more. A range whose top lies below its bottom changes nothing.
void TExportRows::GroupRows(int32_t aTopRow, int32_t aBottomRow, bool aHideRows) {
  for (int32_t i = aTopRow; i <= aBottomRow; ++i) {
    TExportRow* row = GetER(i);
    row->IncGroupLevel(1);
    if (aHideRows) row->SetHidden(true);
  }
}

// Lowers the level by one step, so rows grouped twice stay grouped once. Like GroupRows it goes
// through GetER and creates rows that are missing. Hidden rows stay hidden unless aShowRows is
// set.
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
  // The default height belongs to a rows list only, so it is taken over just when the source is
  // one. Any other list passes on its items alone.
  if (const auto* rows = dynamic_cast<const TExportRows*>(&aFromList)) theDefaultHeight = rows->theDefaultHeight;
}

TExportCols::TExportCols(TExportWorkSheet* aWorkSheet) : TOwnedList(aWorkSheet) {}

TExportWorkSheet* TExportCols::WorkSheet() const { return static_cast<TExportWorkSheet*>(OwnerObject()); }

TExportCol* TExportCols::GetI(int32_t aIndex) const { return static_cast<TExportCol*>(TOwnedList::GetI(aIndex)); }

// Works like GetER for rows, but adds plain column entries straight to the list, since a new
// column needs no work on the one before it.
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

namespace {

// The whole column's shift after a column went in or out; the cells that made room or went
// away do not shift their own rows on top of it.
class TColumnShift {
public:
  // Scope guard for one column change. It switches the book's automatic formula adjustment off
  // while the cells of the single rows move, and the destructor then makes one call for the whole
  // column. With the flag left on, the moves inside the rows could each adjust formulas as well.
  TColumnShift(TExportWorkSheet* aSheet, int32_t aColIndex, int32_t aInc)
      : theSheet(aSheet), theBook(aSheet ? aSheet->ExportObject() : nullptr), theColIndex(aColIndex), theInc(aInc) {
    // Remembers whether the adjustment was on. It stays false without a book or when the user had
    // it off, and the destructor then neither touches the book nor turns on a setting that was off
    // before.
    theAdjust = theBook && theBook->AutoAdjustFormulas();
    if (theAdjust) theBook->SetAutoAdjustFormulas(false);
  }
  // Runs when the inserting or deleting method is left, also by an exception, so the flag is
  // restored on each path. By then the cells have moved.
  ~TColumnShift() {
    if (!theAdjust) return;
    theBook->SetAutoAdjustFormulas(true);
    theBook->AdjustFormulas(theSheet, theColIndex, theInc, 0, 0, false);
  }
  // A copy would run the destructor's adjustment a second time and shift the formulas twice.
  TColumnShift(const TColumnShift&) = delete;
  TColumnShift& operator=(const TColumnShift&) = delete;

private:
  TExportWorkSheet* theSheet;
  TWbExport* theBook;
  int32_t theColIndex;
  int32_t theInc;
  bool theAdjust = false;
};

}  // namespace

void TExportCols::InsertWithCells(int32_t aColIndex) {
  CheckColIndex(aColIndex, u"TExportCols.InsertWithCells");
  // Has to be a named local that lives to the end of the method. A temporary would end at once and
  // adjust the formulas before any cell has moved.
  const TColumnShift shift(WorkSheet(), aColIndex, 1);
  // An index at or past the end of the column list has no entries to push right, so no entry is
  // made.
  if (aColIndex < Count()) TOwnedListObject::CreateInsert<TExportCol>(this, aColIndex);
  TExportRows& rows = WorkSheet()->Rows();
  for (int32_t r = 0; r < rows.Count(); ++r) {
    TExportCells& cells = rows.GetI(r)->Cells();
    // Only rows that reach the column need a gap. Inserting at 1 moves cells 1 and 2 of a
    // three-cell row to 2 and 3, while a row with a single cell stays as it is.
    if (aColIndex < cells.Count()) TOwnedListObject::CreateInsert<TExportCellEmpty>(&cells, aColIndex);
  }
}

void TExportCols::DeleteWithCells(int32_t aColIndex) {
  // A negative index is ignored here, where InsertWithCells throws. An index beyond the existing
  // columns and cells removes nothing, but the formulas are still adjusted when that is switched
  // on.
  if (aColIndex < 0) return;
  const TColumnShift shift(WorkSheet(), aColIndex, -1);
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
  // Column entries are touched only if at least one of the two exists. When neither does, both
  // columns are on defaults already and creating entries would only lengthen the list.
  if (aSourceCol < Count() || aDestinationCol < Count()) GetEC(aDestinationCol)->Assign(GetEC(aSourceCol));
  TExportRows& rows = WorkSheet()->Rows();
  for (int32_t r = 0; r < rows.Count(); ++r) {
    TExportRow* row = rows.GetI(r);
    TExportCell* source = nullptr;
    TExportCell* destination = nullptr;
    const bool hasSource = row->FindCell(aSourceCol, source);
    const bool hasDestination = row->FindCell(aDestinationCol, destination);
    if (hasSource) {
      // The target cell is brought to the class of the source before the contents are copied. If
      // the row is too short for the target column, it is filled with empty cells first.
      destination = row->FindCreateCell(aDestinationCol, source->ClassType(), true);
      destination->FullAssign(*source);
    } else if (hasDestination) {
      // The source column has no cell in this row, so the target cell becomes an empty one.
      // Deleting alone would pull the cells to its right one column left, hence the insert at the
      // same index.
      row->Cells().Delete(aDestinationCol);
      TOwnedListObject::CreateInsert<TExportCellEmpty>(&row->Cells(), aDestinationCol);
    }
  }
}

void TExportCols::Assign(const TOwnedList& aFromList) {
  if (&aFromList == this) return;
  TOwnedList::Assign(aFromList);
  if (const auto* cols = dynamic_cast<const TExportCols*>(&aFromList)) theDefaultWidth = cols->theDefaultWidth;
}

// ---------------------------------------------------------------------------------------
// TExportWorkSheet

TExportWorkSheet::TExportWorkSheet() = default;

TExportWorkSheet::~TExportWorkSheet() {
  // Charts are told to let go of this sheet only while the book lives on. When the book itself is
  // being destroyed, its drawings are not touched from here.
  if (TWbExport* book = ExportObject(); book != nullptr && !book->IsDestroying()) ChartsForgetWorkSheet(book->Drawings(), this);
  // The rows go first, while the other parts of the sheet still exist, because the destructor of a
  // row can reach back to the sheet through ShiftRowsAt.
  theRows.reset();
  theCols.reset();
  theHeader.reset();
  theFooter.reset();
  thePageSettings.reset();
  theWindowSettings.reset();
  theStyle.reset();
  theConditionalFormattingList.reset();
  theDataValidationList.reset();
  theNamedCells.reset();
}

// Created on first use, so the other members never build it and a sheet without named cells
// carries only a null pointer.
TExportNamedCells& TExportWorkSheet::NamedCells() {
  if (!theNamedCells) theNamedCells = std::make_unique<TExportNamedCells>();
  return *theNamedCells;
}

// Null when the sheet does not sit in a TExportWorkSheets list. Most callers here test for that;
// DoCreate does not.
TWbExport* TExportWorkSheet::ExportObject() const {
  const auto* sheets = OwnerListAs<TExportWorkSheets>(OwnerList());
  return sheets ? sheets->ExportObject() : nullptr;
}

void TExportWorkSheet::DoCreate() {
  TOwnedListObject::DoCreate();
  theNewCellFont.SetName(u"").SetSize(-1);
  NewCellDateFormat = WbExportDateFormat;
  NewCellTimeFormat = WbExportTimeFormat;
  // The book is used straight away for the default font name, so the sheet must already be in a
  // book's list when DoCreate runs. The title below depends on that list too.
  TWbExport* book = ExportObject();
  theStyle = std::make_unique<TExportCellStyle>(book);
  theStyle->SetFontName(book->DefaultFontName()).SetFontSize(10);
  theConditionalFormattingList = std::make_unique<TExportConditionalFormattingList>(this);
  theDataValidationList = std::make_unique<TExportDataValidationList>(this);
  // The number is the position counted from one, so the sheet at index 2 gets a title ending in 3.
  // It is fixed at this moment and does not follow the sheet if its position changes later.
  SetTitle(WbExportLngWorksheet + u" " + IntToStr(IndexInList() + 1));
  theRows = std::make_unique<TExportRows>(this);
  theCols = std::make_unique<TExportCols>(this);
  theHeader = std::make_unique<TExportHeaders>(*this);
  theFooter = std::make_unique<TExportHeaders>(*this);
  thePageSettings = std::make_unique<TExportPageSettings>(this);
  theWindowSettings = std::make_unique<TExportWindowSettings>(this);
}

// Replaces each of the listed characters with a dash, one for one, so the length stays the same:
// "Q1/Q2" becomes "Q1-Q2". Different inputs can therefore end up as the same title.
void TExportWorkSheet::SetTitle(std::u16string_view aTitle) {
  theTitle.assign(aTitle);
  for (char16_t& c : theTitle)
    if (std::u16string_view(u"\\/:*?\"[]").find(c) != std::u16string_view::npos) c = u'-';
}

void TExportWorkSheet::AssignTo(TPersistent* aDest) const {
  TOwnedListObject::AssignTo(aDest);
  auto* dest = dynamic_cast<TExportWorkSheet*>(aDest);
  // A target of another class is left as the base method made it, and copying a sheet onto itself
  // stops before its lists are touched.
  if (dest == nullptr || dest == this) return;
  dest->theTitle = theTitle;
  dest->theCodeName = theCodeName;
  // Everything from here on writes into parts the target already owns, which DoCreate has built.
  // The conditional formatting, the data validation and the named cells are not among what is
  // copied, so the target keeps its own.
  dest->theRows->Assign(*theRows);
  dest->theCols->Assign(*theCols);
  dest->theStyle->Assign(*theStyle);
  dest->theHeader->Assign(theHeader.get());
  dest->theFooter->Assign(theFooter.get());
  dest->thePageSettings->Assign(thePageSettings.get());
  dest->theWindowSettings->Assign(theWindowSettings.get());
  dest->theProtection.Assign(&theProtection);
  dest->theExcelNumberFormat = theExcelNumberFormat;
  dest->theVisibility = theVisibility;
}

// Asks the list to supply an item for exactly this rectangle and returns a reference. Use
// FindConditionalFormatting for a mere look, as it can answer null.
TExportConditionalFormatting& TExportWorkSheet::ConditionalFormattingOf(const TWbRect& aRect) {
  return theConditionalFormattingList->ExtractCreateRange(aRect.Left, aRect.Top, aRect.Right, aRect.Bottom)
      ->ConditionalFormatting();
}

TExportConditionalFormatting* TExportWorkSheet::FindConditionalFormatting(const TWbRect& aRect) const {
  auto* item = theConditionalFormattingList->FindFromRange(aRect.Left, aRect.Top, aRect.Right, aRect.Bottom);
  return item ? &item->ConditionalFormatting() : nullptr;
}

TExportDataValidation& TExportWorkSheet::DataValidationOf(const TWbRect& aRect) {
  return theDataValidationList->ExtractCreateRange(aRect.Left, aRect.Top, aRect.Right, aRect.Bottom)->DataValidation();
}

TExportDataValidation* TExportWorkSheet::FindDataValidation(const TWbRect& aRect) const {
  auto* item = theDataValidationList->FindFromRange(aRect.Left, aRect.Top, aRect.Right, aRect.Bottom);
  return item ? &item->DataValidation() : nullptr;
}

// Most sheets have neither list: then no cell is looked up.
bool TExportWorkSheet::RangeListsHold(const TExportCell& aCell) const {
  return (theConditionalFormattingList->Count() > 0 && theConditionalFormattingList->FindFromCell(aCell)) ||
         (theDataValidationList->Count() > 0 && theDataValidationList->FindFromCell(aCell));
}

// Carries conditional formatting and data validation from one rectangle to another, with the same
// step for both lists. If the source rectangle has no item, the target keeps what it has, unless
// aRemoveWhenNone asks for its range to be deleted.
void TExportWorkSheet::CopyRangeProperties(const TExportWorkSheet& aFrom, const TWbRect& aFromRect,
                                           const TWbRect& aToRect, bool aRemoveWhenNone) {
  const auto copy = [&](const TExportRangesList& aFromList, TExportRangesList& aToList) {
    const TExportRangesListItem* from =
        aFromList.FindFromRange(aFromRect.Left, aFromRect.Top, aFromRect.Right, aFromRect.Bottom);
    if (from != nullptr)
      aToList.ExtractCreateRange(aToRect.Left, aToRect.Top, aToRect.Right, aToRect.Bottom)->AssignProperties(*from);
    else if (aRemoveWhenNone)
      aToList.DeleteRange(aToRect.Left, aToRect.Top, aToRect.Right, aToRect.Bottom);
  };
  copy(*aFrom.theConditionalFormattingList, *theConditionalFormattingList);
  copy(*aFrom.theDataValidationList, *theDataValidationList);
}

TExportRow* TExportWorkSheet::AddRow(int32_t aPosition) {
  // A full sheet is refused even for an insert in the middle, since that too would add a row. A
  // negative position means append.
  if (theRows->Count() >= kWbMaxRows || aPosition >= kWbMaxRows) WbInvalidParameters(u"TExportWorkSheet.AddRow");
  if (theRows->Count() > 0) {
    // Before a new row comes in, the cells of the row that is last at this moment store their
    // fonts and borders. This also happens when the new row is inserted higher up.
    TExportCells& cells = theRows->GetI(theRows->Count() - 1)->Cells();
    for (int32_t i = 0; i < cells.Count(); ++i) cells.GetC(i)->Style().StoreFontAndBorders();
  }
  if (aPosition < 0) return TOwnedListObject::CreateAdd<TExportRow>(theRows.get());
  return TOwnedListObject::CreateInsert<TExportRow>(theRows.get(), aPosition);
}

TExportRow* TExportWorkSheet::AddRows(int32_t aRowCount) {
  // The sum is taken in 64 bits so that a huge count cannot overflow and slip past the limit.
  // Checking up front means that a refused call adds no rows at all.
  if (aRowCount < 0 || static_cast<int64_t>(theRows->Count()) + aRowCount > kWbMaxRows)
    WbInvalidParameters(u"TExportWorkSheet.AddRows");
  // The last row added is returned, so a count of 0 gives null.
  TExportRow* row = nullptr;
  for (int32_t i = 0; i < aRowCount; ++i) row = AddRow();
  return row;
}

bool TExportWorkSheet::FindRow(int32_t aRowIndex, TExportRow*& aRow) const {
  aRow = aRowIndex >= 0 && aRowIndex < theRows->Count() ? theRows->GetI(aRowIndex) : nullptr;
  return aRow != nullptr;
}

bool TExportWorkSheet::FindCol(int32_t aColIndex, TExportCol*& aCol) const {
  aCol = aColIndex >= 0 && aColIndex < theCols->Count() ? theCols->GetI(aColIndex) : nullptr;
  return aCol != nullptr;
}

bool TExportWorkSheet::FindCell(int32_t aColIndex, int32_t aRowIndex, TExportCell*& aCell) const {
  TExportRow* row = nullptr;
  // Cleared here because a missing row ends the test below before the row's own FindCell could set
  // it. The caller sees null after each failed search.
  aCell = nullptr;
  return FindRow(aRowIndex, row) && row->FindCell(aColIndex, aCell);
}

bool TExportWorkSheet::FindCell(std::u16string_view aCellColRow, TExportCell*& aCell) const {
  // Starting from -1 means that a part of the reference the parser leaves unset matches no row or
  // column.
  int32_t col = -1;
  int32_t row = -1;
  aCell = nullptr;
  return ParseCellRef(aCellColRow, col, row) && FindCell(col, row, aCell);
}

TExportRow* TExportWorkSheet::FindCreateRow(int32_t aRowIndex) {
  // GetER checks the same range again. Doing it here makes the error name the method that was
  // called.
  CheckRowIndex(aRowIndex, u"TExportWorkSheet.FindCreateRow");
  return theRows->GetER(aRowIndex);
}

TExportCol* TExportWorkSheet::FindCreateCol(int32_t aColIndex) {
  CheckColIndex(aColIndex, u"TExportWorkSheet.FindCreateCol");
  return theCols->GetEC(aColIndex);
}

TExportCell* TExportWorkSheet::FindCreateCell(int32_t aColIndex, int32_t aRowIndex, TOwnedListObjectClass aCellClass,
                                              bool aTransform) {
  // Both indexes are checked before anything is created. Otherwise a bad column would be noticed
  // only after GetER had already added the missing rows.
  CheckColIndex(aColIndex, u"TExportWorkSheet.FindCreateCell");
  CheckRowIndex(aRowIndex, u"TExportWorkSheet.FindCreateCell");
  return theRows->GetER(aRowIndex)->FindCreateCell(aColIndex, aCellClass, aTransform);
}

TExportCell* TExportWorkSheet::FindCreateCell(std::u16string_view aCellColRow, TOwnedListObjectClass aCellClass,
                                              bool aTransform) {
  int32_t col = -1;
  int32_t row = -1;
  // Text that is no cell reference gives null, while a well-formed one beyond the sheet's limits
  // throws in the overload below. Callers need to be ready for both.
  if (!ParseCellRef(aCellColRow, col, row) || col < 0 || row < 0) return nullptr;
  return FindCreateCell(col, row, aCellClass, aTransform);
}

std::u16string TExportWorkSheet::GetCellSqlText(int32_t aColIndex, int32_t aRowIndex) const {
  TExportCell* cell = nullptr;
  return FindCell(aColIndex, aRowIndex, cell) ? cell->GetSqlText() : std::u16string();
}

// A row counts as empty when it has no cells at all; its height or style does not keep it. The
// loop stops at the first row with a cell, so gaps further up remain.
void TExportWorkSheet::DeleteEmptyRowsFromEnd() {
  while (theRows->Count() > 0 && theRows->GetI(theRows->Count() - 1)->Cells().Count() == 0) theRows->Delete(theRows->Count() - 1);
}

void TExportWorkSheet::DeleteEmptyCellsAndRowsFromEnd() {
  // The cells have to go first: a row that holds nothing but unused cells loses them here and only
  // then counts as empty for the next step.
  for (int32_t i = 0; i < theRows->Count(); ++i) theRows->GetI(i)->DeleteEmptyCellsFromEnd();
  DeleteEmptyRowsFromEnd();
}

int32_t TExportWorkSheet::GetRealColCount(bool aConsiderWholeDocument) const {
  int32_t result = 0;
  for (int32_t i = 0; i < theRows->Count(); ++i) {
    const TExportCells& cells = theRows->GetI(i)->Cells();
    int32_t count = cells.Count();
    // Only the last cell can reach past the end of the row. With 3 cells of which the last spans 2
    // columns, the count is 3 - 1 + 2 = 4.
    if (aConsiderWholeDocument && count > 0) count = count - 1 + cells.GetC(count - 1)->ColSpan();
    result = std::max(result, count);
  }
  if (aConsiderWholeDocument) {
    const TExportRange& repeated = thePageSettings->ColsToRepeat();
    // RightCol is an index, so one is added to make a count. Columns to repeat and column entries
    // both widen the result even where no row has cells.
    if (repeated.Col() >= 0) result = std::max(result, repeated.RightCol() + 1);
    result = std::max(result, theCols->Count());
  }
  return result;
}

int32_t TExportWorkSheet::GetRealRowCount(bool aConsiderWholeDocument) const {
  int32_t result = theRows->Count();
  // A sheet without rows reports 0, even if rows to repeat are set in the page settings.
  if (!aConsiderWholeDocument || result == 0) return result;
  const TExportRange& repeated = thePageSettings->RowsToRepeat();
  if (repeated.Row() >= 0) result = std::max(result, repeated.BottomRow() + 1);
  // Looks for row spans in the last ten rows only, which bounds the work on long sheets; spans
  // that start higher do not count. With 100 rows it visits 90 to 99, and a cell in row 98
  // spanning 4 rows gives 98 + 4 = 102.
  for (int32_t r = std::max(0, theRows->Count() - 10); r < theRows->Count(); ++r) {
    const TExportCells& cells = theRows->GetI(r)->Cells();
    for (int32_t c = 0; c < cells.Count(); ++c) result = std::max(result, r + cells.GetC(c)->RowSpan());
  }
  return result;
}

void TExportWorkSheet::CalculateColWidthsRowHeights(TWbCustomExporter& aExporter, TDoubleList& aColWidths,
                                                    TDoubleList& aRowHeights, int32_t aOnlyRow) {
  // Widths are measured for the full run only. For a single row, aColWidths is used as handed in,
  // so it should come from an earlier full run.
  if (aOnlyRow == -1) {
    CalculateColWidths(aExporter, aColWidths);
    aRowHeights.Clear();
  }
  const int32_t first = aOnlyRow == -1 ? 0 : aOnlyRow;
  // An index past the last row leaves an empty range: with 5 rows and aOnlyRow 5, first is 5 and
  // last is 4, and no height is written.
  const int32_t last = aOnlyRow == -1 ? theRows->Count() - 1 : std::min(aOnlyRow, theRows->Count() - 1);
  CalculateRowHeights(aExporter, aColWidths, aRowHeights, first, last);
}

void TExportWorkSheet::CalculateColWidths(TWbCustomExporter& aExporter, TDoubleList& aColWidths) {
  const double defaultWidth = aExporter.SheetDefaultColWidth(*this);
  aColWidths.Clear();
  // Runs in step with aColWidths, one entry per column, and holds the widest measured cell. Here
  // -1 means that no cell of the column asked to be measured.
  std::vector<double> measured;
  for (int32_t i = 0; i < theCols->Count(); ++i) {
    measured.push_back(-1);
    const double width = theCols->GetI(i)->Width();
    aColWidths.Add(width >= 0 ? width : defaultWidth);
  }
  for (int32_t r = 0; r < theRows->Count(); ++r) {
    const TExportCells& cells = theRows->GetI(r)->Cells();
    for (int32_t c = 0; c < cells.Count();) {
      while (aColWidths.Count() <= c) {
        // The column has cells but no entry of its own. It stays at -1, which ColWidthOf later
        // turns into the default width, unless a measured width replaces it below.
        aColWidths.Add(-1);
        measured.push_back(-1);
      }
      const TExportCell* cell = cells.GetC(c);
      // Only cells that ask for it are measured. The full width of a cell that spans several
      // columns is credited to its first column.
      if (cell->CalculateColWidth()) measured[static_cast<size_t>(c)] = std::max(measured[static_cast<size_t>(c)], cell->GetCellWidth(aExporter));
      // Steps over the columns the cell covers, so a cell at column 1 spanning 2 is followed by
      // column 3. The loop depends on a span of at least 1 to move forward.
      c += cell->ColSpan();
    }
  }
  // A measured width replaces the set one even when it is smaller: a column set to 100 whose
  // widest measured cell needs 60 ends up at 60.
  for (size_t i = 0; i < measured.size(); ++i)
    if (measured[i] >= 0) aColWidths.SetItem(static_cast<int32_t>(i), measured[i]);
}

void TExportWorkSheet::CalculateRowHeights(TWbCustomExporter& aExporter, const TDoubleList& aColWidths,
                                           TDoubleList& aRowHeights, int32_t aFirst, int32_t aLast) {
  const double defaultWidth = aExporter.SheetDefaultColWidth(*this);
  // Both depend on the sheet alone, which measuring does not change.
  const double emptyRowHeight = aExporter.SheetDefaultRowHeight(*this, true);
  const double rowHeight = aExporter.SheetDefaultRowHeight(*this, false);
  for (int32_t r = aFirst; r <= aLast; ++r) {
    const TExportRow* row = theRows->GetI(r);
    // A height set on the row, 0 included, is taken as it is and its cells are not measured.
    double height = row->Height();
    if (height < 0) {
      double h = 0;
      const TExportCells& cells = row->Cells();
      for (int32_t c = 0; c < cells.Count();) {
        const TExportCell* cell = cells.GetC(c);
        const int32_t span = cell->ColSpan();
        double width = 0;
        // A cell that spans columns has their joint width to lay out its content in. Columns 2 and
        // 3 with widths 40 and 60 give it 100.
        for (int32_t j = c; j < c + span; ++j) width += ColWidthOf(aColWidths, j, defaultWidth);
        h = std::max(h, cell->GetCellHeight(aExporter, width));
        c += span;
      }
      // The default is a lower limit and not just a fallback: cells needing 12 in a sheet with a
      // default of 15 still give 15. A row without cells uses its own default.
      height = std::max(h, cells.Count() == 0 ? emptyRowHeight : rowHeight);
    }
    // Appending puts the height at index r only if the list already holds r entries. The full run
    // ensures this by clearing the list and going up from row 0; a later run for one row replaces
    // its entry.
    if (aRowHeights.Count() > r) aRowHeights.SetItem(r, height);
    else aRowHeights.Add(height);
  }
}

void TExportWorkSheet::CellToPosition(TWbCustomExporter& aExporter, const TDoubleList& aColWidths,
                                      const TDoubleList& aRowHeights, int32_t inCol, double inColOffset, int32_t inRow,
                                      double inRowOffset, int32_t inAnchorCol, int32_t inAnchorRow,
                                      int32_t& outColOffset, int32_t& outRowOffset) const {
  const double defaultWidth = aExporter.SheetDefaultColWidth(*this);
  const double defaultHeight = aExporter.SheetDefaultRowHeight(*this, false);
  // Adds up the sizes from the anchor to the cell. With anchor column 1, cell column 3, widths 50
  // and 60 between them and an offset of 5.5, x is 115.5 and the result 115. A cell before the
  // anchor adds no sizes, so its offset alone is returned.
  double x = inColOffset;
  for (int32_t c = inAnchorCol; c < inCol; ++c) x += ColWidthOf(aColWidths, c, defaultWidth);
  double y = inRowOffset;
  // The helper is named for widths but applies the same rule to heights: a negative or missing
  // entry takes the default.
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
  // Walks right, taking off one column width at a time. From column 0 with widths of 50, an offset
  // of 120 leaves 20 in column 2. An offset equal to the width moves on, so 50 lands at 0 in
  // column 1. A column whose width is not positive ends the walk.
  double x = inColOffset;
  // The sheet's last column and row take whatever is left.
  for (double w = ColWidthOf(aColWidths, outCol, defaultWidth); w > 0 && x >= w && outCol < kWbMaxCols - 1;
       w = ColWidthOf(aColWidths, outCol, defaultWidth)) {
    x -= w;
    ++outCol;
  }
  outRow = inRow;
  // The same walk downwards. Fractions are carried through the whole walk and cut off only at the
  // end, so they do not add up to an error over many rows.
  double y = inRowOffset;
  auto heightOf = [&](int32_t aRow) { return aRow < aRowHeights.Count() ? aRowHeights[aRow] : defaultHeight; };
  for (double h = heightOf(outRow); h > 0 && y >= h && outRow < kWbMaxRows - 1; h = heightOf(outRow)) {
    y -= h;
    ++outRow;
  }
  outColOffset = static_cast<int32_t>(std::trunc(x));
  outRowOffset = static_cast<int32_t>(std::trunc(y));
}

// Measures the whole sheet for a single position. For many positions, measure once and call the
// overload that takes the lists.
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
  // This is a count and not an index, so kWbMaxRows itself is allowed. The list is then brought to
  // exactly this length, and rows beyond it are deleted from the end along with their cells.
  if (aValue < 0 || aValue > kWbMaxRows) WbInvalidParameters(u"TExportWorkSheet.SetSaveOnTheFlyRows");
  while (theRows->Count() < aValue) AddRow();
  while (theRows->Count() > aValue) theRows->Delete(theRows->Count() - 1);
}

void TExportWorkSheet::SaveOnTheFly(TWbCustomExporter& aExporter, int32_t aRowIndex, TDoubleList* aColWidths,
                                    TDoubleList* aRowHeights) {
  // If no handler ran, nothing is freed or measured, and the rows keep their cells.
  if (!SaveOnTheFlyHook(aExporter, aRowIndex)) return;
  // Frees only rows before aRowIndex, so the row the handler has just dealt with keeps its cells
  // for the measuring below. The limit guards against an index beyond the rows that exist.
  FreeWrittenCells(std::min(aRowIndex, theRows->Count()));
  if (aColWidths && aRowHeights) CalculateColWidthsRowHeights(aExporter, *aColWidths, *aRowHeights, aRowIndex);
}

bool TExportWorkSheet::SaveOnTheFlyHook(TWbCustomExporter& aExporter, int32_t aRowIndex) {
  TWbExport* book = ExportObject();
  if (book == nullptr || !book->SaveOnTheFly()) return false;
  // The first handler gets rows that already exist. The second is for the index just past the last
  // row, where there is no row object to pass and the handler is given the index instead.
  if (theSaveOnTheFlyOnAddRow && aRowIndex >= 0 && aRowIndex < theRows->Count()) {
    theSaveOnTheFlyOnAddRow(book, this, theRows->GetI(aRowIndex));
    return true;
  }
  if (theSaveOnTheFlyOnAddRow2 && aRowIndex == theRows->Count()) {
    theSaveOnTheFlyOnAddRow2(book, &aExporter, this, aRowIndex);
    return true;
  }
  return false;
}

// Drops cells but keeps the row objects, so row indexes and the row count do not change while the
// sheet is being written.
void TExportWorkSheet::FreeWrittenCells(int32_t aEndRow) {
  for (int32_t r = aEndRow - 1; r >= 0; --r) {
    TExportCells& cells = theRows->GetI(r)->Cells();
    // Walks upwards and stops at a row without cells, taking it that the rows above were freed by
    // earlier calls. Called row after row, this visits few rows each time. In a row, freeing ends
    // at the last cell that is not disposable.
    if (cells.Count() == 0) break;
    while (cells.Count() > 0 && cells.GetC(cells.Count() - 1)->IsDisposable()) cells.Delete(cells.Count() - 1);
  }
}

// ---------------------------------------------------------------------------------------
// TExportRow

TExportRow::TExportRow() = default;

namespace {

// A row inserted or deleted before a sheet's last row moves the rows below it.
void ShiftRowsAt(const TExportRow& aRow, int32_t aInc) {
  // Each link may be missing: a row outside a list, or a sheet without a book, shifts nothing.
  const TExportRows* rows = OwnerListAs<TExportRows>(aRow.OwnerList());
  TExportWorkSheet* sheet = rows ? rows->WorkSheet() : nullptr;
  TWbExport* book = sheet ? sheet->ExportObject() : nullptr;
  // The last row has nothing below it, so appending rows causes no adjustment. With 5 rows, index
  // 4 is skipped and index 3 is not.
  if (book && book->AutoAdjustFormulas() && aRow.RowIndex() < rows->Count() - 1)
    book->AdjustFormulas(sheet, 0, 0, aRow.RowIndex(), aInc, false);
}

}  // namespace

TExportRow::~TExportRow() {
  // Uses the row's place in its list to tell which rows lie below. The -1 closes the gap, as the 1
  // in DoCreate opens it.
  ShiftRowsAt(*this, -1);
  theCells.Clear();
  theStyle.reset();
}

TExportWorkSheet* TExportRow::WorkSheet() const {
  const auto* rows = OwnerListAs<TExportRows>(OwnerList());
  return rows ? rows->WorkSheet() : nullptr;
}

void TExportRow::DoCreate() {
  TOwnedListObject::DoCreate();
  const TExportRows* rows = OwnerListAs<TExportRows>(OwnerList());
  if (rows == nullptr) return;
  // The number format is copied from the sheet when the row is made. A later change on the sheet
  // does not reach rows that already exist.
  if (const TExportWorkSheet* sheet = rows->WorkSheet()) theExcelNumberFormat.Set(sheet->ExcelNumberFormat());
  // The rows of a sheet mostly hold as many cells as the one before.
  if (const int32_t index = IndexInList(); index > 0 && index <= rows->Count())
    theCells.SetCapacity(rows->GetI(index - 1)->Cells().Count());
  ShiftRowsAt(*this, 1);
}

// The other AddCell methods all end up here, so this one check holds the column limit for them.
// The class passed in must be a cell class, because the cast is not checked.
TExportCell* TExportRow::AddCellCustom(TOwnedListObjectClass aCellClass) {
  if (theCells.Count() >= kWbMaxCols) WbInvalidParameters(u"TExportRow.AddCellCustom");
  return static_cast<TExportCell*>(TOwnedListObject::CreateAdd(aCellClass, &theCells));
}

TExportCellString* TExportRow::AddCellString(const std::u16string& aText) {
  // A large store's lookup waits for memory: it comes while the cell is made.
  if (TExportWorkSheet* sheet = WorkSheet(); sheet && sheet->ExportObject()) sheet->ExportObject()->Texts().Expect(aText);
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

namespace {

// Ties the class that is created to the pointer type that is returned, so the two cannot drift
// apart in the methods below.
template <typename T>
T* AddCellOf(TExportRow& aRow) {
  return static_cast<T*>(aRow.AddCellCustom(ClassOf<T>()));
}

}  // namespace

TExportCellPercent* TExportRow::AddCellPercent(double aValue, int aDecimalPlaces) {
  auto* cell = AddCellOf<TExportCellPercent>(*this);
  cell->SetValue(aValue);
  cell->SetDecimalPlaces(aDecimalPlaces);
  return cell;
}

TExportCellScientific* TExportRow::AddCellScientific(double aValue, int aDecimalPlaces, int aExponentDigits) {
  auto* cell = AddCellOf<TExportCellScientific>(*this);
  cell->SetValue(aValue);
  cell->SetDecimalPlaces(aDecimalPlaces);
  cell->SetExponentDigits(aExponentDigits);
  return cell;
}

TExportCellFraction* TExportRow::AddCellFraction(double aValue, int aFractionDigits) {
  auto* cell = AddCellOf<TExportCellFraction>(*this);
  cell->SetValue(aValue);
  cell->SetDecimalPlaces(-1);
  cell->SetFractionDigits(aFractionDigits);
  return cell;
}

TExportCellCurrency* TExportRow::AddCellCurrency(double aValue, std::u16string_view aCurrencyStr,
                                                 TExportCellCurrencyPosition aCurrencyPos, int aDecimalPlaces) {
  auto* cell = AddCellOf<TExportCellCurrency>(*this);
  cell->SetValue(aValue);
  cell->SetCurrencyStr(aCurrencyStr)->SetCurrencyPos(aCurrencyPos)->SetDecimalPlaces(aDecimalPlaces);
  return cell;
}

// Unlike AddCellNumber it passes on a formula and no value; the decimal places are set in the same
// way.
TExportCellNumber* TExportRow::AddCellFormulaNumber(const std::u16string& aFormula, int aDecimalPlaces) {
  auto* cell = AddCellOf<TExportCellNumber>(*this);
  cell->SetFormula(aFormula);
  cell->SetDecimalPlaces(aDecimalPlaces);
  return cell;
}

TExportCellPercent* TExportRow::AddCellFormulaPercent(const std::u16string& aFormula, int aDecimalPlaces) {
  auto* cell = AddCellOf<TExportCellPercent>(*this);
  cell->SetFormula(aFormula);
  cell->SetDecimalPlaces(aDecimalPlaces);
  return cell;
}

TExportCellScientific* TExportRow::AddCellFormulaScientific(const std::u16string& aFormula, int aDecimalPlaces,
                                                            int aExponentDigits) {
  auto* cell = AddCellOf<TExportCellScientific>(*this);
  cell->SetFormula(aFormula);
  cell->SetDecimalPlaces(aDecimalPlaces);
  cell->SetExponentDigits(aExponentDigits);
  return cell;
}

TExportCellCurrency* TExportRow::AddCellFormulaCurrency(const std::u16string& aFormula, std::u16string_view aCurrencyStr,
                                                        TExportCellCurrencyPosition aCurrencyPos, int aDecimalPlaces) {
  auto* cell = AddCellOf<TExportCellCurrency>(*this);
  cell->SetFormula(aFormula);
  cell->SetCurrencyStr(aCurrencyStr)->SetCurrencyPos(aCurrencyPos)->SetDecimalPlaces(aDecimalPlaces);
  return cell;
}

TExportCellBoolean* TExportRow::AddCellBoolean(bool aValue) {
  auto* cell = AddCellOf<TExportCellBoolean>(*this);
  cell->SetValue(aValue);
  return cell;
}

namespace {

template <typename T>
T* AddCellDateTimeOf(TExportRow& aRow, double aDateTime) {
  auto* cell = AddCellOf<T>(aRow);
  cell->SetDateTime(aDateTime);
  return cell;
}

}  // namespace

TExportCellDate* TExportRow::AddCellDate(double aDateTime) { return AddCellDateTimeOf<TExportCellDate>(*this, aDateTime); }

TExportCellDateTime* TExportRow::AddCellDateTime(double aDateTime) {
  return AddCellDateTimeOf<TExportCellDateTime>(*this, aDateTime);
}

TExportCellDateTimeWS* TExportRow::AddCellDateTimeWS(double aDateTime) {
  return AddCellDateTimeOf<TExportCellDateTimeWS>(*this, aDateTime);
}

TExportCellTime* TExportRow::AddCellTime(double aDateTime) { return AddCellDateTimeOf<TExportCellTime>(*this, aDateTime); }

TExportCellTimeWS* TExportRow::AddCellTimeWS(double aDateTime) {
  return AddCellDateTimeOf<TExportCellTimeWS>(*this, aDateTime);
}

TExportCellEmpty* TExportRow::AddCellEmpty() {
  return static_cast<TExportCellEmpty*>(AddCellCustom(ClassOf<TExportCellEmpty>()));
}

// Picks the cell by the kind of value, and the order matters: the broad integer, float and string
// tests come before the switch, which sees only what they let through. Integers get 0 decimal
// places and floats 2.
TExportCell* TExportRow::AddCellVariant(const TVariant& aVariant) {
  if (aVariant.IsInteger()) return AddCellNumber(aVariant.AsDouble(), 0);
  if (aVariant.IsFloat()) return AddCellNumber(aVariant.AsDouble(), 2);
  if (aVariant.IsString()) return AddCellString(aVariant.AsString());
  switch (aVariant.VarType()) {
    case TVarType::varCurrency:
      return AddCellCurrency(aVariant.AsDouble(), u"", TExportCellCurrencyPosition::ecpBefore, 2);
    case TVarType::varBoolean: return AddCellBoolean(aVariant.AsBoolean());
    case TVarType::varDate: {
      const double value = aVariant.AsDouble();
      // The whole part counts days and the rest is the time of day. So 0.75 gives a time cell,
      // 45000.5 a date with time and 45000.0 a plain date. Values whose whole part is 0 or
      // negative are treated as times.
      const double whole = std::trunc(value);
      if (whole <= 0) return AddCellTime(value);
      return value - whole > 0 ? static_cast<TExportCell*>(AddCellDateTime(value)) : AddCellDate(value);
    }
    // Types without a cell of their own still take up a place, so the values added after them stay
    // in their columns.
    default: return AddCellEmpty();
  }
}

TExportCellEmpty* TExportRow::AddCellsEmpty(int32_t aCellCount) {
  // Checked for the whole batch before the first cell is added, with a 64-bit sum against
  // overflow. A count of 0 is valid and returns null.
  if (aCellCount < 0 || static_cast<int64_t>(theCells.Count()) + aCellCount > kWbMaxCols)
    WbInvalidParameters(u"TExportRow.AddCellsEmpty");
  TExportCellEmpty* cell = nullptr;
  for (int32_t i = 0; i < aCellCount; ++i) cell = AddCellEmpty();
  return cell;
}

bool TExportRow::FindCell(int32_t aColIndex, TExportCell*& aCell) const {
  aCell = aColIndex >= 0 && aColIndex < theCells.Count() ? theCells.GetC(aColIndex) : nullptr;
  return aCell != nullptr;
}

TExportCell* TExportRow::FindCreateCell(int32_t aColIndex, TOwnedListObjectClass aCellClass, bool aTransform) {
  CheckColIndex(aColIndex, u"TExportRow.FindCreateCell");
  while (theCells.Count() < aColIndex) AddCellEmpty();
  // True for each cell that did not exist, since the loop above has filled the row up to the
  // index. With 2 cells and index 5 it adds empties at 2, 3 and 4, and the new cell lands at 5.
  if (theCells.Count() == aColIndex) return AddCellCustom(aCellClass);
  TExportCell* cell = theCells.GetC(aColIndex);
  // Without aTransform an existing cell comes back in whatever class it has, so the caller must
  // not assume aCellClass.
  return aTransform ? cell->Transform(aCellClass) : cell;
}

std::u16string TExportRow::GetCellSqlText(int32_t aColIndex) const {
  TExportCell* cell = nullptr;
  return FindCell(aColIndex, cell) ? cell->GetSqlText() : std::u16string();
}

void TExportRow::DeleteEmptyCellsFromEnd() {
  while (theCells.Count() > 0) {
    TExportCell* cell = theCells.GetC(theCells.Count() - 1);
    const TExportCellString* text = AsCellString(*cell);
    // Judges by content alone: a string cell with neither text nor formula, a cell without a
    // value, or an empty cell. A style does not keep a cell from being deleted.
    const bool unused = (text && !text->TextAssigned() && !text->FormulaAssigned()) || !cell->ValueAssigned() ||
                        cell->CellType() == TExportCellType::ectEmpty;
    if (!unused) {
      // Setting the span to its own value is deliberate: the cells deleted before may be ones this
      // cell spans over, so the setter runs again on the shortened row.
      if (cell->ColSpan() > 1) cell->SetColSpan(cell->ColSpan());
      return;
    }
    theCells.Delete(theCells.Count() - 1);
  }
}

TExportRow& TExportRow::SetHeight(double aHeight) {
  theHeight = aHeight;
  // A fixed height and erhForceAuto exclude each other, so this setter and SetCalculateRowHeight
  // each undo the other's setting and the later call wins. A negative height means not set and
  // leaves the mode alone.
  if (aHeight >= 0) theCalculateRowHeight = TExportCalculateRowHeight::erhSingleLine;
  return *this;
}

TExportRow& TExportRow::SetCalculateRowHeight(TExportCalculateRowHeight aMode) {
  theCalculateRowHeight = aMode;
  if (aMode == TExportCalculateRowHeight::erhForceAuto) theHeight = -1;
  return *this;
}

TExportRow& TExportRow::SetGroupLevel(int aValue) {
  theGroupLevel = ClampGroupLevel(aValue);
  return *this;
}

// Makes the row's own style on first use as a copy of the sheet's. From then on, changes to the
// sheet's style no longer reach this row, so code that only reads should use EffectiveStyle.
TExportCellStyle& TExportRow::Style() {
  if (!theStyle) {
    TExportWorkSheet* sheet = WorkSheet();
    if (sheet == nullptr) WbInvalidParameters(u"TExportRow.Style");
    theStyle = std::make_unique<TExportCellStyle>(sheet->ExportObject());
    theStyle->Assign(sheet->Style());
  }
  return *theStyle;
}

const TExportCellStyle& TExportRow::EffectiveStyle() const {
  if (theStyle) return *theStyle;
  // A row without a style of its own must be in a sheet here, as the pointer is used untested.
  return WorkSheet()->Style();
}

void TExportRow::AssignTo(TPersistent* aDest) const {
  TOwnedListObject::AssignTo(aDest);
  auto* dest = dynamic_cast<TExportRow*>(aDest);
  if (dest == nullptr || dest == this) return;
  dest->theCells.Assign(theCells);
  dest->theHeight = theHeight;
  dest->theHidden = theHidden;
  dest->theCalculateRowHeight = theCalculateRowHeight;
  dest->thePageBreakBefore = thePageBreakBefore;
  dest->theGroupLevel = theGroupLevel;
  // Style() creates the target's style if needed. When the source has none, the target's is
  // dropped, so it follows its own sheet again instead of keeping an old look.
  if (theStyle) dest->Style().Assign(*theStyle);
  else dest->theStyle.reset();
}

TWbRect TExportRow::Block() const { return {0, RowIndex(), TExportRangesList::MaxRightCol(), RowIndex()}; }

// Adds to Assign what the row object does not hold: conditional formatting and data validation set
// for the row as a whole. Where the source row has none, the target keeps its own. Rows outside a
// sheet get the plain copy.
void TExportRow::FullAssign(const TExportRow& aSourceRow) {
  Assign(&aSourceRow);
  const TExportWorkSheet* from = aSourceRow.WorkSheet();
  TExportWorkSheet* to = WorkSheet();
  if (from != nullptr && to != nullptr) to->CopyRangeProperties(*from, aSourceRow.Block(), Block(), false);
}

// ---------------------------------------------------------------------------------------
// TExportCol

TExportWorkSheet* TExportCol::WorkSheet() const {
  const auto* cols = OwnerListAs<TExportCols>(OwnerList());
  return cols ? cols->WorkSheet() : nullptr;
}

void TExportCol::DoCreate() {
  TOwnedListObject::DoCreate();
  // Marks the width as not set, which makes CalculateColWidths use the exporter's default for the
  // sheet.
  theWidth = -1;
  if (const TExportWorkSheet* sheet = WorkSheet()) theExcelNumberFormat.Set(sheet->ExcelNumberFormat());
}

TExportCol& TExportCol::SetGroupLevel(int aValue) {
  theGroupLevel = ClampGroupLevel(aValue);
  return *this;
}

// As with rows, the first call fixes a copy of the sheet's style for this column, and later
// changes to the sheet's style pass it by.
TExportCellStyle& TExportCol::Style() {
  if (!theStyle) {
    TExportWorkSheet* sheet = WorkSheet();
    if (sheet == nullptr) WbInvalidParameters(u"TExportCol.Style");
    theStyle = std::make_unique<TExportCellStyle>(sheet->ExportObject());
    theStyle->Assign(sheet->Style());
  }
  return *theStyle;
}

// Covers the full height of the sheet, as the row's Block covers the full width, so it stands for
// the column as a whole in the range lists.
TWbRect TExportCol::Block() const { return {ColIndex(), 0, ColIndex(), TExportRangesList::MaxBottomRow()}; }

void TExportCol::AssignTo(TPersistent* aDest) const {
  TOwnedListObject::AssignTo(aDest);
  auto* dest = dynamic_cast<TExportCol*>(aDest);
  if (dest == nullptr || dest == this) return;
  dest->theWidth = theWidth;
  dest->theHidden = theHidden;
  dest->thePageBreakBefore = thePageBreakBefore;
  dest->theGroupLevel = theGroupLevel;
  dest->theExcelNumberFormat = theExcelNumberFormat;
  // The target ends up with its own style only if the source has one; otherwise its style is
  // removed.
  if (theStyle) dest->Style().Assign(*theStyle);
  else dest->theStyle.reset();
}
