#pragma once
// The records every worksheet owns beside its cells: header and footer, page settings,
// window settings and protection, with their defaults, and the texts the package parts take
// from them.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/Persistent.h"
#include "platform/rtl/Sets.h"
#include "workbook/model/ExportCellStyle.h"
#include "workbook/model/ExportRange.h"

class TExportWorkSheet;
struct TXMLNode;

// One section of a header or footer. Its text holds the placeholders "[PAGENUMBER]",
// "[PAGECOUNT]", "[SHEETNAME]", "[DATE]", "[TIME]" and "[FILENAME]".
class TExportHeader : public TPersistent {
public:
  // The font starts as a copy of the worksheet style's effective font.
  explicit TExportHeader(TExportWorkSheet& aWorkSheet);
  const std::u16string& Text() const { return theText; }
  // Clears the explicit header-code text.
  void SetText(std::u16string aText);
  // The explicit header-code text, else one composed from the font and the text.
  std::u16string ExcelFormattedText() const;
  // Parses header codes into the font and the text, and keeps aText as the explicit text.
  void SetExcelFormattedText(std::u16string_view aText);
  TExportFont& Font() { return theFont; }
  const TExportFont& Font() const { return theFont; }

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  std::u16string theText;
  std::u16string theExcelFormattedText;
  TExportFont theFont;
};

// A header or a footer.
class TExportHeaders : public TPersistent {
public:
  explicit TExportHeaders(TExportWorkSheet& aWorkSheet) : theLeft(aWorkSheet), theCenter(aWorkSheet), theRight(aWorkSheet) {}
  TExportHeader& Left() { return theLeft; }
  TExportHeader& Center() { return theCenter; }
  TExportHeader& Right() { return theRight; }
  const TExportHeader& Left() const { return theLeft; }
  const TExportHeader& Center() const { return theCenter; }
  const TExportHeader& Right() const { return theRight; }
  // Centimetres.
  double Height() const { return theHeight; }
  void SetHeight(double aValue) { theHeight = aValue; }
  // Whether any section has a text.
  bool TextAssigned() const;

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  TExportHeader theLeft;
  TExportHeader theCenter;
  TExportHeader theRight;
  double theHeight = 1.0;
};

enum class TExportCenterTableOption : uint8_t { ectHorizontal, ectVertical };
using TExportCenterTable = TSet<TExportCenterTableOption>;
enum class TExportPageOrientation : uint8_t { epoPortrait, epoLandscape };
enum class TExportScaleType : uint8_t { estPercent, estFitToPage };

// Margins in centimetres. A print scale chooses scaling by percent, a fit-to-pages count
// scaling to fit.
class TExportPageSettings : public TPersistent {
public:
  explicit TExportPageSettings(TExportWorkSheet* aWorkSheet)
      : theWorkSheet(aWorkSheet), thePrintRange(aWorkSheet), theRowsToRepeat(aWorkSheet), theColsToRepeat(aWorkSheet) {}
  TExportWorkSheet* WorkSheet() const { return theWorkSheet; }
  double MarginLeft() const { return theMarginLeft; }
  double MarginTop() const { return theMarginTop; }
  double MarginRight() const { return theMarginRight; }
  double MarginBottom() const { return theMarginBottom; }
  TExportCenterTable CenterTable() const { return theCenterTable; }
  TExportPageOrientation PageOrientation() const { return thePageOrientation; }
  TExportFlowOrientation PageOrder() const { return thePageOrder; }
  TExportScaleType ScaleType() const { return theScaleType; }
  int32_t PrintScale() const { return thePrintScale; }
  int32_t FitWidthToPages() const { return theFitWidthToPages; }
  int32_t FitHeightToPages() const { return theFitHeightToPages; }
  bool PrintHeaders() const { return thePrintHeaders; }
  bool PrintGridLines() const { return thePrintGridLines; }
  int32_t FirstPageNumber() const { return theFirstPageNumber; }
  bool UseFirstPageNumber() const { return theUseFirstPageNumber; }
  TExportRange& PrintRange() { return thePrintRange; }
  const TExportRange& PrintRange() const { return thePrintRange; }
  TExportRange& RowsToRepeat() { return theRowsToRepeat; }
  const TExportRange& RowsToRepeat() const { return theRowsToRepeat; }
  TExportRange& ColsToRepeat() { return theColsToRepeat; }
  const TExportRange& ColsToRepeat() const { return theColsToRepeat; }

