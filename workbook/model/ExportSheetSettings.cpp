#include "workbook/model/ExportSheetSettings.h"

#include "workbook/model/ExportWorkSheet.h"

TExportHeader::TExportHeader(TExportWorkSheet& aWorkSheet) : fFont(aWorkSheet.Style().Font_ReadOnly()) {}

void TExportHeader::SetText(std::u16string aText) {
  fText = std::move(aText);
  fExcelFormattedText.clear();
}

TExportWindowSettings::TExportWindowSettings(TExportWorkSheet* aWorkSheet)
    : WorkSheet(aWorkSheet), AutoFilter(aWorkSheet), Selection(aWorkSheet) {
  Selection.SetCol(0);
  Selection.SetRow(0);
}

void TExportWorkSheetProtection::SetPassword(std::u16string aValue) {
  fPassword = std::move(aValue);
  fExcelPassword = 0;
}
