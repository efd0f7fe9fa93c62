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

#include "platform/rtl/Variants.h"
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
class TExportCellPercent;
class TExportCellScientific;
class TExportCellFraction;
class TExportCellCurrency;
class TExportCellBoolean;
class TExportCellDate;
class TExportCellDateTime;
class TExportCellDateTimeWS;
class TExportCellTime;
class TExportCellTimeWS;
enum class TExportCellCurrencyPosition : uint8_t;
class TExportRow;
class TExportCol;
class TExportWorkSheet;
class TExportConditionalFormatting;
class TExportConditionalFormattingList;
class TExportDataValidation;
class TExportDataValidationList;
class TExportNamedCells;
struct TWbRect;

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
  TWbExport* ExportObject() const { return theExportObject; }
  TExportWorkSheet* GetWS(int32_t aIndex) const;
  // The first worksheet whose title equals aTitle exactly; null otherwise.
  TExportWorkSheet* Find(std::u16string_view aTitle) const;

private:
  TWbExport* theExportObject;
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
  double DefaultHeight() const { return theDefaultHeight; }
  void SetDefaultHeight(double aValue) { theDefaultHeight = aValue; }
  void GroupRows(int32_t aTopRow, int32_t aBottomRow, bool aHideRows);
  void UnGroupRows(int32_t aTopRow, int32_t aBottomRow, bool aShowRows);
  void Assign(const TOwnedList& aFromList) override;

private:
  double theDefaultHeight = -1;
};

class TExportCols : public TOwnedList {
public:
  explicit TExportCols(TExportWorkSheet* aWorkSheet);
  ~TExportCols() override { Clear(); }
  TExportWorkSheet* WorkSheet() const;
  // The column record at aIndex, appending records until it exists.
  TExportCol* GetEC(int32_t aIndex);
  TExportCol* GetI(int32_t aIndex) const;
  double DefaultWidth() const { return theDefaultWidth; }
  void SetDefaultWidth(double aValue) { theDefaultWidth = aValue; }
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
  double theDefaultWidth = -1;
};

class TExportWorkSheet : public TOwnedListObject {
public:
  RK_OWNED_CLASS(TExportWorkSheet)
  TExportWorkSheet();
  ~TExportWorkSheet() override;

  TWbExport* ExportObject() const;
  const std::u16string& Title() const { return theTitle; }
  // Backslash, slash, colon, asterisk, question mark, double quote and square brackets
  // become hyphens.
  void SetTitle(std::u16string_view aTitle);
  const std::u16string& CodeName() const { return theCodeName; }
  void SetCodeName(std::u16string aValue) { theCodeName = std::move(aValue); }

  // The sheet's own names, made on first use.
  TExportNamedCells& NamedCells();
  TExportNamedCells* NamedCells_ReadOnly() const { return theNamedCells.get(); }
  TExportRows& Rows() { return *theRows; }
  const TExportRows& Rows() const { return *theRows; }
  TExportCols& Cols() { return *theCols; }
  const TExportCols& Cols() const { return *theCols; }
  TExportCellStyle& Style() { return *theStyle; }
  const TExportCellStyle& Style() const { return *theStyle; }
  TExportHeaders& Header() { return *theHeader; }
  const TExportHeaders& Header() const { return *theHeader; }
  TExportHeaders& Footer() { return *theFooter; }
  const TExportHeaders& Footer() const { return *theFooter; }
  TExportPageSettings& PageSettings() { return *thePageSettings; }
  const TExportPageSettings& PageSettings() const { return *thePageSettings; }
  TExportWindowSettings& WindowSettings() { return *theWindowSettings; }
  const TExportWindowSettings& WindowSettings() const { return *theWindowSettings; }
  TExportWorkSheetProtection& Protection() { return theProtection; }
  const TExportWorkSheetProtection& Protection() const { return theProtection; }
  const std::u16string& ExcelNumberFormat() const { return theExcelNumberFormat; }
  void SetExcelNumberFormat(std::u16string aValue) { theExcelNumberFormat = std::move(aValue); }
  TExportWorkSheetVisibility Visibility() const { return theVisibility; }
  void SetVisibility(TExportWorkSheetVisibility aValue) { theVisibility = aValue; }
  TExportConditionalFormattingList& ConditionalFormattingList() { return *theConditionalFormattingList; }
  const TExportConditionalFormattingList& ConditionalFormattingList() const { return *theConditionalFormattingList; }
  TExportDataValidationList& DataValidationList() { return *theDataValidationList; }
  const TExportDataValidationList& DataValidationList() const { return *theDataValidationList; }

