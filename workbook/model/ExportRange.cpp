/*
 * Holds cell areas as a start and a span per direction, converts them to and from reference text,
 * and keeps lists of such areas. A negative start means the whole line in that direction, while
 * the corner-based methods take inclusive corners and turn them into spans. The range list joins
 * rectangles as they are added, cuts rectangles out again, and reads or writes its content as
 * delimited text built from the single-range conversions. Ranges point at a worksheet without
 * owning it.
 */
#include "workbook/model/ExportRange.h"

#include <algorithm>

#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"

// The flags belong to the first corner's column and row, then the last corner's. They matter for
// the text; GetCells and IsInWorksheet do not read them.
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
  dest->theWorkSheet = theWorkSheet;
  dest->theCol = theCol;
  dest->theRow = theRow;
  dest->theColSpan = theColSpan;
  dest->theRowSpan = theRowSpan;
  dest->SetAbsolute(theCol1Abs, theRow1Abs, theCol2Abs, theRow2Abs);
}

// Stores the values unchecked and leaves sheet and flags as they are; callers that need limits
// check them beforehand. Returns the range itself so that calls can be chained.
TExportRange* TExportRange::SetRange(int32_t aCol, int32_t aRow, int32_t aColSpan, int32_t aRowSpan) {
  theCol = aCol;
  theRow = aRow;
  theColSpan = aColSpan;
  theRowSpan = aRowSpan;
  return this;
}

TExportRange* TExportRange::SetRange(TExportWorkSheet* aWorkSheet, int32_t aCol, int32_t aRow, int32_t aColSpan,
                                     int32_t aRowSpan) {
  theWorkSheet = aWorkSheet;
  return SetRange(aCol, aRow, aColSpan, aRowSpan);
}

TExportRange* TExportRange::SetAbs(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow) {
  // Columns 1 to 3 give a start of 1 and a span of 3. Whole rows given as -1 to -1 keep the
  // negative start and get a span of 1.
  return SetRange(aLeftCol, aTopRow, aRightCol - aLeftCol + 1, aBottomRow - aTopRow + 1);
}

// The row start of -1 is what marks whole columns; its span of -1 has no extent of its own.
TExportRange* TExportRange::SetColRange(int32_t aCol, int32_t aColSpan) { return SetRange(aCol, -1, aColSpan, -1); }

TExportRange* TExportRange::SetRowRange(int32_t aRow, int32_t aRowSpan) { return SetRange(-1, aRow, -1, aRowSpan); }

void TExportRange::Assign(const TPersistent* aSource) {
  // A cell is no range, so its position and spans are taken here and the flags reset. The range's
  // sheet is not changed; set it separately if it matters.
  if (const auto* cell = dynamic_cast<const TExportCell*>(aSource)) {
    SetRange(cell->ColIndex(), cell->RowIndex(), cell->ColSpan(), cell->RowSpan());
    SetAbsolute(false, false, false, false);
    return;
  }
  TPersistent::Assign(aSource);
}

bool TExportRange::IsInWorksheet(int32_t aMaxColCount, int32_t aMaxRowCount) const {
  // Looks at the start only: a range that begins inside and runs past the limit still counts, and
  // so does a negative start.
  return theRow < aMaxRowCount && theCol < aMaxColCount;
}

// Appends to aCellList without clearing it, row by row, and only cells that aCellClass accepts.
void TExportRange::GetCells(std::vector<TExportCell*>& aCellList, TOwnedListObjectClass aCellClass) const {
  if (theWorkSheet == nullptr) return;
  // A negative start stands for every row (or column).
  const TExportRows& rows = theWorkSheet->Rows();
  // Clipped to the rows that exist: rows 1 to 9 on a sheet with 3 rows stop at row 2. With no rows
  // the last index is -1 and the loop does not run.
  const int32_t lastRow = std::min(theRow < 0 ? rows.Count() - 1 : BottomRow(), rows.Count() - 1);
  for (int32_t rowIndex = std::max(theRow, 0); rowIndex <= lastRow; ++rowIndex) {
    const TExportCells& cells = rows.GetI(rowIndex)->Cells();
    // Worked out per row, as rows can hold different numbers of cells.
    const int32_t lastCol = std::min(theCol < 0 ? cells.Count() - 1 : RightCol(), cells.Count() - 1);
    for (int32_t colIndex = std::max(theCol, 0); colIndex <= lastCol; ++colIndex) {
      TExportCell* cell = cells.GetC(colIndex);
      if (aCellClass->IsInstance(cell)) aCellList.push_back(cell);
    }
  }
}

