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
  explicit TExportRange(TExportWorkSheet* aWorkSheet) : fWorkSheet(aWorkSheet) {}

  TExportWorkSheet* WorkSheet() const { return fWorkSheet; }
  int32_t Col() const { return fCol; }
  int32_t Row() const { return fRow; }
  int32_t ColSpan() const { return fColSpan; }
  int32_t RowSpan() const { return fRowSpan; }
  int32_t LeftCol() const { return fCol; }
  int32_t TopRow() const { return fRow; }
  int32_t RightCol() const { return fCol + fColSpan - 1; }
  int32_t BottomRow() const { return fRow + fRowSpan - 1; }
  bool Col1Abs() const { return fCol1Abs; }
  bool Row1Abs() const { return fRow1Abs; }
  bool Col2Abs() const { return fCol2Abs; }
  bool Row2Abs() const { return fRow2Abs; }

  void SetCol(int32_t aValue) { fCol = aValue; }
  void SetRow(int32_t aValue) { fRow = aValue; }
  void SetColSpan(int32_t aValue) { fColSpan = aValue; }
  void SetRowSpan(int32_t aValue) { fRowSpan = aValue; }
  void SetRightCol(int32_t aValue) { fColSpan = aValue - fCol + 1; }
  void SetBottomRow(int32_t aValue) { fRowSpan = aValue - fRow + 1; }
  void SetAbsolute(bool aCol1Abs, bool aRow1Abs, bool aCol2Abs, bool aRow2Abs);

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  TExportWorkSheet* fWorkSheet = nullptr;
  int32_t fCol = -1;
  int32_t fRow = -1;
  int32_t fColSpan = 1;
  int32_t fRowSpan = 1;
  bool fCol1Abs = false;
  bool fRow1Abs = false;
  bool fCol2Abs = false;
  bool fRow2Abs = false;
};

// The reference of a range for an XLSX selection: negative starts become 0, open ends reach
// the sheet's last column or row.
std::u16string GetRangeXLSXRef(const TExportRange& aRange);

class TExportCellAddress : public TPersistent {
public:
  TExportCellAddress() = default;
  TExportCellAddress(int32_t aCol, int32_t aRow) : fRow(aRow), fCol(aCol) {}
  int32_t Row() const { return fRow; }
  int32_t Col() const { return fCol; }
  void SetRow(int32_t aValue) { fRow = aValue; }
  void SetCol(int32_t aValue) { fCol = aValue; }

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  int32_t fRow = 0;
  int32_t fCol = 0;
};

// The frozen panes of a window: Col frozen columns, Row frozen rows; set when either is above 0.
class TExportWindowSplit : public TExportCellAddress {};