  // The conditional format and the data validation of exactly the rectangle: made when
  // missing, or found only (null when no item holds it).
  TExportConditionalFormatting& ConditionalFormattingOf(const TWbRect& aRect);
  TExportConditionalFormatting* FindConditionalFormatting(const TWbRect& aRect) const;
  TExportDataValidation& DataValidationOf(const TWbRect& aRect);
  TExportDataValidation* FindDataValidation(const TWbRect& aRect) const;
  // Whether a conditional format or a data validation holds the cell's block.
  bool RangeListsHold(const TExportCell& aCell) const;
  // The conditional format and data validation of a rectangle of aFrom onto one of this
  // sheet (of the same size); with aRemoveWhenNone a rectangle that aFrom has none for is cut
  // out of this sheet's lists.
  void CopyRangeProperties(const TExportWorkSheet& aFrom, const TWbRect& aFromRect, const TWbRect& aToRect,
                           bool aRemoveWhenNone);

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
  // The width of every column alone.
  void CalculateColWidths(TWbCustomExporter& aExporter, TDoubleList& aColWidths);
  // The heights of rows aFirst .. aLast, set where aRowHeights has them and added after.
  void CalculateRowHeights(TWbCustomExporter& aExporter, const TDoubleList& aColWidths, TDoubleList& aRowHeights,
                           int32_t aFirst, int32_t aLast);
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
  // SaveOnTheFly's steps, for an exporter that frees the written cells later: hands the row
  // to the events and answers whether it did.
  bool SaveOnTheFlyHook(TWbCustomExporter& aExporter, int32_t aRowIndex);
  // Frees the disposable cells at the ends of the rows before aEndRow, back to the first row
  // that holds none.
  void FreeWrittenCells(int32_t aEndRow);
  const TExportAddRowEvent& SaveOnTheFlyOnAddRow() const { return theSaveOnTheFlyOnAddRow; }
  void SetSaveOnTheFlyOnAddRow(TExportAddRowEvent aValue) { theSaveOnTheFlyOnAddRow = std::move(aValue); }
  const TExportAddRowEvent2& SaveOnTheFlyOnAddRow2() const { return theSaveOnTheFlyOnAddRow2; }
  void SetSaveOnTheFlyOnAddRow2(TExportAddRowEvent2 aValue) { theSaveOnTheFlyOnAddRow2 = std::move(aValue); }
  void* OnTheFlyParam() const { return theOnTheFlyParam; }
  void SetOnTheFlyParam(void* aValue) { theOnTheFlyParam = aValue; }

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
  TExportCellBorders& NewCellBorders() { return theNewCellBorders; }
  TExportFont& NewCellFont() { return theNewCellFont; }

protected:
  void DoCreate() override;
  void AssignTo(TPersistent* aDest) const override;

private:
  std::u16string theTitle;
  std::u16string theCodeName;
  std::unique_ptr<TExportRows> theRows;
  std::unique_ptr<TExportCols> theCols;
  std::unique_ptr<TExportHeaders> theHeader;
  std::unique_ptr<TExportHeaders> theFooter;
  std::unique_ptr<TExportPageSettings> thePageSettings;
  std::unique_ptr<TExportWindowSettings> theWindowSettings;
  std::unique_ptr<TExportCellStyle> theStyle;
  std::unique_ptr<TExportNamedCells> theNamedCells;
  std::u16string theExcelNumberFormat;
  TExportWorkSheetProtection theProtection;
  TExportWorkSheetVisibility theVisibility = TExportWorkSheetVisibility::ewvVisible;
  TExportAddRowEvent theSaveOnTheFlyOnAddRow;
  TExportAddRowEvent2 theSaveOnTheFlyOnAddRow2;
  void* theOnTheFlyParam = nullptr;
  TExportCellBorders theNewCellBorders;
  TExportFont theNewCellFont;
  std::unique_ptr<TExportConditionalFormattingList> theConditionalFormattingList;
  std::unique_ptr<TExportDataValidationList> theDataValidationList;
};

