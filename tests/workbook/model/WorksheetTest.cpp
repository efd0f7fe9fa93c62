/*
 * Checks one worksheet from its defaults through cell lookup, row and column operations and size
 * calculation to the freeing of rows during a save. Each test gets a new workbook with a single
 * sheet from the fixture, and the fake text metrics make widths and heights predictable. Columns
 * and rows count from zero, and the column comes before the row in cell calls. Sizes are first
 * calculated into two lists, which the position lookups and on-the-fly saving then take as input.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/workbook/model/WorkbookTestSupport.h"

namespace {

using wbtest::TModelScope;
using wbtest::TTextExporter;

class WorksheetTest : public ::testing::Test {
protected:
  // The order of these members matters: the scope sets the formats the workbook's constructor
  // needs, and the workbook must exist before it can add the sheet. The sheet belongs to the
  // workbook, so the fixture does not delete it.
  TModelScope scope;
  TWbExport book;
  TExportWorkSheet* sheet = book.AddWorkSheet(u"S");
};

TEST_F(WorksheetTest, ANewSheetsDefaults) {
  EXPECT_EQ(sheet->Style().Font_ReadOnly().Name(), u"Arial");
  EXPECT_EQ(sheet->Style().Font_ReadOnly().Size(), 10);
  EXPECT_EQ(sheet->NewCellDateFormat, u"%sysdate%");
  EXPECT_EQ(sheet->NewCellNumberAlignment, TCellHAlignment::cahRight);
  EXPECT_EQ(sheet->NewCellFont().Size(), -1);
  EXPECT_EQ(sheet->Rows().DefaultHeight(), -1);
  EXPECT_EQ(sheet->PageSettings().MarginLeft(), 2.0);
  EXPECT_EQ(sheet->PageSettings().PageOrder(), TExportFlowOrientation::efoTopToBottom);
  EXPECT_EQ(sheet->WindowSettings().Selection().Col(), 0);
  EXPECT_TRUE(sheet->WindowSettings().ShowGridLines());
  EXPECT_FALSE(sheet->Protection().AllowOptions().Contains(TExportWorkSheetProtectionOption::epoFormatCells));
  EXPECT_TRUE(sheet->Protection().AllowOptions().Contains(TExportWorkSheetProtectionOption::epoSelectLockedCells));
  EXPECT_EQ(sheet->Header().Left().Font().Name(), u"Arial");
  EXPECT_EQ(sheet->Header().Height(), 1.0);
}

TEST_F(WorksheetTest, LookupsCreateOnlyWhenAsked) {
  TExportCell* cell = nullptr;
  TExportRow* row = nullptr;
  EXPECT_FALSE(sheet->FindCell(2, 3, cell));
  EXPECT_FALSE(sheet->FindRow(0, row));
  EXPECT_EQ(sheet->Rows().Count(), 0);
  // "C4" is column 2, row 3. Creating it also creates rows 0 to 2 and fills columns 0 and 1 of its
  // own row with empty cells, so that a cell's position in the row equals its column.
  TExportCell* made = sheet->FindCreateCell(u"C4", ClassOf<TExportCellString>(), false);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(sheet->Rows().Count(), 4);
  EXPECT_EQ(made->ColIndex(), 2);
  EXPECT_EQ(made->RowIndex(), 3);
  EXPECT_EQ(sheet->Rows().GetI(3)->Cells().GetC(0)->CellType(), TExportCellType::ectEmpty);
  EXPECT_TRUE(sheet->FindCell(u"c4", cell));
  EXPECT_EQ(cell, made);
  EXPECT_EQ(sheet->FindCreateCell(u"C4", ClassOf<TExportCellString>(), false), made);
  // With true as the last argument, an existing cell of another class gives way to one of the
  // class asked for. The old pointer is therefore not used after this.
  TExportCell* number = sheet->FindCreateCell(2, 3, ClassOf<TExportCellNumber>(), true);
  EXPECT_EQ(number->CellType(), TExportCellType::ectNumber);
  // Text that cannot be turned into a valid cell gives null, also when the row number is too large
  // for 32 bits. Numeric indexes out of range raise instead, as the next test shows.
  EXPECT_EQ(sheet->FindCreateCell(u"nonsense", ClassOf<TExportCellString>(), false), nullptr);
  EXPECT_EQ(sheet->FindCreateCell(u"A99999999999", ClassOf<TExportCellString>(), false), nullptr);
  EXPECT_EQ(sheet->GetCellSqlText(9, 9), u"");
}

TEST_F(WorksheetTest, IndexesOutsideTheSheetAreRefusedAndNothingIsMade) {
  struct TCase {
    const char16_t* Message;
    std::function<void()> Call;
  };
  // One row exists beforehand, so the counts at the end show that no refused call created
  // anything.
  TExportRow* row = sheet->AddRow();
  // A sheet holds 1048576 rows and 16384 columns, so these numbers are the first invalid indexes.
  // A span of 16385 is one more than the number of columns.
  const std::vector<TCase> cases = {
      {u"TExportWorkSheet.FindCreateCell: invalid parameters", [&] { sheet->FindCreateCell(-1, 0, ClassOf<TExportCellString>(), false); }},
      {u"TExportWorkSheet.FindCreateCell: invalid parameters", [&] { sheet->FindCreateCell(0, 1048576, ClassOf<TExportCellString>(), false); }},
      {u"TExportWorkSheet.FindCreateCell: invalid parameters", [&] { sheet->FindCreateCell(16384, 0, ClassOf<TExportCellString>(), false); }},
      {u"TExportRow.FindCreateCell: invalid parameters", [&] { row->FindCreateCell(-1, ClassOf<TExportCellString>(), false); }},
      {u"TExportRow.FindCreateCell: invalid parameters", [&] { row->FindCreateCell(16384, ClassOf<TExportCellString>(), false); }},
      {u"TExportWorkSheet.FindCreateRow: invalid parameters", [&] { sheet->FindCreateRow(1048576); }},
      {u"TExportWorkSheet.FindCreateCol: invalid parameters", [&] { sheet->FindCreateCol(-2); }},
      {u"TExportRows.GetER: invalid parameters", [&] { sheet->Rows().GetER(2000000000); }},
      {u"TExportCols.GetEC: invalid parameters", [&] { sheet->Cols().GetEC(16384); }},
      {u"TExportWorkSheet.AddRow: invalid parameters", [&] { sheet->AddRow(1048576); }},
      {u"TExportCell.SetColSpan: invalid parameters", [&] { row->AddCellString(u"x")->SetColSpan(16385); }},
  };
  for (const TCase& c : cases) {
    try {
      c.Call();
      ADD_FAILURE() << StringToUtf8(c.Message);
    } catch (const EWbExportException& e) {
      // The message names the method that refused, which proves that the check happened there and
      // not in a deeper call.
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
  EXPECT_EQ(sheet->Rows().Count(), 1);
  EXPECT_EQ(sheet->Cols().Count(), 0);
  EXPECT_EQ(row->Cells().Count(), 1);  // the cell whose span was refused
  EXPECT_EQ(row->Cells().GetC(0)->ColSpan(), 1);
}

TEST_F(WorksheetTest, RowsAndColumnsClampGroupsAndCoupleHeightModes) {
  TExportRow* row = sheet->AddRow();
  // Group levels are clamped to 0 to 7 without an exception: 9 becomes 7, and 0 lowered by 1 stays
  // 0.
  row->SetGroupLevel(9);
  EXPECT_EQ(row->GroupLevel(), 7);
  row->SetGroupLevel(0).IncGroupLevel(-1);
  EXPECT_EQ(row->GroupLevel(), 0);
  // A fixed height and the forced automatic mode exclude each other. Setting a height changes the
  // mode to single line, and forcing automatic mode resets the height to -1.
  row->SetCalculateRowHeight(TExportCalculateRowHeight::erhForceAuto).SetHeight(20);
  EXPECT_EQ(row->CalculateRowHeight(), TExportCalculateRowHeight::erhSingleLine);
  row->SetCalculateRowHeight(TExportCalculateRowHeight::erhForceAuto);
  EXPECT_EQ(row->Height(), -1);

  // Only row 0 exists here, so grouping rows 1 to 3 has to create them. The last argument hides
  // the rows when grouping and shows them again when ungrouping.
  sheet->Rows().GroupRows(1, 3, true);
  EXPECT_EQ(sheet->Rows().Count(), 4);
  EXPECT_EQ(sheet->Rows().GetI(2)->GroupLevel(), 1);
  EXPECT_TRUE(sheet->Rows().GetI(3)->Hidden());
  sheet->Rows().UnGroupRows(1, 3, true);
  EXPECT_FALSE(sheet->Rows().GetI(3)->Hidden());
  sheet->Rows().GroupRows(3, 1, true);  // an empty range
  EXPECT_EQ(sheet->Rows().GetI(2)->GroupLevel(), 0);
  sheet->Cols().GroupCols(0, 1, false);
  EXPECT_EQ(sheet->Cols().GetI(1)->GroupLevel(), 1);

  TExportRow* styled = sheet->Rows().GetI(1);
  styled->Style().SetBGColor(clYellow);
  EXPECT_EQ(styled->AddCellString(u"y")->BGColor(), clYellow);
  // Row 2 has no colour of its own, so the new cell takes the one of its column's style.
  sheet->FindCreateCol(4)->Style().SetBGColor(clAqua);
  EXPECT_EQ(sheet->Rows().GetI(2)->FindCreateCell(4, ClassOf<TExportCellString>(), false)->BGColor(), clAqua);
}

TEST_F(WorksheetTest, ColumnsWithCells) {
  // Builds a triangle in which row r has r + 1 cells, each holding "row:column". The rows differ
  // in length so that the column operations also meet rows that end before the column concerned.
  for (int r = 0; r < 3; ++r) {
    TExportRow* row = sheet->AddRow();
    for (int c = 0; c <= r; ++c) row->AddCellString(IntToStr(r) + u":" + IntToStr(c));
  }
  sheet->Cols().GetEC(2)->SetWidth(50);
  // Cells from column 1 onwards move one to the right, so "2:1" goes to column 2, and the width
  // set on column 2 moves along to column 3.
  sheet->Cols().InsertWithCells(1);
  EXPECT_EQ(sheet->GetCellSqlText(1, 2), u"");
  EXPECT_EQ(sheet->GetCellSqlText(2, 2), u"2:1");
  EXPECT_EQ(sheet->Rows().GetI(0)->Cells().Count(), 1);  // did not reach that far
  EXPECT_EQ(sheet->Cols().GetI(3)->Width(), 50);
  sheet->Cols().DeleteWithCells(1);
  EXPECT_EQ(sheet->GetCellSqlText(1, 2), u"2:1");
  EXPECT_EQ(sheet->Cols().GetI(2)->Width(), 50);

  // Copies column 0 over column 3 and pads shorter rows on the way, which leaves all three rows
  // with four cells.
  sheet->Cols().AssignWithCells(0, 3);
  EXPECT_EQ(sheet->GetCellSqlText(3, 0), u"0:0");
  EXPECT_EQ(sheet->GetCellSqlText(3, 2), u"2:0");
  sheet->Cols().AssignWithCells(5, 1);  // no source cells: the destinations become empty
  EXPECT_EQ(sheet->Rows().GetI(2)->Cells().GetC(1)->CellType(), TExportCellType::ectEmpty);

  EXPECT_EQ(sheet->GetRealColCount(false), 4);
  // The cell lands in column 4 of row 0 and covers six columns, so the count with spans is 4 + 6 =
  // 10.
  sheet->Rows().GetI(0)->AddCellString(u"wide")->SetColSpan(6);
  EXPECT_EQ(sheet->GetRealColCount(true), 10);
  sheet->AddRows(2);
  // Drops the two empty rows just added. Row 0 keeps ten cells: four, the spanning one and the
  // five it covers.
  sheet->DeleteEmptyCellsAndRowsFromEnd();
  EXPECT_EQ(sheet->Rows().Count(), 3);
  EXPECT_EQ(sheet->Rows().GetI(0)->Cells().Count(), 10);  // the spanning cell spans again
  EXPECT_EQ(sheet->Rows().GetI(1)->Cells().Count(), 4);
}

TEST_F(WorksheetTest, ColumnWidthsAndRowHeights) {
  TTextExporter exporter;
  sheet->Cols().GetEC(0)->SetWidth(200);
  TExportRow* row = sheet->AddRow();
  row->AddCellString(u"12345678901234567")->SetCalculateColWidth(true);  // 119 px
  row->AddCellString(u"spans three columns")->SetColSpan(3);
  TExportRow* second = sheet->AddRow();
  second->AddCellString(u"1234567")->SetCalculateColWidth(true);  // 49 px
  second->AddCellString(u"big")->SetFontSize(20);
  sheet->AddRow()->SetHeight(44);
  TDoubleList widths;
  TDoubleList heights;
  sheet->CalculateColWidthsRowHeights(exporter, widths, heights, -1);
  // Measured cells decide over the record; the columns a span covers are not visited.
  ASSERT_EQ(widths.Count(), 2);
  EXPECT_EQ(widths[0], 119);
  // Nothing was measured or set for column 1, so -1 stands for the default width, which the
  // position calls below count as 80.
  EXPECT_EQ(widths[1], -1);
  EXPECT_EQ(heights.Count(), 3);
  EXPECT_EQ(heights[0], 17);
  EXPECT_EQ(heights[1], 35);  // the 20-point font
  EXPECT_EQ(heights[2], 44);

  sheet->Rows().GetI(0)->SetHeight(30);
  // Passing a row index instead of -1 updates that row's height in the existing list, which keeps
  // its three entries.
  sheet->CalculateColWidthsRowHeights(exporter, widths, heights, 0);
  EXPECT_EQ(heights[0], 30);
  EXPECT_EQ(heights.Count(), 3);

  int32_t x = 0, y = 0;
  // Column 2 with offset 5 starts after widths 119 and 80; row 2 with offset 1 starts after
  // heights 30 and 35. The result, 204 and 66, is then passed to PositionToCell, which must lead
  // back to the same cell and offsets.
  sheet->CellToPosition(exporter, widths, heights, 2, 5, 2, 1, 0, 0, x, y);
  EXPECT_EQ(x, 119 + 80 + 5);
  EXPECT_EQ(y, 30 + 35 + 1);
  int32_t col = 0, colOffset = 0, rowIndex = 0, rowOffset = 0;
  sheet->PositionToCell(exporter, widths, heights, 0, 204, 0, 66, col, colOffset, rowIndex, rowOffset);
  EXPECT_EQ(col, 2);
  EXPECT_EQ(colOffset, 5);
  EXPECT_EQ(rowIndex, 2);
  EXPECT_EQ(rowOffset, 1);
  EXPECT_EQ(exporter.SheetDefaultColWidth(*sheet), 80);
  sheet->Cols().SetDefaultWidth(120);
  EXPECT_EQ(exporter.SheetDefaultColWidth(*sheet), 120);
  sheet->Rows().SetDefaultHeight(25);
  // Before each call match holds the opposite of the expected result, so a call that failed to
  // write it would be noticed.
  bool match = true;
  EXPECT_EQ(exporter.SheetDefaultRowHeight(*sheet, true, match), 25);
  EXPECT_FALSE(match);
  EXPECT_EQ(exporter.SheetDefaultRowHeight(*sheet, false, match), 17);
  EXPECT_TRUE(match);
}

TEST_F(WorksheetTest, RowsWithoutCellsTakeTheSheetsDefaultHeightOthersTheFonts) {
  TTextExporter exporter;
  sheet->Rows().SetDefaultHeight(25);
  sheet->AddRow();
  sheet->AddRow()->AddCellString(u"x");
  sheet->AddRow();
  TDoubleList widths;
  TDoubleList heights;
  sheet->CalculateColWidthsRowHeights(exporter, widths, heights, -1);
  ASSERT_EQ(heights.Count(), 3);
  EXPECT_EQ(heights[0], 25);
  EXPECT_EQ(heights[1], 17);
  EXPECT_EQ(heights[2], 25);
  // Without cells the row no longer has a font to measure, so recalculating it alone changes its
  // height from 17 to the sheet's 25.
  sheet->Rows().GetI(1)->Cells().Clear();
  sheet->CalculateColWidthsRowHeights(exporter, widths, heights, 1);
  EXPECT_EQ(heights[1], 25);
}

TEST_F(WorksheetTest, AddingARowFoldsThePreviousRowsWorkingCopies) {
  TExportRow* row = sheet->AddRow();
  TExportCell* cell = row->AddCellString(u"x");
  cell->SetFontColor(clRed);
  // The red font exists only in the cell's working copy so far, so the id is still that of the
  // default font. Adding the next row gives it an entry of its own, and the colour must read the
  // same before and after.
  EXPECT_EQ(cell->Style().FontId(), 0);
  sheet->AddRow();
  EXPECT_EQ(cell->Style().FontId(), 1);
  EXPECT_EQ(cell->Font_ReadOnly().Color(), clRed);
}

TEST_F(WorksheetTest, SavingOnTheFlyFreesWrittenRows) {
  TTextExporter exporter;
  book.SetSaveOnTheFly(true);
  std::vector<int32_t> seen;
  sheet->SetSaveOnTheFlyOnAddRow([&](TWbExport*, TExportWorkSheet*, TExportRow* aRow) { seen.push_back(aRow->RowIndex()); });
  for (int r = 0; r < 3; ++r) sheet->AddRow()->AddCellString(u"r");
  // Row 0 ends up with "r", "link" and "after", which puts the hyperlink between two ordinary
  // cells.
  sheet->Rows().GetI(0)->AddCellString(u"link")->SetHyperLink(u"http://x");
  sheet->Rows().GetI(0)->AddCellString(u"after");
  TDoubleList widths;
  TDoubleList heights;
  sheet->CalculateColWidthsRowHeights(exporter, widths, heights, -1);
  sheet->SaveOnTheFly(exporter, 2, &widths, &heights);
  // The handler runs only for row 2, the index passed in, while the cells of the earlier rows are
  // freed. In row 0 they go from the end, so "after" is dropped and the link stays with the cell
  // before it.
  EXPECT_EQ(seen, std::vector<int32_t>{2});
  EXPECT_EQ(sheet->Rows().GetI(1)->Cells().Count(), 0);
  EXPECT_EQ(sheet->Rows().GetI(0)->Cells().Count(), 2);  // stops at the link
  // Sets the row count directly: it cuts the three rows down to one, then adds rows up to four.
  sheet->SetSaveOnTheFlyRows(1);
  EXPECT_EQ(sheet->Rows().Count(), 1);
  sheet->SetSaveOnTheFlyRows(4);
  EXPECT_EQ(sheet->Rows().Count(), 4);
}

}  // namespace
