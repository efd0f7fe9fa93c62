#pragma once
// The records every worksheet owns beside its cells: header and footer, page settings,
// window settings and protection, with their defaults.

#include <cstdint>
#include <string>

#include "platform/rtl/Sets.h"
#include "workbook/model/ExportCellStyle.h"
#include "workbook/model/ExportRange.h"

class TExportWorkSheet;

// One section of a header or footer.
class TExportHeader {
public:
  // The font starts as a copy of the worksheet style's effective font.
  explicit TExportHeader(TExportWorkSheet& aWorkSheet);
  const std::u16string& Text() const { return theText; }
  // Clears the explicit header-code text.
  void SetText(std::u16string aText);
  const std::u16string& ExcelFormattedText() const { return theExcelFormattedText; }
  void SetExcelFormattedText(std::u16string aText) { theExcelFormattedText = std::move(aText); }
  TExportFont& Font() { return theFont; }

private:
  std::u16string theText;
  std::u16string theExcelFormattedText;
  TExportFont theFont;
};

class TExportHeaders {
public:
  explicit TExportHeaders(TExportWorkSheet& aWorkSheet) : theLeft(aWorkSheet), theCenter(aWorkSheet), theRight(aWorkSheet) {}
  TExportHeader& Left() { return theLeft; }
  TExportHeader& Center() { return theCenter; }
  TExportHeader& Right() { return theRight; }
  // Centimetres.
  double Height() const { return theHeight; }
  void SetHeight(double aValue) { theHeight = aValue; }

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

// Margins in centimetres.
struct TExportPageSettings {
  explicit TExportPageSettings(TExportWorkSheet* aWorkSheet)
      : WorkSheet(aWorkSheet), PrintRange(aWorkSheet), RowsToRepeat(aWorkSheet), ColsToRepeat(aWorkSheet) {}
  TExportWorkSheet* WorkSheet;
  double MarginLeft = 2.0;
  double MarginTop = 2.0;
  double MarginRight = 2.0;
  double MarginBottom = 2.0;
  TExportCenterTable CenterTable;
  TExportPageOrientation PageOrientation = TExportPageOrientation::epoPortrait;
  TExportFlowOrientation PageOrder = TExportFlowOrientation::efoTopToBottom;
  TExportScaleType ScaleType = TExportScaleType::estPercent;
  int32_t PrintScale = 100;
  int32_t FitWidthToPages = 0;
  int32_t FitHeightToPages = 0;
  bool PrintHeaders = false;
  bool PrintGridLines = false;
  int32_t FirstPageNumber = 1;
  bool UseFirstPageNumber = false;
  TExportRange PrintRange;
  TExportRange RowsToRepeat;
  TExportRange ColsToRepeat;
};

enum class TExportWorksheetView : uint8_t { ewvNormal, ewvPageBreakPreview, ewvPageLayout };

struct TExportWindowSettings {
  explicit TExportWindowSettings(TExportWorkSheet* aWorkSheet);
  TExportWorkSheet* WorkSheet;
  TExportWindowSplit Split;
  TExportRange AutoFilter;
  TExportWorksheetView View = TExportWorksheetView::ewvNormal;
  int32_t Scale = 100;
  bool ShowFormulas = false;
  bool ShowZeros = true;
  bool ShowHeaders = true;
  bool ShowGridLines = true;
  TColor TabColor = clNone;
  bool ShowGroupButtonsTopRow = false;
  bool ShowGroupButtonsLeftCol = false;
  TExportRange Selection;  // cell A1
  TExportCellAddress TopLeftCell;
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

class TExportWorkSheetProtection {
public:
  bool Enabled() const { return theEnabled; }
  void SetEnabled(bool aValue) { theEnabled = aValue; }
  const std::u16string& Password() const { return thePassword; }
  // Clears a stored password hash.
  void SetPassword(std::u16string aValue);
  TExportWorkSheetProtectionOptions AllowOptions() const { return theAllowOptions; }
  void SetAllowOptions(TExportWorkSheetProtectionOptions aValue) { theAllowOptions = aValue; }
  uint16_t ExcelPassword() const { return theExcelPassword; }

private:
  bool theEnabled = false;
  std::u16string thePassword;
  TExportWorkSheetProtectionOptions theAllowOptions{TExportWorkSheetProtectionOption::epoSelectLockedCells,
                                                  TExportWorkSheetProtectionOption::epoSelectUnlockedCells};
  uint16_t theExcelPassword = 0;
};
