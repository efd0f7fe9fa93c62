#pragma once
// Worksheets, rows and columns of the workbook model with their lists: creation and
// defaults, naming, cell lookups, measures, grouping, hiding and page breaks, the width of
// every column and height of every row before a sheet is written, and saving on the fly.
//
// Widths and heights are screen pixels; a negative one means "not set".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "workbook/lists/DoubleList.h"
#include "workbook/model/ExportCellStyle.h"
#include "workbook/model/ExportSheetSettings.h"
#include "workbook/lists/OwnedList.h"
#include "workbook/lists/SparseText.h"

class TWbExport;
class TWbCustomExporter;
class TExportCell;
class TExportCellString;
class TExportCellNumber;
class TExportCellEmpty;
class TExportRow;
class TExportCol;
class TExportWorkSheet;

enum class TExportWorkSheetVisibility : uint8_t { ewvVisible, ewvHidden, ewvVeryHidden };
enum class TExportCalculateRowHeight : uint8_t { erhSingleLine, erhMultiLine, erhForceAuto };
// 0..7
using TExportGroupLevel = uint8_t;

using TExportAddRowEvent = std::function<void(TWbExport* aExport, TExportWorkSheet* aWorkSheet, TExportRow* aRow)>;
using TExportAddRowEvent2 = std::function<void(TWbExport* aExport, TWbCustomExporter* aExporter,
                                               TExportWorkSheet* aWorkSheet, int32_t aRowIndex)>;

// Raises EWbExportException "<aWhere>: invalid parameters".
[[noreturn]] void WbInvalidParameters(const char16_t* aWhere);

class TExportWorkSheets : public TOwnedList {
public:
  explicit TExportWorkSheets(TWbExport* aExportObject);
  ~TExportWorkSheets() override { Clear(); }
  TWbExport* ExportObject() const { return fExportObject; }
  TExportWorkSheet* GetWS(int32_t aIndex) const;
  // The first worksheet whose title equals aTitle exactly; null otherwise.
  TExportWorkSheet* Find(std::u16string_view aTitle) const;

private:
  TWbExport* fExportObject;
};

class TExportCells : public TOwnedList {
public:
  explicit TExportCells(TExportRow* aExportRow);
  ~TExportCells() override { Clear(); }
  // The list's owner object: a row keeps no second pointer to itself in every list.
  TExportRow* ExportRow() const;
  TExportCell* GetC(int32_t aIndex) const;
  // The workbook's, once the row is in one.
  TWbArena* Arena() const override;
};

class TExportRows : public TOwnedList {
public:
  explicit TExportRows(TExportWorkSheet* aWorkSheet);
  ~TExportRows() override { Clear(); }
  TExportWorkSheet* WorkSheet() const;
  // The workbook's, once the sheet is in one.
  TWbArena* Arena() const override;
  // The row at aIndex, appending rows until it exists.
  TExportRow* GetER(int32_t aIndex);
  TExportRow* GetI(int32_t aIndex) const;
  double DefaultHeight() const { return fDefaultHeight; }
  void SetDefaultHeight(double aValue) { fDefaultHeight = aValue; }
  void GroupRows(int32_t aTopRow, int32_t aBottomRow, bool aHideRows);
  void UnGroupRows(int32_t aTopRow, int32_t aBottomRow, bool aShowRows);
  void Assign(const TOwnedList& aFromList) override;

private:
  double fDefaultHeight = -1;
};

class TExportCols : public TOwnedList {
public:
  explicit TExportCols(TExportWorkSheet* aWorkSheet);
  ~TExportCols() override { Clear(); }
  TExportWorkSheet* WorkSheet() const;
  // The column record at aIndex, appending records until it exists.
  TExportCol* GetEC(int32_t aIndex);
  TExportCol* GetI(int32_t aIndex) const;
  double DefaultWidth() const { return fDefaultWidth; }
  void SetDefaultWidth(double aValue) { fDefaultWidth = aValue; }
  void GroupCols(int32_t aLeftCol, int32_t aRightCol, bool aHideCols);
  void UnGroupCols(int32_t aLeftCol, int32_t aRightCol, bool aShowCols);
  // An empty cell at aColIndex in every row that reaches that far, and a record there when
  // one exists.
  void InsertWithCells(int32_t aColIndex);
  void DeleteWithCells(int32_t aColIndex);
  // Copies a column's record and cells onto another column.
  void AssignWithCells(int32_t aSourceCol, int32_t aDestinationCol);
  void Assign(const TOwnedList& aFromList) override;

private:
  double fDefaultWidth = -1;
};

