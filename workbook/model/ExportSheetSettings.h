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
  const std::u16string& Text() const { return fText; }
  // Clears the explicit header-code text.
  void SetText(std::u16string aText);
  const std::u16string& ExcelFormattedText() const { return fExcelFormattedText; }
  void SetExcelFormattedText(std::u16string aText) { fExcelFormattedText = std::move(aText); }
  TExportFont& Font() { return fFont; }

private:
  std::u16string fText;
  std::u16string fExcelFormattedText;
  TExportFont fFont;
};

class TExportHeaders {
public:
  explicit TExportHeaders(TExportWorkSheet& aWorkSheet) : fLeft(aWorkSheet), fCenter(aWorkSheet), fRight(aWorkSheet) {}
  TExportHeader& Left() { return fLeft; }
  TExportHeader& Center() { return fCenter; }
  TExportHeader& Right() { return fRight; }
  // Centimetres.
  double Height() const { return fHeight; }
  void SetHeight(double aValue) { fHeight = aValue; }

private:
  TExportHeader fLeft;
  TExportHeader fCenter;
  TExportHeader fRight;
  double fHeight = 1.0;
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
  bool Enabled() const { return fEnabled; }
  void SetEnabled(bool aValue) { fEnabled = aValue; }
  const std::u16string& Password() const { return fPassword; }
  // Clears a stored password hash.
  void SetPassword(std::u16string aValue);
  TExportWorkSheetProtectionOptions AllowOptions() const { return fAllowOptions; }
  void SetAllowOptions(TExportWorkSheetProtectionOptions aValue) { fAllowOptions = aValue; }
  uint16_t ExcelPassword() const { return fExcelPassword; }

private:
  bool fEnabled = false;
  std::u16string fPassword;
  TExportWorkSheetProtectionOptions fAllowOptions{TExportWorkSheetProtectionOption::epoSelectLockedCells,
                                                  TExportWorkSheetProtectionOption::epoSelectUnlockedCells};
  uint16_t fExcelPassword = 0;
};