// The conditional format and the data validation of the block that a cell, a row or a column
// stands for: made when missing, or found only. TOwner answers WorkSheet() and Block().
template <typename TOwner>
class TExportRangeProperties {
public:
  TExportConditionalFormatting& ConditionalFormatting() {
    return SheetOrRaise().ConditionalFormattingOf(Owner().Block());
  }
  TExportConditionalFormatting* ConditionalFormatting_ReadOnly() const {
    const TExportWorkSheet* sheet = Owner().WorkSheet();
    return sheet ? sheet->FindConditionalFormatting(Owner().Block()) : nullptr;
  }
  bool ConditionalFormattingAssigned() const { return ConditionalFormatting_ReadOnly() != nullptr; }
  TExportDataValidation& DataValidation() { return SheetOrRaise().DataValidationOf(Owner().Block()); }
  TExportDataValidation* DataValidation_ReadOnly() const {
    const TExportWorkSheet* sheet = Owner().WorkSheet();
    return sheet ? sheet->FindDataValidation(Owner().Block()) : nullptr;
  }
  bool DataValidationAssigned() const { return DataValidation_ReadOnly() != nullptr; }

private:
  const TOwner& Owner() const { return static_cast<const TOwner&>(*this); }
  TExportWorkSheet& SheetOrRaise() const {
    TExportWorkSheet* sheet = Owner().WorkSheet();
    if (sheet == nullptr) WbInvalidParameters(u"TExportRangeProperties.WorkSheet");
    return *sheet;
  }
};

class TExportRow : public TOwnedListObject, public TExportRangeProperties<TExportRow> {
public:
  RK_OWNED_CLASS(TExportRow)
  TExportRow();
  ~TExportRow() override;

  TExportWorkSheet* WorkSheet() const;
  int32_t RowIndex() const { return IndexInList(); }
  TExportCells& Cells() { return theCells; }
  const TExportCells& Cells() const { return theCells; }

  // Cells appended at the end of the row.
  TExportCell* AddCellCustom(TOwnedListObjectClass aCellClass);
  TExportCellString* AddCellString(const std::u16string& aText);
  TExportCellNumber* AddCellNumber(double aValue, int aDecimalPlaces);
  TExportCellPercent* AddCellPercent(double aValue, int aDecimalPlaces);
  TExportCellScientific* AddCellScientific(double aValue, int aDecimalPlaces, int aExponentDigits);
  // General decimals.
  TExportCellFraction* AddCellFraction(double aValue, int aFractionDigits);
  TExportCellCurrency* AddCellCurrency(double aValue, std::u16string_view aCurrencyStr,
                                       TExportCellCurrencyPosition aCurrencyPos, int aDecimalPlaces);
  // A formula in place of the value.
  TExportCellNumber* AddCellFormulaNumber(const std::u16string& aFormula, int aDecimalPlaces);
  TExportCellPercent* AddCellFormulaPercent(const std::u16string& aFormula, int aDecimalPlaces);
  TExportCellScientific* AddCellFormulaScientific(const std::u16string& aFormula, int aDecimalPlaces,
                                                  int aExponentDigits);
  TExportCellCurrency* AddCellFormulaCurrency(const std::u16string& aFormula, std::u16string_view aCurrencyStr,
                                              TExportCellCurrencyPosition aCurrencyPos, int aDecimalPlaces);
  TExportCellBoolean* AddCellBoolean(bool aValue);
  TExportCellDate* AddCellDate(double aDateTime);
  TExportCellDateTime* AddCellDateTime(double aDateTime);
  TExportCellDateTimeWS* AddCellDateTimeWS(double aDateTime);
  TExportCellTime* AddCellTime(double aDateTime);
  TExportCellTimeWS* AddCellTimeWS(double aDateTime);
  TExportCellEmpty* AddCellEmpty();
  // The cell kind follows the variant's type; types without a kind give an empty cell.
  TExportCell* AddCellVariant(const TVariant& aVariant);
  // The last one; null for 0.
  TExportCellEmpty* AddCellsEmpty(int32_t aCellCount);
  bool FindCell(int32_t aColIndex, TExportCell*& aCell) const;
  // Empty cells up to aColIndex, then a new cell of aCellClass, or the existing cell
  // (transformed into aCellClass with aTransform).
  TExportCell* FindCreateCell(int32_t aColIndex, TOwnedListObjectClass aCellClass, bool aTransform);
  std::u16string GetCellSqlText(int32_t aColIndex) const;
  // Deletes unused cells from the end; a spanning cell where it stops spans again.
  void DeleteEmptyCellsFromEnd();