class TExportWorkSheet : public TOwnedListObject {
public:
  RK_OWNED_CLASS(TExportWorkSheet)
  TExportWorkSheet();
  ~TExportWorkSheet() override;

  TWbExport* ExportObject() const;
  const std::u16string& Title() const { return fTitle; }
  // Backslash, slash, colon, asterisk, question mark, double quote and square brackets
  // become hyphens.
  void SetTitle(std::u16string_view aTitle);
  const std::u16string& CodeName() const { return fCodeName; }
  void SetCodeName(std::u16string aValue) { fCodeName = std::move(aValue); }

  TExportRows& Rows() { return *fRows; }
  const TExportRows& Rows() const { return *fRows; }
  TExportCols& Cols() { return *fCols; }
  const TExportCols& Cols() const { return *fCols; }
  TExportCellStyle& Style() { return *fStyle; }
  const TExportCellStyle& Style() const { return *fStyle; }
  TExportHeaders& Header() { return *fHeader; }
  TExportHeaders& Footer() { return *fFooter; }
  TExportPageSettings& PageSettings() { return *fPageSettings; }
  const TExportPageSettings& PageSettings() const { return *fPageSettings; }
  TExportWindowSettings& WindowSettings() { return *fWindowSettings; }
  TExportWorkSheetProtection& Protection() { return fProtection; }
  const std::u16string& ExcelNumberFormat() const { return fExcelNumberFormat; }
  void SetExcelNumberFormat(std::u16string aValue) { fExcelNumberFormat = std::move(aValue); }
  TExportWorkSheetVisibility Visibility() const { return fVisibility; }
  void SetVisibility(TExportWorkSheetVisibility aValue) { fVisibility = aValue; }

  // Before a row is added the cells of the current last row fold their working fonts and
  // borders into the workbook's lists. Appended for aPosition < 0, else inserted.
  TExportRow* AddRow(int32_t aPosition = -1);
  TExportRow* AddRows(int32_t aRowCount);
  bool FindRow(int32_t aRowIndex, TExportRow*& aRow) const;
  bool FindCol(int32_t aColIndex, TExportCol*& aCol) const;
  bool FindCell(int32_t aColIndex, int32_t aRowIndex, TExportCell*& aCell) const;
  bool FindCell(std::u16string_view aCellColRow, TExportCell*& aCell) const;
  TExportRow* FindCreateRow(int32_t aRowIndex);
  TExportCol* FindCreateCol(int32_t aColIndex);
  TExportCell* FindCreateCell(int32_t aColIndex, int32_t aRowIndex, TOwnedListObjectClass aCellClass,
                              bool aTransform);
  // Null when the reference does not parse.
  TExportCell* FindCreateCell(std::u16string_view aCellColRow, TOwnedListObjectClass aCellClass, bool aTransform);
  std::u16string GetCellSqlText(int32_t aColIndex, int32_t aRowIndex) const;
  void DeleteEmptyRowsFromEnd();
  void DeleteEmptyCellsAndRowsFromEnd();
  int32_t GetRealColCount(bool aConsiderWholeDocument) const;
  int32_t GetRealRowCount(bool aConsiderWholeDocument) const;