  void SetMarginLeft(double aValue) { theMarginLeft = aValue; }
  void SetMarginTop(double aValue) { theMarginTop = aValue; }
  void SetMarginRight(double aValue) { theMarginRight = aValue; }
  void SetMarginBottom(double aValue) { theMarginBottom = aValue; }
  void SetCenterTable(TExportCenterTable aValue) { theCenterTable = aValue; }
  void SetPageOrientation(TExportPageOrientation aValue) { thePageOrientation = aValue; }
  void SetPageOrder(TExportFlowOrientation aValue) { thePageOrder = aValue; }
  void SetScaleType(TExportScaleType aValue) { theScaleType = aValue; }
  // Also chooses estPercent.
  void SetPrintScale(int32_t aValue);
  // Both also choose estFitToPage.
  void SetFitWidthToPages(int32_t aValue);
  void SetFitHeightToPages(int32_t aValue);
  void SetPrintHeaders(bool aValue) { thePrintHeaders = aValue; }
  void SetPrintGridLines(bool aValue) { thePrintGridLines = aValue; }
  void SetFirstPageNumber(int32_t aValue) { theFirstPageNumber = aValue; }
  void SetUseFirstPageNumber(bool aValue) { theUseFirstPageNumber = aValue; }

  bool PrintAreaAssigned() const { return thePrintRange.HasCols() || thePrintRange.HasRows(); }
  // The print range qualified with the owner sheet; empty when not assigned.
  std::u16string PrintAreaText() const;
  bool PrintTitlesAssigned() const { return theColsToRepeat.HasCols() || theRowsToRepeat.HasRows(); }
  // "'Data'!$A:$B,'Data'!$1:$3": the columns, then the rows to repeat, each when set.
  std::u16string PrintTitlesText() const;

protected:
  // Every field but the scale type, which the destination keeps.
  void AssignTo(TPersistent* aDest) const override;

private:
  TExportWorkSheet* theWorkSheet;
  double theMarginLeft = 2.0;
  double theMarginTop = 2.0;
  double theMarginRight = 2.0;
  double theMarginBottom = 2.0;
  TExportCenterTable theCenterTable;
  TExportPageOrientation thePageOrientation = TExportPageOrientation::epoPortrait;
  TExportFlowOrientation thePageOrder = TExportFlowOrientation::efoTopToBottom;
  TExportScaleType theScaleType = TExportScaleType::estPercent;
  int32_t thePrintScale = 100;
  int32_t theFitWidthToPages = 0;
  int32_t theFitHeightToPages = 0;
  bool thePrintHeaders = false;
  bool thePrintGridLines = false;
  int32_t theFirstPageNumber = 1;
  bool theUseFirstPageNumber = false;
  TExportRange thePrintRange;
  TExportRange theRowsToRepeat;
  TExportRange theColsToRepeat;
};

enum class TExportWorksheetView : uint8_t { ewvNormal, ewvPageBreakPreview, ewvPageLayout };

class TExportWindowSettings : public TPersistent {
public:
  explicit TExportWindowSettings(TExportWorkSheet* aWorkSheet);
  TExportWorkSheet* WorkSheet() const { return theWorkSheet; }
  TExportWindowSplit& Split() { return theSplit; }
  const TExportWindowSplit& Split() const { return theSplit; }
  TExportRange& AutoFilter() { return theAutoFilter; }
  const TExportRange& AutoFilter() const { return theAutoFilter; }
  TExportWorksheetView View() const { return theView; }
  int32_t Scale() const { return theScale; }
  bool ShowFormulas() const { return theShowFormulas; }
  bool ShowZeros() const { return theShowZeros; }
  bool ShowHeaders() const { return theShowHeaders; }
  bool ShowGridLines() const { return theShowGridLines; }
  TColor TabColor() const { return theTabColor; }
  bool ShowGroupButtonsTopRow() const { return theShowGroupButtonsTopRow; }
  bool ShowGroupButtonsLeftCol() const { return theShowGroupButtonsLeftCol; }
  TExportRange& Selection() { return theSelection; }
  const TExportRange& Selection() const { return theSelection; }
  TExportCellAddress& TopLeftCell() { return theTopLeftCell; }
  const TExportCellAddress& TopLeftCell() const { return theTopLeftCell; }