std::u16string TExportRange::RangeText() const { return RangeText(theWorkSheet); }

std::u16string TExportRange::RangeText(const TExportWorkSheet* aWorkSheet) const {
  std::u16string text = GetCellRef(theCol, theRow, theColSpan, theRowSpan, theCol1Abs, theRow1Abs, theCol2Abs,
                                   theRow2Abs);
  // Whole columns or rows always name both ends ("B:B"), as a single letter or number would
  // not read as a range.
  const bool wholeLines = (theCol < 0) != (theRow < 0);
  // Column 1 alone gives "B", so ":B" is appended. The second end takes the last corner's flags,
  // passed in the first corner's place because only one corner is written.
  if (wholeLines && theColSpan <= 1 && theRowSpan <= 1)
    text += u":" + GetCellRef(theCol, theRow, 1, 1, theCol2Abs, theRow2Abs, false, false);
  if (aWorkSheet == nullptr) return text;
  return u"'" + QuoteSheetName(aWorkSheet->Title(), true) + u"'!" + text;
}

// Everything is parsed before anything is stored, so a failure leaves the range as it was. A sheet
// name in the text is accepted but not applied; the range keeps its sheet.
bool TExportRange::SetRangeText(std::u16string_view aText) {
  std::u16string sheet;
  std::u16string_view reference;
  int32_t col1, row1, col2, row2;
  bool flags[4];
  if (!SplitSheetReference(aText, sheet, reference) ||
      !ParseCellRange(reference, col1, row1, col2, row2, false, flags[0], flags[1], flags[2], flags[3]))
    return false;
  SetAbs(col1, row1, col2, row2);
  SetAbsolute(flags[0], flags[1], flags[2], flags[3]);
  return true;
}

// Splits "'It''s'!A1" into "It's" and "A1"; text without "!" is all reference, with an empty sheet
// name. aReference is a view into aText and lives no longer than that text. After false, aSheet
// may hold part of a name and aReference is not set.
bool SplitSheetReference(std::u16string_view aText, std::u16string& aSheet, std::u16string_view& aReference) {
  aSheet.clear();
  if (aText.empty() || aText.front() != u'\'') {
    const size_t bang = aText.find(u'!');
    if (bang == std::u16string_view::npos) {
      aReference = aText;
      return true;
    }
    for (const char16_t c : aText.substr(0, bang))
      if (c != u'\'') aSheet += c;
    aReference = aText.substr(bang + 1);
    return true;
  }
  for (size_t i = 1; i < aText.size(); ++i) {
    if (aText[i] != u'\'') {
      aSheet += aText[i];
      continue;
    }
    // A doubled quote stands for one quote in the name; skipping the second keeps it from being
    // read as the closing one.
    if (i + 1 < aText.size() && aText[i + 1] == u'\'') {
      aSheet += u'\'';
      ++i;
      continue;
    }
    // A single quote closes the name and must be followed directly by "!".
    if (i + 1 >= aText.size() || aText[i + 1] != u'!') return false;
    aReference = aText.substr(i + 2);
    return true;
  }
  return false;
}

TExportRange* TExportRangeList::NewItem(int32_t aIndex) {
  auto range = std::make_unique<TExportRange>();
  TExportRange* result = range.get();
  // A negative index appends; one past the end is clamped to the end. The list owns the range, and
  // the returned pointer is good until that entry is removed.
  if (aIndex < 0) theList.push_back(std::move(range));
  else theList.insert(theList.begin() + std::min<size_t>(static_cast<size_t>(aIndex), theList.size()), std::move(range));
  return result;
}

void TExportRangeList::Delete(int32_t aIndex) { theList.erase(theList.begin() + aIndex); }

void TExportRangeList::AddCell(const TExportCell& aCell) {
  AddRange(aCell.ColIndex(), aCell.RowIndex(), aCell.ColIndex() + aCell.ColSpan() - 1,
           aCell.RowIndex() + aCell.RowSpan() - 1);
}