  // The width of every column and the height of every row (or of row aOnlyRow alone).
  void CalculateColWidthsRowHeights(TWbCustomExporter& aExporter, TDoubleList& aColWidths, TDoubleList& aRowHeights,
                                    int32_t aOnlyRow);
  // The pixel offset of a cell position from an anchor cell.
  void CellToPosition(TWbCustomExporter& aExporter, const TDoubleList& aColWidths, const TDoubleList& aRowHeights,
                      int32_t inCol, double inColOffset, int32_t inRow, double inRowOffset, int32_t inAnchorCol,
                      int32_t inAnchorRow, int32_t& outColOffset, int32_t& outRowOffset) const;
  void PositionToCell(TWbCustomExporter& aExporter, const TDoubleList& aColWidths, const TDoubleList& aRowHeights,
                      int32_t inCol, double inColOffset, int32_t inRow, double inRowOffset, int32_t& outCol,
                      int32_t& outColOffset, int32_t& outRow, int32_t& outRowOffset) const;
  void PositionToCell(TWbCustomExporter& aExporter, int32_t inCol, double inColOffset, int32_t inRow,
                      double inRowOffset, int32_t& outCol, int32_t& outColOffset, int32_t& outRow,
                      int32_t& outRowOffset);
  // Makes the row count exactly aValue.
  void SetSaveOnTheFlyRows(int32_t aValue);
  // Called by an exporter for every row it is about to write while the workbook saves on
  // the fly: hands the row to the events, frees the written rows' disposable cells and, with
  // a width list, measures this row.
  void SaveOnTheFly(TWbCustomExporter& aExporter, int32_t aRowIndex, TDoubleList* aColWidths,
                    TDoubleList* aRowHeights);
  const TExportAddRowEvent& SaveOnTheFlyOnAddRow() const { return fSaveOnTheFlyOnAddRow; }
  void SetSaveOnTheFlyOnAddRow(TExportAddRowEvent aValue) { fSaveOnTheFlyOnAddRow = std::move(aValue); }
  const TExportAddRowEvent2& SaveOnTheFlyOnAddRow2() const { return fSaveOnTheFlyOnAddRow2; }
  void SetSaveOnTheFlyOnAddRow2(TExportAddRowEvent2 aValue) { fSaveOnTheFlyOnAddRow2 = std::move(aValue); }
  void* OnTheFlyParam() const { return fOnTheFlyParam; }
  void SetOnTheFlyParam(void* aValue) { fOnTheFlyParam = aValue; }

  // What new cells take.
  TCellHAlignment NewCellStringAlignment = TCellHAlignment::cahAuto;
  bool NewCellStringUseSharedStrings = true;
  std::u16string NewCellStringFormat;
  TCellHAlignment NewCellDateTimeAlignment = TCellHAlignment::cahCenter;
  std::u16string NewCellDateFormat;
  std::u16string NewCellTimeFormat;
  TCellHAlignment NewCellNumberAlignment = TCellHAlignment::cahRight;
  bool NewCellNumberEmptyIfZero = false;
  TCellVAlignment NewCellVAlignment = TCellVAlignment::cavAuto;
  bool NewCellWrapText = false;
  TColor NewCellBGColor = clNone;
  TExportCellBorders& NewCellBorders() { return fNewCellBorders; }
  TExportFont& NewCellFont() { return fNewCellFont; }

protected:
  void DoCreate() override;
  void AssignTo(TPersistent* aDest) const override;

private:
  std::u16string fTitle;
  std::u16string fCodeName;
  std::unique_ptr<TExportRows> fRows;
  std::unique_ptr<TExportCols> fCols;
  std::unique_ptr<TExportHeaders> fHeader;
  std::unique_ptr<TExportHeaders> fFooter;
  std::unique_ptr<TExportPageSettings> fPageSettings;
  std::unique_ptr<TExportWindowSettings> fWindowSettings;
  std::unique_ptr<TExportCellStyle> fStyle;
  std::u16string fExcelNumberFormat;
  TExportWorkSheetProtection fProtection;
  TExportWorkSheetVisibility fVisibility = TExportWorkSheetVisibility::ewvVisible;
  TExportAddRowEvent fSaveOnTheFlyOnAddRow;
  TExportAddRowEvent2 fSaveOnTheFlyOnAddRow2;
  void* fOnTheFlyParam = nullptr;
  TExportCellBorders fNewCellBorders;
  TExportFont fNewCellFont;
};

class TExportRow : public TOwnedListObject {
public:
  RK_OWNED_CLASS(TExportRow)
  TExportRow();
  ~TExportRow() override;

  TExportWorkSheet* WorkSheet() const;
  int32_t RowIndex() const { return IndexInList(); }
  TExportCells& Cells() { return fCells; }
  const TExportCells& Cells() const { return fCells; }

