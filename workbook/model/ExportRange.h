#pragma once
// Rectangular cell ranges and single cell addresses of the workbook model. A negative column
// or row means none, so that a range can stand for whole rows or whole columns.

#include <cstdint>
#include <string>

#include "platform/rtl/Persistent.h"

class TExportWorkSheet;

class TExportRange : public TPersistent {
public:
  TExportRange() = default;
  explicit TExportRange(TExportWorkSheet* aWorkSheet) : theWorkSheet(aWorkSheet) {}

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

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  int32_t theRow = 0;
  int32_t theCol = 0;
};

// The frozen panes of a window: Col frozen columns, Row frozen rows; set when either is above 0.
class TExportWindowSplit : public TExportCellAddress {};
