/*
 * Sets page, window, protection, header and footer options on two sheets, leaves a third one
 * plain, and has a Python script look for them in the workbook. Options that exclude each other
 * are split between the sheets: the first fits its print to a number of pages, the second uses a
 * print scale. Neighbouring settings mostly get different values, so that a mix-up between them
 * shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"

namespace {

[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

using TOption = TExportWorkSheetProtectionOption;

// The sheet whose settings check_sheet_settings.py expects: every setting away from its default.
void FillDataSheet(TExportWorkSheet& aSheet) {
  // Ten rows of four columns, which is just what the print range and the filter range below cover.
  for (int r = 0; r < 10; ++r) {
    TExportRow& row = *aSheet.AddRow();
    row.AddCellString(u"Item " + IntToStr(r));
    for (int c = 1; c < 4; ++c) row.AddCellNumber(r * 10 + c, 0);
  }
  aSheet.Rows().GetI(0)->Cells().GetC(2)->SetColSpan(2);
  aSheet.Rows().GetI(5)->SetPageBreakBefore(true);
  aSheet.FindCreateCol(0)->SetWidth(140);

  TExportPageSettings& page = aSheet.PageSettings();
  // The arguments are column, row, width and height, so this is A1:D10; the four flags make both
  // corners absolute, as in $A$1:$D$10.
  page.PrintRange().SetRange(0, 0, 4, 10)->SetAbsolute(true, true, true, true);
  page.ColsToRepeat().SetColRange(0, 2);
  page.RowsToRepeat().SetRowRange(0, 3);
  // Four different margins, so two swapped sides cannot pass unnoticed.
  page.SetMarginLeft(2.54);
  page.SetMarginRight(1.27);
  page.SetMarginTop(3);
  page.SetMarginBottom(2.5);
  page.SetCenterTable({TExportCenterTableOption::ectHorizontal});
  page.SetPrintGridLines(true);
  page.SetPrintHeaders(true);
  page.SetPageOrientation(TExportPageOrientation::epoLandscape);
  page.SetPageOrder(TExportFlowOrientation::efoLeftToRight);
  page.SetFitWidthToPages(2);
  page.SetFitHeightToPages(3);
  // A negative number checks that the sign survives; the switch on the next line goes with it.
  page.SetFirstPageNumber(-3);
  page.SetUseFirstPageNumber(true);

  TExportWindowSettings& window = aSheet.WindowSettings();
  window.AutoFilter().SetRange(0, 0, 4, 10);
  window.SetView(TExportWorksheetView::ewvPageBreakPreview);
  window.SetScale(150);
  window.SetShowFormulas(true);
  window.SetShowZeros(false);
  window.SetShowGridLines(false);
  window.SetShowHeaders(false);
  window.SetTabColor(clRed);
  window.SetShowGroupButtonsTopRow(true);
  window.Selection().SetRange(1, 1, 2, 2);
  window.TopLeftCell().SetColRow(1, 2);

  TExportWorkSheetProtection& protection = aSheet.Protection();
  protection.SetEnabled(true);
  protection.SetPassword(u"Secret123456789");
  protection.SetAllowOptions({TOption::epoSelectUnlockedCells, TOption::epoFormatCells, TOption::epoSort});

  aSheet.Header().SetHeight(1);
  // The bracketed words are placeholders, for which Excel has its own codes, such as &P for the
  // page number and &N for the page count.
  aSheet.Header().Left().SetText(u"Page [PAGENUMBER] of [PAGECOUNT]");
  TExportHeader& center = aSheet.Header().Center();
  center.Font().SetName(u"Times New Roman").SetSize(14).SetColor(clBlue).Style().SetBold(TExportFontStyleBIS::efsYes);
  // An ampersand starts a code in an Excel header, so a literal one has to be written as two.
  center.SetText(u"Total & more");
  aSheet.Header().Right().Font().SetColor(clHighlight);
  aSheet.Header().Right().SetText(u"[SHEETNAME]");
  aSheet.Footer().SetHeight(2);
  aSheet.Footer().Center().SetText(u"[DATE] [TIME]");
}

// A frozen pane, rows to repeat alone, a print scale and a protection without password.
void FillQuotedSheet(TExportWorkSheet& aSheet) {
  aSheet.AddRow()->AddCellString(u"x");
  aSheet.WindowSettings().Split().SetColRow(2, 1);
  aSheet.PageSettings().RowsToRepeat().SetRowRange(1, 2);
  aSheet.PageSettings().SetPrintScale(80);
  aSheet.Protection().SetEnabled(true);
  // This text is already in Excel's notation: font and style, size 9, a green colour, the word
  // itself and &F for the file name. Its ampersands must therefore stay single, unlike the one in
  // "Total & more".
  aSheet.Footer().Right().SetExcelFormattedText(u"&\"Courier New,Italic\"&9&K00FF00Confidential &F");
}

TEST(SheetSettingsOracle, ReadersFindTheSettings) {
  TWbExport book;
  FillDataSheet(*book.AddWorkSheet(u"Data"));
  // An apostrophe in a sheet name is doubled inside a quoted reference, so the repeated rows have
  // to refer to 'It''s'!.
  FillQuotedSheet(*book.AddWorkSheet(u"It's"));
  book.AddWorkSheet(u"Plain")->AddRow()->AddCellString(u"plain");
  xlsxtest::CheckWithOracleScript(book, "check_sheet_settings.py");
}

}  // namespace
