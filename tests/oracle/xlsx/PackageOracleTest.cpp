/*
 * Builds a workbook with a long sheet, a sheet of awkward texts and a short one, saves it and has
 * check_package.py judge the package, with LibreOffice as one of the readers. BuildBook fills the
 * sheets in order, and AddHeader gives them their styled first rows. The script knows the content
 * beforehand, so a change to the data here needs a matching change there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"

namespace {

[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

// The workbook that check_package.py expects: built like the plug-in's result.
void AddHeader(TExportWorkSheet& aSheet, const std::vector<std::u16string>& aTexts, const std::vector<double>& aWidths) {
  TExportRow* row = aSheet.AddRow();
  row->SetCalculateRowHeight(TExportCalculateRowHeight::erhForceAuto);
  // aWidths is read with the same index, so it needs at least as many entries as aTexts.
  for (size_t i = 0; i < aTexts.size(); ++i)
    row->AddCellString(aTexts[i])
        ->SetAlignment(TCellHAlignment::cahCenter)
        ->SetVAlignment(TCellVAlignment::cavCenter)
        ->SetWrapText(true)
        ->SetBGColor(clNavy)
        ->SetFontColor(clWhite)
        ->SetWidth(aWidths[i]);
}

void BuildBook(TWbExport& aBook) {
  TExportWorkSheet& stock = *aBook.AddWorkSheet(u"Stock sheets");
  AddHeader(stock, {u"Material group name", u"Length [mm]", u"Quantity"}, {100, 250, 400});
  // The names repeat after seven rows, so 25000 cells share seven texts. Row i = 10 holds M3, 2.5
  // and 10.
  for (int i = 0; i < 25000; ++i) {
    TExportRow* row = stock.AddRow();
    row->AddCellString(u"M" + IntToStr(i % 7));
    row->AddCellNumber(i * 0.25, 2);
    row->AddCellNumber(i, 0);
  }

  TExportWorkSheet& parts = *aBook.AddWorkSheet(u"Parts [mm]");
  AddHeader(parts, {u"Material", u"Length [mm]", u"Description", u"Note", u"Quantity"}, {120, 100, 300, 200, 100});
  // One text a row, so the count must match the loop. They hold markup characters, "]]>", which
  // character data may not contain, a control character that XML 1.0 forbids, leading blanks, and
  // a character that takes two UTF-16 units.
  const std::u16string texts[] = {u"A & B", u"x < y", u"a]]>b", u"bell\u0007here", u"   leading blanks", u"smile \U0001F600"};
  for (int i = 0; i < 6; ++i) {
    TExportRow* row = parts.AddRow();
    row->AddCellString(u"P" + IntToStr(i));
    row->AddCellNumber(i == 0 ? 2.5 : i * 1.5, 2);
    row->AddCellString(texts[i]);
    row->AddCellString(u"n");
    row->AddCellNumber(i + 1, 0);
  }
  parts.AddRow();
  TExportRow* linked = parts.AddRow();
  // The & in the address has to be escaped in the file.
  linked->AddCellString(u"example")->SetHyperLink(u"https://example.com/find?a=1&b=2");
  // Starts in B9, after the header, six parts and an empty row, and covers B9:D10. Its second row
  // is never added to the sheet.
  linked->AddCellString(u"merged block")->SetColSpan(3)->SetRowSpan(2);

  TExportWorkSheet& waste = *aBook.AddWorkSheet(u"Waste");
  AddHeader(waste, {u"Material", u"Length [mm]", u"Quantity"}, {150, 150, 150});
  for (int i = 0; i < 3; ++i) {
    TExportRow* row = waste.AddRow();
    row->AddCellString(u"W" + IntToStr(i));
    row->AddCellNumber(100 + i, 2);
    row->AddCellNumber(1, 0);
  }
}

TEST(PackageOracle, ReadersThatNoOneHereWroteAcceptThePackage) {
  TWbExport book;
  BuildBook(book);
  rktest::TTempDir dir;
  xlsxtest::CheckWithOracleScript(book, dir, "check_package.py", "--libreoffice");
}

}  // namespace
