/*
 * Checks that other readers find the formulas, stored values and names of a saved workbook, and
 * that LibreOffice's recalculation agrees or differs where expected. The lambda add places a
 * formula cell and records it with the expected verdict. After the save, ExpectationOf turns these
 * records into lines, the defined names are appended, and check_formulas.py gets the book and the
 * lines. The clock is fixed for the whole test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/ScopeGuard.h"
#include "tests/support/TestSupport.h"
#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportCellBoolean.h"
#include "workbook/model/ExportNamedCells.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/RPNFormula.h"
#include "workbook/model/WbExport.h"
#include "workbook/xml/WbXmlUtils.h"

namespace {

[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

// A formula cell and what LibreOffice, recalculating, gives for it.
struct TFormulaCell {
  // Points into the workbook, which has to outlive the record.
  TExportCell* Cell;
  const char* LibreOffice;  // "same", "differs" or "skip"
};

// The line of check_formulas.py for a cell after the save.
std::string ExpectationOf(const TFormulaCell& aCell) {
  const TExportCell& cell = *aCell.Cell;
  // Both stay empty for a false boolean, for a number that is empty or within 1e-12 of zero, and
  // for an empty text.
  std::string kind, value;
  // Asked before the number case, so a boolean is written as b even if it would pass as a number
  // too.
  if (const auto* boolean = dynamic_cast<const TExportCellBoolean*>(&cell)) {
    if (boolean->Value()) kind = "b", value = "1";
  } else if (const auto* number = dynamic_cast<const TExportCellCustomNumber*>(&cell)) {
    if (!number->IsEmptyValue() && std::fabs(number->Value()) > 1e-12) kind = "n", value = StringToUtf8(FloatToXMLText(number->Value()));
  } else if (!cell.FormattedText().empty()) {
    kind = "s", value = StringToUtf8(cell.FormattedText());
  }
  return StringToUtf8(cell.WorkSheet()->Title()) + "\t" + StringToUtf8(cell.RangeNoSpan()) + "\t" +
         StringToUtf8(cell.RPNFormula_ReadOnly()->AsString()) + "\t" + kind + "\t" + value + "\t" + aCell.LibreOffice + "\n";
}

TEST(FormulaOracle, ReadersSeeTheFormulasValuesAndNames) {
  // Noon of day 45000, so NOW() and TODAY() differ by half a day. LibreOffice recalculates with
  // the real clock, which is why both are marked "skip" below.
  SetNowOverride(45000.5);
  // NaN ends the override. The guard does this also when the ASSERT below leaves the test early.
  const TScopeExit realClock([] { SetNowOverride(std::numeric_limits<double>::quiet_NaN()); });
  TWbExport book;
  TExportWorkSheet* data = book.AddWorkSheet(u"Data");
  TExportWorkSheet* its = book.AddWorkSheet(u"It's");
  std::vector<TFormulaCell> cells;
  // aCol counts from 0, so 4 is column E, and empty cells fill the row up to it. The row must not
  // be longer already, or the cell would land further right. Cells of one row are therefore added
  // from left to right.
  const auto add = [&cells](TExportRow* aRow, int aCol, const std::u16string& aFormula, const char* aLibreOffice,
                            TOwnedListObjectClass aClass = ClassOf<TExportCellNumber>()) {
    while (aRow->Cells().Count() < aCol) aRow->AddCellEmpty();
    TExportCell* cell = aRow->AddCellCustom(aClass)->SetFormula(aFormula);
    cells.push_back({cell, aLibreOffice});
  };
  // Data: values in A to C, one formula a row in E.
  const double values[3][3] = {{1, 0.5, 2}, {2, 3, 4}, {3, 4, 5}};
  for (const auto& line : values) {
    TExportRow* row = data->AddRow();
    for (const double v : line) row->AddCellNumber(v, 2);
  }
  // Brings the sheet to 21 rows, the rows 0 to 20 that take formulas below.
  for (int i = 3; i < 21; ++i) data->AddRow();
  const auto rowOf = [data](int aRow) { return data->Rows().GetI(aRow); };
  // The same name twice: for the workbook it means B1 of It's, which is 0.1, and on Data it means
  // that sheet's own B1, which is 0.5.
  book.NamedCells().AddCell(u"Rate", its, 1, 0);
  data->NamedCells().AddCell(u"Rate", data, 1, 0);
  book.NamedCells().AddCellRange(u"Block", data, 1, 1, 2, 2);
  // -1 stands for the whole extent: no column with two rows from row 0 gives $1:$2, and no row
  // with one column from column 0 gives $A:$A.
  book.NamedCells().AddCellRangeSpan(u"Rows", data, -1, 0, -1, 2);
  book.NamedCells().AddCellRangeSpan(u"ColA", data, 0, -1, 1, -1);
  // The sheet's own name goes before the workbook's, so this is 0.5 * 2 = 1.
  add(rowOf(0), 4, u"=Rate*2", "same");
  // The sheet has no rows yet; the 0.1 in its B1 is added further down.
  add(rowOf(1), 4, u"='It''s'!B1*10", "same");
  add(rowOf(2), 4, u"=SUM(Block)", "same");
  // Rows 1 and 2 include the two formulas above: 3.5 + 1 from the first row and 9 + 1 from the
  // second make 14.5.
  add(rowOf(3), 4, u"=SUM(Rows)", "same");
  add(rowOf(4), 4, u"=SUM(ColA)", "same");
  // Row index 5 is row 6, so this cell refers to itself.
  add(rowOf(5), 4, u"=E6+1", "differs");
  add(rowOf(6), 1, u"=A1*5", "same");
  add(rowOf(6), 4, u"=B7+B7", "same");
  add(rowOf(7), 4, u"=\"a\"&A1", "same", ClassOf<TExportCellString>());
  add(rowOf(8), 4, u"=A1<A2", "same", ClassOf<TExportCellBoolean>());
  add(rowOf(9), 4, u"=INT(-1.5)", "differs");
  add(rowOf(10), 4, u"=ROUND(2.5,0)", "differs");
  add(rowOf(11), 4, u"=1/0", "differs");
  add(rowOf(12), 4, u"=\"abc\"=\"xyz\"", "differs", ClassOf<TExportCellBoolean>());
  add(rowOf(13), 4, u"=AVERAGE()", "differs");
  add(rowOf(14), 4, u"=ROUNDUP(-1.21,1)", "differs");
  add(rowOf(15), 4, u"=NOW()", "skip");
  add(rowOf(16), 4, u"=TODAY()", "skip");
  add(rowOf(17), 4, u"=DATE(2024,2,29)+TIME(6,0,0)", "same");
  // 0.29 * 100 is slightly below 29 in doubles, so plain truncation would give 0.28 here.
  add(rowOf(18), 4, u"=SQRT(16)+PI()-ROUNDDOWN(0.29,2)", "same");
  add(rowOf(19), 4, u"=CONCATENATE(\"x\",A2,\"-\",'It''s'!A1)", "same", ClassOf<TExportCellString>());
  add(rowOf(20), 4, u"=NOT(A1>2)", "same", ClassOf<TExportCellBoolean>());
  // It's: a label, the workbook's rate, and a running total over 10000 rows.
  TExportRow* top = its->AddRow();
  top->AddCellString(u"label");
  top->AddCellNumber(0.1, 2);
  // Row 2 holds 1 and 0.1 + 1 = 1.1. The formulas form a chain, in which the last one depends on
  // all 9999 before it.
  for (int i = 2; i <= 10001; ++i) {
    TExportRow* row = its->AddRow();
    row->AddCellNumber(i - 1, 0);
    add(row, 1, u"=B" + IntToStr(i - 1) + u"+A" + IntToStr(i), "same");
  }
  rktest::TTempDir dir;
  ASSERT_TRUE(book.SaveToFile(dir.File16("book.xlsx"), false));
  std::string expected;
  for (const TFormulaCell& cell : cells) expected += ExpectationOf(cell);
  // The third field is the index of the sheet that a name belongs to, and is empty for a name of
  // the workbook.
  expected += "name\tRate\t\t'It''s'!$B$1\nname\tBlock\t\t'Data'!$B$2:$C$3\nname\tRows\t\t'Data'!$1:$2\n"
              "name\tColA\t\t'Data'!$A:$A\nname\tRate\t0\t'Data'!$B$1\n";
  // The temporary stream is closed at the end of the statement, before the script reads the file.
  std::ofstream(dir.File("expected.tsv")) << expected;
  std::string output;
  EXPECT_EQ(xlsxtest::RunOracleScript("check_formulas.py",
                                      "'" + dir.File("book.xlsx") + "' '" + dir.File("expected.tsv") + "'", output),
            0)
      << output;
  // Index 10000 is row 10001: 0.1 + 10000 * 10001 / 2 = 50005000.1.
  EXPECT_EQ(static_cast<TExportCellNumber*>(its->Rows().GetI(10000)->Cells().GetC(1))->Value(), 50005000.1);
}

}  // namespace