// Extends aRange only when the result is again a rectangle, that is when both share the same
// columns or the same rows. Returns false, with aRange unchanged, when nothing was extended.
bool TExportRangeList::Absorb(TExportRange& aRange, int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol,
                              int32_t aBottomRow) {
  // Along the shared columns (or rows) a rectangle that touches or overlaps one end extends it.
  const auto grow = [](int32_t& aFirst, int32_t& aLast, int32_t aNewFirst, int32_t aNewLast) {
    const int32_t first = aFirst;
    const int32_t last = aLast;
    bool grown = false;
    if (aNewFirst < first && aNewLast >= first - 1) {
      aFirst = aNewFirst;
      grown = true;
    }
    // The "+ 1" lets neighbours join without overlapping: rows 2 to 4 and new rows 5 to 7 become 2
    // to 7. Both ends can grow in one call, as when 1 to 9 meets 2 to 4.
    if (aNewLast > last && aNewFirst <= last + 1) {
      aLast = aNewLast;
      grown = true;
    }
    return grown;
  };
  int32_t left = aRange.LeftCol(), top = aRange.TopRow(), right = aRange.RightCol(), bottom = aRange.BottomRow();
  bool grown = false;
  if (left == aLeftCol && right == aRightCol) grown = grow(top, bottom, aTopRow, aBottomRow);
  else if (top == aTopRow && bottom == aBottomRow) grown = grow(left, right, aLeftCol, aRightCol);
  if (grown) aRange.SetAbs(left, top, right, bottom);
  return grown;
}

void TExportRangeList::AddRange(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow) {
  // The first range that can grow takes the rectangle and the search ends; the grown range is not
  // joined with others in the list.
  for (const auto& range : theList)
    if (Absorb(*range, aLeftCol, aTopRow, aRightCol, aBottomRow)) return;
  NewItem()->SetAbs(aLeftCol, aTopRow, aRightCol, aBottomRow);
}

void TExportRangeList::ExtractRange(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow) {
  const TWbRect cut{aLeftCol, aTopRow, aRightCol, aBottomRow};
  std::vector<TWbRect> parts;
  for (size_t i = 0; i < theList.size();) {
    const TExportRange& range = *theList[i];
    // A copy of the corners, since the range itself is freed before its parts are inserted.
    const TWbRect rect{range.LeftCol(), range.TopRow(), range.RightCol(), range.BottomRow()};
    if (!SubtractRect(parts, cut, rect)) {
      ++i;
      continue;
    }
    theList.erase(theList.begin() + static_cast<std::ptrdiff_t>(i));
    // The parts take the old range's place in the order, and i moves past them so they are not cut
    // again. With no parts left, i stays, as the next range has moved into this position.
    for (const TWbRect& part : parts) NewItem(static_cast<int32_t>(i++))->SetAbs(part.Left, part.Top, part.Right, part.Bottom);
  }
}

bool TExportRangeList::IsInWorksheet(int32_t aMaxColCount, int32_t aMaxRowCount) const {
  return std::any_of(theList.begin(), theList.end(),
                     [&](const auto& aRange) { return aRange->IsInWorksheet(aMaxColCount, aMaxRowCount); });
}

std::u16string TExportRangeList::RangesText() const {
  std::u16string text;
  for (const auto& range : theList) {
    // A range that starts beyond the sheet has nothing to show; one that only ends beyond it is
    // clipped below.
    if (range->Row() >= kWbMaxRows || range->Col() >= kWbMaxCols) continue;
    TExportRange clipped;
    // Clipping works on a copy, so the list keeps its full extents. A right column of 20000 is
    // written as 16383, the last one.
    clipped.Assign(range.get());
    if (clipped.HasCols()) clipped.SetRightCol(std::min(clipped.RightCol(), kWbMaxCols - 1));
    if (clipped.HasRows()) clipped.SetBottomRow(std::min(clipped.BottomRow(), kWbMaxRows - 1));
    if (!text.empty()) text += u' ';
    text += clipped.RangeText(nullptr);
  }
  return text;
}

void TExportRangeList::SetRangesText(std::u16string_view aText, char16_t aDelimiter) {
  Clear();
  size_t start = 0;
  // "<=" lets the part after the last delimiter be read, even an empty one; start then becomes
  // size + 1 and ends the loop.
  while (start <= aText.size()) {
    size_t end = aText.find(aDelimiter, start);
    if (end == std::u16string_view::npos) end = aText.size();
    TExportRange part;
    // Parts that do not parse are skipped without notice, and the rest are still added.
    if (part.SetRangeText(aText.substr(start, end - start))) NewItem()->Assign(&part);
    start = end + 1;
  }
}

// Writes whole lines as a full block with both corners: column 1 with a negative row becomes row 0
// with a span of 1048576, so the text runs from B1 to B1048576.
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