  void SetView(TExportWorksheetView aValue) { theView = aValue; }
  void SetScale(int32_t aValue) { theScale = aValue; }
  void SetShowFormulas(bool aValue) { theShowFormulas = aValue; }
  void SetShowZeros(bool aValue) { theShowZeros = aValue; }
  void SetShowHeaders(bool aValue) { theShowHeaders = aValue; }
  void SetShowGridLines(bool aValue) { theShowGridLines = aValue; }
  void SetTabColor(TColor aValue) { theTabColor = aValue; }
  void SetShowGroupButtonsTopRow(bool aValue) { theShowGroupButtonsTopRow = aValue; }
  void SetShowGroupButtonsLeftCol(bool aValue) { theShowGroupButtonsLeftCol = aValue; }

  // The auto-filter range has both columns and rows.
  bool AutoFilterAssigned() const { return theAutoFilter.HasColsAndRows(); }
  // When assigned, an autoFilter child of aParent whose ref is the range without a sheet.
  void ExportXLSXAutoFilter(TXMLNode* aParent) const;
  // The range qualified with the owner sheet, every part absolute.
  std::u16string FilterDatabaseText() const;

protected:
  // Only the split, the auto-filter range and the group-button flags.
  void AssignTo(TPersistent* aDest) const override;

private:
  TExportWorkSheet* theWorkSheet;
  TExportWindowSplit theSplit;
  TExportRange theAutoFilter;
  TExportWorksheetView theView = TExportWorksheetView::ewvNormal;
  int32_t theScale = 100;
  bool theShowFormulas = false;
  bool theShowZeros = true;
  bool theShowHeaders = true;
  bool theShowGridLines = true;
  TColor theTabColor = clNone;
  bool theShowGroupButtonsTopRow = false;
  bool theShowGroupButtonsLeftCol = false;
  TExportRange theSelection;  // cell A1
  TExportCellAddress theTopLeftCell;
};

enum class TExportWorkSheetProtectionOption : uint8_t {
  epoSelectLockedCells,
  epoSelectUnlockedCells,
  epoFormatCells,
  epoFormatColumns,
  epoFormatRows,
  epoInsertColumns,
  epoInsertRows,
  epoInsertHyperlinks,
  epoDeleteColumns,
  epoDeleteRows,
  epoSort,
  epoUseAutoFilter,
  epoUsePivotTables,
};
using TExportWorkSheetProtectionOptions = TSet<TExportWorkSheetProtectionOption>;

class TExportWorkSheetProtection : public TPersistent {
public:
  TExportWorkSheetProtection() { SetDefaultAllowOptions(); }
  bool Enabled() const { return theEnabled; }
  void SetEnabled(bool aValue) { theEnabled = aValue; }
  const std::u16string& Password() const { return thePassword; }
  // Clears a stored password hash.
  void SetPassword(std::u16string aValue);
  TExportWorkSheetProtectionOptions AllowOptions() const { return theAllowOptions; }
  void SetAllowOptions(TExportWorkSheetProtectionOptions aValue) { theAllowOptions = aValue; }
  uint16_t ExcelPassword() const { return theExcelPassword; }
  // Selecting locked and unlocked cells.
  void SetDefaultAllowOptions();

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  bool theEnabled = false;
  std::u16string thePassword;
  TExportWorkSheetProtectionOptions theAllowOptions;
  uint16_t theExcelPassword = 0;
};
