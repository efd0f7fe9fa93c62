#pragma once
// Rectangular cell ranges and single cell addresses of the workbook model. A negative column
// or row means none, so that a range can stand for whole rows or whole columns.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Persistent.h"
#include "workbook/lists/OwnedList.h"

class TExportCell;
class TExportWorkSheet;

class TExportRange : public TPersistent {
public:
  TExportRange() = default;
  explicit TExportRange(TExportWorkSheet* aWorkSheet) : theWorkSheet(aWorkSheet) {}
  TExportRange(int32_t aCol, int32_t aRow, int32_t aColSpan, int32_t aRowSpan)
      : theCol(aCol), theRow(aRow), theColSpan(aColSpan), theRowSpan(aRowSpan) {}

  TExportWorkSheet* WorkSheet() const { return theWorkSheet; }
  int32_t Col() const { return theCol; }
  int32_t Row() const { return theRow; }
  int32_t ColSpan() const { return theColSpan; }
  int32_t RowSpan() const { return theRowSpan; }
  int32_t LeftCol() const { return theCol; }
  int32_t TopRow() const { return theRow; }
  int32_t RightCol() const { return theCol + theColSpan - 1; }
  int32_t BottomRow() const { return theRow + theRowSpan - 1; }
  bool Col1Abs() const { return theCol1Abs; }
  bool Row1Abs() const { return theRow1Abs; }
  bool Col2Abs() const { return theCol2Abs; }
  bool Row2Abs() const { return theRow2Abs; }

  void SetCol(int32_t aValue) { theCol = aValue; }
  void SetRow(int32_t aValue) { theRow = aValue; }
  void SetColSpan(int32_t aValue) { theColSpan = aValue; }
  void SetRowSpan(int32_t aValue) { theRowSpan = aValue; }
  void SetRightCol(int32_t aValue) { theColSpan = aValue - theCol + 1; }
  void SetBottomRow(int32_t aValue) { theRowSpan = aValue - theRow + 1; }
  void SetAbsolute(bool aCol1Abs, bool aRow1Abs, bool aCol2Abs, bool aRow2Abs);

  TExportRange* SetRange(int32_t aCol, int32_t aRow, int32_t aColSpan, int32_t aRowSpan);
  TExportRange* SetRange(TExportWorkSheet* aWorkSheet, int32_t aCol, int32_t aRow, int32_t aColSpan,
                         int32_t aRowSpan);
  // By corners.
  TExportRange* SetAbs(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow);
  // Whole columns (no rows) or whole rows (no columns).
  TExportRange* SetColRange(int32_t aCol, int32_t aColSpan);
  TExportRange* SetRowRange(int32_t aRow, int32_t aRowSpan);

  // Also takes a cell's position and spans, clearing the absolute flags.
  void Assign(const TPersistent* aSource) override;
  bool IsInWorksheet(int32_t aMaxColCount, int32_t aMaxRowCount) const;
  // Appends the range's existing cells of aCellClass (or derived), row by row.
  void GetCells(std::vector<TExportCell*>& aCellList, TOwnedListObjectClass aCellClass) const;
  bool HasCols() const { return theCol >= 0 && theColSpan >= 1; }
  bool HasRows() const { return theRow >= 0 && theRowSpan >= 1; }
  bool HasColsAndRows() const { return HasCols() && HasRows(); }
  // The A1 text, sheet-qualified when the range has a sheet.
  std::u16string RangeText() const;
  // The A1 text qualified with aWorkSheet's title, or unqualified without a sheet.
  std::u16string RangeText(const TExportWorkSheet* aWorkSheet) const;
  // A cell or a block of cells, optionally sheet-qualified; false leaves the range unchanged.
  bool SetRangeText(std::u16string_view aText);

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  TExportWorkSheet* theWorkSheet = nullptr;
  int32_t theCol = -1;
  int32_t theRow = -1;
  int32_t theColSpan = 1;
  int32_t theRowSpan = 1;
  bool theCol1Abs = false;
  bool theRow1Abs = false;
  bool theCol2Abs = false;
  bool theRow2Abs = false;
};

// A list of ranges that grows adjacent rectangles into one another and cuts rectangles out.
class TExportRangeList {
public:
  int32_t Count() const { return static_cast<int32_t>(theList.size()); }
  TExportRange* GetI(int32_t aIndex) const { return theList.at(static_cast<size_t>(aIndex)).get(); }
  TExportRange* operator[](int32_t aIndex) const { return GetI(aIndex); }
  // Appended for a negative index, else inserted there.
  TExportRange* NewItem(int32_t aIndex = -1);
  void Delete(int32_t aIndex);
  void Clear() { theList.clear(); }
  void AddCell(const TExportCell& aCell);
  // The first range sharing both columns (or both rows) that touches or overlaps the rectangle
  // grows over it; otherwise it becomes a range of its own.
  void AddRange(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow);
  // Replaces every range the rectangle meets by its parts outside the rectangle.
  void ExtractRange(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow);
  bool IsInWorksheet(int32_t aMaxColCount, int32_t aMaxRowCount) const;
  // The ranges inside the XLSX sheet, blank-separated.
  std::u16string RangesText() const;
  // Clears the list; parts that are no cell or block are skipped.
  void SetRangesText(std::u16string_view aText, char16_t aDelimiter);

private:
  bool Absorb(TExportRange& aRange, int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow);

  std::vector<std::unique_ptr<TExportRange>> theList;
};

// Splits an A1 text into its sheet name and its reference. A quoted name runs to its closing
// quote, with "''" read as "'"; an unquoted one to the first "!". False for an unclosed quote
// or a quoted name not followed by "!".
bool SplitSheetReference(std::u16string_view aText, std::u16string& aSheet, std::u16string_view& aReference);

// The reference of a range for an XLSX selection: negative starts become 0, open ends reach
// the sheet's last column or row.
std::u16string GetRangeXLSXRef(const TExportRange& aRange);

class TExportCellAddress : public TPersistent {
public:
  TExportCellAddress() = default;
  TExportCellAddress(int32_t aCol, int32_t aRow) : theRow(aRow), theCol(aCol) {}
  int32_t Row() const { return theRow; }
  int32_t Col() const { return theCol; }
  void SetRow(int32_t aValue) { theRow = aValue; }
  void SetCol(int32_t aValue) { theCol = aValue; }
  void SetColRow(int32_t aCol, int32_t aRow) {
    theCol = aCol;
    theRow = aRow;
  }

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  int32_t theRow = 0;
  int32_t theCol = 0;
};

// The frozen panes of a window: Col frozen columns, Row frozen rows; set when either is above 0.
class TExportWindowSplit : public TExportCellAddress {};
