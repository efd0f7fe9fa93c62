#include "workbook/model/ExportSheetSettings.h"

#include "workbook/model/ExportWorkSheet.h"

TExportHeader::TExportHeader(TExportWorkSheet& aWorkSheet) : theFont(aWorkSheet.Style().Font_ReadOnly()) {}

void TExportHeader::SetText(std::u16string aText) {
  theText = std::move(aText);
  theExcelFormattedText.clear();
}

TExportWindowSettings::TExportWindowSettings(TExportWorkSheet* aWorkSheet)
    : WorkSheet(aWorkSheet), AutoFilter(aWorkSheet), Selection(aWorkSheet) {
  Selection.SetCol(0);
  Selection.SetRow(0);
}

void TExportWorkSheetProtection::SetPassword(std::u16string aValue) {
  thePassword = std::move(aValue);
  theExcelPassword = 0;
}