  double Height() const { return theHeight; }
  // A height >= 0 also sets erhSingleLine.
  TExportRow& SetHeight(double aHeight);
  TExportCalculateRowHeight CalculateRowHeight() const { return theCalculateRowHeight; }
  // erhForceAuto also sets the height to -1.
  TExportRow& SetCalculateRowHeight(TExportCalculateRowHeight aMode);
  bool Hidden() const { return theHidden; }
  TExportRow& SetHidden(bool aValue) { theHidden = aValue; return *this; }
  bool PageBreakBefore() const { return thePageBreakBefore; }
  TExportRow& SetPageBreakBefore(bool aValue) { thePageBreakBefore = aValue; return *this; }
  TExportGroupLevel GroupLevel() const { return theGroupLevel; }
  // Clamped to 0..7.
  TExportRow& SetGroupLevel(int aValue);
  TExportRow& IncGroupLevel(int aInc) { return SetGroupLevel(theGroupLevel + aInc); }
  // The row's own style, made as a copy of the sheet's on first use.
  TExportCellStyle& Style();
  bool HasStyle() const { return theStyle != nullptr; }
  // The own style, else the sheet's.
  const TExportCellStyle& EffectiveStyle() const;
  const std::u16string& ExcelNumberFormat() const { return theExcelNumberFormat.Get(); }
  void SetExcelNumberFormat(std::u16string aValue) { theExcelNumberFormat.Set(std::move(aValue)); }
  // Assign, then the conditional format and data validation of the source row.
  void FullAssign(const TExportRow& aSourceRow);
  // The whole row.
  TWbRect Block() const;

protected:
  void DoCreate() override;
  void AssignTo(TPersistent* aDest) const override;

private:
  // In the spare bytes of the list item beneath, which keeps every row a word smaller.
  bool theHidden : 1 = false;
  bool thePageBreakBefore : 1 = false;
  TExportGroupLevel theGroupLevel : 3 = 0;
  TExportCalculateRowHeight theCalculateRowHeight = TExportCalculateRowHeight::erhSingleLine;
  double theHeight = -1;
  std::unique_ptr<TExportCellStyle> theStyle;
  TSparseText theExcelNumberFormat;
  TExportCells theCells{this};
};

class TExportCol : public TOwnedListObject, public TExportRangeProperties<TExportCol> {
public:
  RK_OWNED_CLASS(TExportCol)
  TExportWorkSheet* WorkSheet() const;
  int32_t ColIndex() const { return IndexInList(); }
  double Width() const { return theWidth; }
  TExportCol& SetWidth(double aWidth) { theWidth = aWidth; return *this; }
  bool Hidden() const { return theHidden; }
  TExportCol& SetHidden(bool aValue) { theHidden = aValue; return *this; }
  bool PageBreakBefore() const { return thePageBreakBefore; }
  TExportCol& SetPageBreakBefore(bool aValue) { thePageBreakBefore = aValue; return *this; }
  TExportGroupLevel GroupLevel() const { return theGroupLevel; }
  TExportCol& SetGroupLevel(int aValue);
  TExportCol& IncGroupLevel(int aInc) { return SetGroupLevel(theGroupLevel + aInc); }
  TExportCellStyle& Style();
  bool HasStyle() const { return theStyle != nullptr; }
  const std::u16string& ExcelNumberFormat() const { return theExcelNumberFormat.Get(); }
  void SetExcelNumberFormat(std::u16string aValue) { theExcelNumberFormat.Set(std::move(aValue)); }
  // The whole column.
  TWbRect Block() const;

protected:
  void DoCreate() override;
  void AssignTo(TPersistent* aDest) const override;

private:
  double theWidth = -1;
  bool theHidden = false;
  bool thePageBreakBefore = false;
  std::unique_ptr<TExportCellStyle> theStyle;
  TExportGroupLevel theGroupLevel = 0;
  TSparseText theExcelNumberFormat;
};

inline TExportRow* TExportCells::ExportRow() const { return static_cast<TExportRow*>(OwnerObject()); }