  // Cells appended at the end of the row.
  TExportCell* AddCellCustom(TOwnedListObjectClass aCellClass);
  TExportCellString* AddCellString(const std::u16string& aText);
  TExportCellNumber* AddCellNumber(double aValue, int aDecimalPlaces);
  TExportCellEmpty* AddCellEmpty();
  // The last one; null for 0.
  TExportCellEmpty* AddCellsEmpty(int32_t aCellCount);
  bool FindCell(int32_t aColIndex, TExportCell*& aCell) const;
  // Empty cells up to aColIndex, then a new cell of aCellClass, or the existing cell
  // (transformed into aCellClass with aTransform).
  TExportCell* FindCreateCell(int32_t aColIndex, TOwnedListObjectClass aCellClass, bool aTransform);
  std::u16string GetCellSqlText(int32_t aColIndex) const;
  // Deletes unused cells from the end; a spanning cell where it stops spans again.
  void DeleteEmptyCellsFromEnd();

  double Height() const { return fHeight; }
  // A height >= 0 also sets erhSingleLine.
  TExportRow& SetHeight(double aHeight);
  TExportCalculateRowHeight CalculateRowHeight() const { return fCalculateRowHeight; }
  // erhForceAuto also sets the height to -1.
  TExportRow& SetCalculateRowHeight(TExportCalculateRowHeight aMode);
  bool Hidden() const { return fHidden; }
  TExportRow& SetHidden(bool aValue) { fHidden = aValue; return *this; }
  bool PageBreakBefore() const { return fPageBreakBefore; }
  TExportRow& SetPageBreakBefore(bool aValue) { fPageBreakBefore = aValue; return *this; }
  TExportGroupLevel GroupLevel() const { return fGroupLevel; }
  // Clamped to 0..7.
  TExportRow& SetGroupLevel(int aValue);
  TExportRow& IncGroupLevel(int aInc) { return SetGroupLevel(fGroupLevel + aInc); }
  // The row's own style, made as a copy of the sheet's on first use.
  TExportCellStyle& Style();
  bool HasStyle() const { return fStyle != nullptr; }
  // The own style, else the sheet's.
  const TExportCellStyle& EffectiveStyle() const;
  const std::u16string& ExcelNumberFormat() const { return fExcelNumberFormat.Get(); }
  void SetExcelNumberFormat(std::u16string aValue) { fExcelNumberFormat.Set(std::move(aValue)); }

protected:
  void DoCreate() override;
  void AssignTo(TPersistent* aDest) const override;

private:
  // In the spare bytes of the list item beneath, which keeps every row a word smaller.
  bool fHidden : 1 = false;
  bool fPageBreakBefore : 1 = false;
  TExportGroupLevel fGroupLevel : 3 = 0;
  TExportCalculateRowHeight fCalculateRowHeight = TExportCalculateRowHeight::erhSingleLine;
  double fHeight = -1;
  std::unique_ptr<TExportCellStyle> fStyle;
  TSparseText fExcelNumberFormat;
  TExportCells fCells{this};
};

class TExportCol : public TOwnedListObject {
public:
  RK_OWNED_CLASS(TExportCol)
  TExportWorkSheet* WorkSheet() const;
  int32_t ColIndex() const { return IndexInList(); }
  double Width() const { return fWidth; }
  TExportCol& SetWidth(double aWidth) { fWidth = aWidth; return *this; }
  bool Hidden() const { return fHidden; }
  TExportCol& SetHidden(bool aValue) { fHidden = aValue; return *this; }
  bool PageBreakBefore() const { return fPageBreakBefore; }
  TExportCol& SetPageBreakBefore(bool aValue) { fPageBreakBefore = aValue; return *this; }
  TExportGroupLevel GroupLevel() const { return fGroupLevel; }
  TExportCol& SetGroupLevel(int aValue);
  TExportCol& IncGroupLevel(int aInc) { return SetGroupLevel(fGroupLevel + aInc); }
  TExportCellStyle& Style();
  bool HasStyle() const { return fStyle != nullptr; }
  const std::u16string& ExcelNumberFormat() const { return fExcelNumberFormat.Get(); }
  void SetExcelNumberFormat(std::u16string aValue) { fExcelNumberFormat.Set(std::move(aValue)); }

protected:
  void DoCreate() override;
  void AssignTo(TPersistent* aDest) const override;

private:
  double fWidth = -1;
  bool fHidden = false;
  bool fPageBreakBefore = false;
  std::unique_ptr<TExportCellStyle> fStyle;
  TExportGroupLevel fGroupLevel = 0;
  TSparseText fExcelNumberFormat;
};

inline TExportRow* TExportCells::ExportRow() const { return static_cast<TExportRow*>(OwnerObject()); }
