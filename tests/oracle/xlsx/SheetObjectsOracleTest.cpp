/*
 * Builds one workbook full of drawn and attached objects and lets a Python script judge the saved
 * result from outside. The script runs twice: first with --pictures to fill the temporary
 * directory, then on the workbook. That order matters, because BuildBook refers to the pictures by
 * their paths in that directory.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"
#include "tests/workbook/xlsx/support/SheetObjectsTestSupport.h"
#include "tests/workbook/xlsx/support/TestChartTypes.h"
#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportCellComment.h"
#include "workbook/model/ExportChart.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"

namespace {

// Initialised before main, so the registration is done before a test runs; maybe_unused is there
// because nothing reads the value.
[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

using xlsxtest::CellAt;

// The workbook that check_sheet_objects.py expects: a table with a line chart over it, a
// link, pictures of five formats (C5 shows the PNG at Left 10, Top 4) and three comments.
void BuildBook(TWbExport& aBook, const rktest::TTempDir& aPictures) {
  TExportWorkSheet& data = *aBook.AddWorkSheet(u"Data");
  TExportRow* header = data.AddRow();
  for (const char16_t* text : {u"Month", u"North", u"South"}) header->AddCellString(text);
  // The rows become M1 1 10, M2 3 9 and M3 5 8, so one line rises while the other falls and
  // swapped series would show.
  for (int i = 0; i < 3; ++i) {
    TExportRow* row = data.AddRow();
    row->AddCellString(u"M" + IntToStr(i + 1));
    row->AddCellNumber(i * 2 + 1, 0);
    row->AddCellNumber(10 - i, 0);
  }
  header->Cells().GetC(0)->Comment().SetText(u"Months of the year");
  TExportCellComment& rich = header->Cells().GetC(1)->Comment();
  rich.SetText(u"North ");
  rich.AppendFormattedTextFontStyle(u"region", TFontStyles{TFontStyle::fsBold});
  // U+0001 is not allowed in XML 1.0, so this comment text cannot go into the file as it stands.
  CellAt(data, 2, 2).Comment().SetText(u"bell\u0001here");
  // The ampersand in the address has to be escaped in XML.
  static_cast<TExportCellString&>(CellAt(data, 0, 5)).SetText(u"example")->SetHyperLink(u"https://example.com/?a=1&b=2");

  CellAt(data, 2, 4).AddImage(aPictures.File16("a.png"), 10, 4, 40, 30);
  const char* others[] = {"b.jpg", "c.gif", "d.tif", "e.bmp"};
  for (int i = 0; i < 4; ++i) CellAt(data, 6 + i, 10).AddImage(aPictures.File16(others[i]), 0, 0, 20, 20);

  TExportCellDrawing* placed = CellAt(data, 4, 1).AddChart(ClassOf<xlsxtest::TLineChart>(), 5, 5, 320, 200);
  auto& chart = dynamic_cast<TExportChart&>(*placed->Drawing());
  chart.Title = u"Sales";
  chart.Legend = TExportChartLegend::eclRight;
  // Ranges are column, row, width and height, counted from 0: this one is A2:A4. For col 1 the
  // loop below takes its values from B2:B4 and its title from B1.
  chart.XTicsRange().SetRange(&data, 0, 1, 1, 3);
  for (int col = 1; col <= 2; ++col) chart.AddData(col, 1, 1, 3)->DataTitle().SetRange(&data, col, 0, 1, 1);

  aBook.AddWorkSheet(u"Plain")->AddRow()->AddCellString(u"no objects");
}

TEST(SheetObjectsOracle, ReadersThatNoOneHereWroteShowTheSheetObjects) {
  rktest::TTempDir dir;
  std::string output;
  // Stop here if the pictures could not be made; the script's output then explains the failure.
  ASSERT_EQ(xlsxtest::RunOracleScript("check_sheet_objects.py", "--pictures '" + dir.File("") + "'", output), 0) << output;
  TWbExport book;
  BuildBook(book, dir);
  xlsxtest::CheckWithOracleScript(book, dir, "check_sheet_objects.py");
}

}  // namespace
