/*
 * Checks cell ranges and lists of ranges: text in both directions, the cells a range covers, and
 * the merging and cutting of lists. Columns and rows count from 0 and are stored with spans, while
 * the texts count rows from 1; a missing column or row is -1. Besides fixed cases, range texts are
 * compared with what a Python script reads from them, and list operations with a plain set of
 * cells.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/workbook/model/WorkbookTestSupport.h"
#include "workbook/model/ExportRange.h"

namespace {

using wbtest::TModelScope;

TEST(ExportRange, TextsOfRangesBothWays) {
  TExportRange range;
  EXPECT_EQ(range.RangeText(), u"");
  // The arguments are a first index and a span, not a last index: 1 and 3 cover columns 1 to 3.
  // Setting rows afterwards drops the columns, so the same object then gives 3:7.
  EXPECT_EQ(range.SetColRange(1, 3)->RangeText(), u"B:D");
  EXPECT_FALSE(range.HasRows());
  EXPECT_EQ(range.SetColRange(1, 1)->RangeText(), u"B:B");
  EXPECT_EQ(range.SetRowRange(2, 5)->RangeText(), u"3:7");
  EXPECT_EQ(range.SetRowRange(2, 1)->RangeText(), u"3:3");
  range.SetRange(1, 2, 1, 1)->SetAbsolute(true, true, false, false);
  // For a single cell only the first corner is written, so the flags of the second do not show.
  EXPECT_EQ(range.RangeText(), u"$B$3");
  EXPECT_TRUE(range.HasColsAndRows());

  TModelScope scope;
  TWbExport book;
  TExportWorkSheet* sheet = book.AddWorkSheet(u"It's");
  TExportRange onSheet(sheet);
  onSheet.SetRange(1, 2, 1, 1)->SetAbsolute(true, true, false, false);
  // The sheet name is put in quotes and its apostrophe doubled.
  EXPECT_EQ(onSheet.RangeText(), u"'It''s'!$B$3");

  struct TCase {
    const char16_t* Text;
    int32_t Col, Row, ColSpan, RowSpan;
    bool Col1Abs, Row1Abs, Col2Abs, Row2Abs;
  };
  // Letters may be lower case, and an exclamation mark inside quotes belongs to the sheet name. In
  // c4:$d$9 the rows 3 to 8 give a row span of 6. A single cell reads as span 1 by 1.
  const std::vector<TCase> good = {
      {u"Sheet1!$A$1:B2", 0, 0, 2, 2, true, true, false, false},
      {u"'It''s'!B3", 1, 2, 1, 1, false, false, false, false},
      {u"'a!b'!c4:$d$9", 2, 3, 2, 6, false, false, true, true},
      {u"x'y!A1", 0, 0, 1, 1, false, false, false, false},
      {u"XFD1048576", 16383, 1048575, 1, 1, false, false, false, false},
  };
  for (const TCase& c : good) {
    TExportRange read;
    ASSERT_TRUE(read.SetRangeText(c.Text)) << StringToUtf8(c.Text);
    EXPECT_EQ(read.Col(), c.Col) << StringToUtf8(c.Text);
    EXPECT_EQ(read.Row(), c.Row) << StringToUtf8(c.Text);
    EXPECT_EQ(read.ColSpan(), c.ColSpan) << StringToUtf8(c.Text);
    EXPECT_EQ(read.RowSpan(), c.RowSpan) << StringToUtf8(c.Text);
    EXPECT_EQ(std::vector<bool>({read.Col1Abs(), read.Row1Abs(), read.Col2Abs(), read.Row2Abs()}),
              std::vector<bool>({c.Col1Abs, c.Row1Abs, c.Col2Abs, c.Row2Abs}))
        << StringToUtf8(c.Text);
  }
  std::u16string sheetName;
  std::u16string_view reference;
  ASSERT_TRUE(SplitSheetReference(u"'It''s'!B3", sheetName, reference));
  EXPECT_EQ(sheetName, u"It's");
  // Without a leading quote the name is still accepted, but its apostrophe is dropped.
  ASSERT_TRUE(SplitSheetReference(u"x'y!A1", sheetName, reference));
  EXPECT_EQ(sheetName, u"xy");

  // Bad texts leave the range as it was; whole columns or rows are not read.
  for (const char16_t* bad : {u"1A", u"A", u"A0", u"ABCD1", u"A1:", u"", u"B:D", u"3:7", u"'S'B3", u"'S!B3",
                              u"A1:B", u":A1", u"'S'!"}) {
    TExportRange kept(7, 8, 2, 3);
    // Mixed flags and spans above 1 make every part of the range visible in its text, so a failed
    // read that had already changed something would show.
    kept.SetAbsolute(true, false, true, false);
    EXPECT_FALSE(kept.SetRangeText(bad)) << StringToUtf8(bad);
    EXPECT_EQ(kept.RangeText(), u"$H9:$I11") << StringToUtf8(bad);
  }
}

TEST(ExportRange, RangeTextsAgreeWithOpenpyxl) {
  std::vector<std::unique_ptr<TExportRange>> ranges;
  for (const auto& r : std::vector<std::vector<int32_t>>{
           {0, 0, 1, 1}, {1, 2, 3, 5}, {701, 99, 2, 1}, {16383, 1048575, 1, 1},
           {1, -1, 3, -1}, {2, -1, 1, -1}, {-1, 2, -1, 5}, {-1, 0, -1, 1}})
    ranges.push_back(std::make_unique<TExportRange>(r[0], r[1], r[2], r[3]));
  // Absolute signs must not change which cells are read: these two give $B3:D$7 and $B:$D.
  ranges[1]->SetAbsolute(true, false, false, true);
  ranges[4]->SetAbsolute(true, false, true, false);
  std::string args;
  // The single quotes keep the shell from expanding the dollar signs. That works because these
  // ranges have no sheet, so their texts contain no quotes themselves.
  for (const auto& range : ranges) args += " '" + StringToUtf8(range->RangeText()) + "'";
  std::string output;
  ASSERT_EQ(rktest::RunCommand("/usr/bin/python3 " RK_SOURCE_DIR "/tests/oracle/cell_refs.py ranges" + args, &output), 0);
  std::istringstream lines(output);
  for (const auto& range : ranges) {
    int32_t minCol, minRow, maxCol, maxRow;
    // The script answers with four numbers for each range, in the order of the arguments. They
    // count from 1, with 0 for a side the range does not have, hence the + 1 below.
    lines >> minCol >> minRow >> maxCol >> maxRow;
    const std::string text = StringToUtf8(range->RangeText());
    EXPECT_EQ(minCol, range->HasCols() ? range->Col() + 1 : 0) << text;
    EXPECT_EQ(maxCol, range->HasCols() ? range->RightCol() + 1 : 0) << text;
    EXPECT_EQ(minRow, range->HasRows() ? range->Row() + 1 : 0) << text;
    EXPECT_EQ(maxRow, range->HasRows() ? range->BottomRow() + 1 : 0) << text;
  }
}

TEST(ExportRange, CellsOfARangeAndAssigningFromACell) {
  TModelScope scope;
  TWbExport book;
  TExportWorkSheet* sheet = book.AddWorkSheet(u"S");
  for (int r = 0; r < 4; ++r) {
    TExportRow* row = sheet->AddRow();
    // Row r gets r + 1 cells, strings in even columns and numbers in odd ones. The counts below
    // follow from this triangle.
    for (int c = 0; c <= r; ++c) {
      if (c % 2 == 0) row->AddCellString(u"s");
      else row->AddCellNumber(c, 0);
    }
  }
  std::vector<TExportCell*> cells;
  TExportRange(1, 1, 2, 9).GetCells(cells, ClassOf<TExportCell>());
  EXPECT_TRUE(cells.empty());  // no sheet, no cells
  TExportRange().SetRange(sheet, 1, 1, 2, 9)->GetCells(cells, ClassOf<TExportCell>());
  std::vector<std::pair<int32_t, int32_t>> positions;
  for (const TExportCell* cell : cells) positions.emplace_back(cell->ColIndex(), cell->RowIndex());
  // Row 1 has cells A and B only; rows past the last are skipped.
  EXPECT_EQ(positions, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}}));

  cells.clear();
  TExportRange onSheet(sheet);
  onSheet.SetColRange(1, 1)->GetCells(cells, ClassOf<TExportCellNumber>());
  // Column B exists from the second row on, so three of the four rows have a number there.
  EXPECT_EQ(cells.size(), 3u);
  cells.clear();
  TExportRange(sheet).SetRowRange(3, 1)->GetCells(cells, ClassOf<TExportCellString>());
  // The last row has four cells, of which A and C are strings.
  EXPECT_EQ(cells.size(), 2u);

  TExportCell* wide = sheet->Rows().GetI(2)->Cells().GetC(0);
  wide->SetColSpan(2);
  TExportRange fromCell(sheet);
  // Assigning from a cell must clear these flags; it also takes over the cell's span and sheet.
  fromCell.SetAbsolute(true, true, true, true);
  fromCell.Assign(wide);
  EXPECT_EQ(fromCell.RangeText(), u"'S'!A3:B3");
  EXPECT_EQ(fromCell.WorkSheet(), sheet);
  TExportRangeList list;
  list.AddCell(*wide);
  list.AddCell(*sheet->Rows().GetI(3)->Cells().GetC(0));
  // The text of a list leaves out sheet names and separates the ranges with a space.
  EXPECT_EQ(list.RangesText(), u"A3:B3 A4");

  TExportRange copy;
  copy.Assign(&onSheet);
  EXPECT_EQ(copy.RangeText(), u"'S'!B:B");
  // The arguments are counts of columns and rows: column 3 needs four columns and row 4 needs five
  // rows.
  EXPECT_TRUE(TExportRange(3, 4, 1, 1).IsInWorksheet(4, 5));
  EXPECT_FALSE(TExportRange(3, 4, 1, 1).IsInWorksheet(3, 5));
}

// Keeps the order of the list, since the expected results fix the order as well.
std::vector<std::u16string> Texts(const TExportRangeList& aList) {
  std::vector<std::u16string> texts;
  for (int32_t i = 0; i < aList.Count(); ++i) texts.push_back(aList[i]->RangeText());
  return texts;
}

TEST(ExportRangeList, AbsorbingAndCutting) {
  using TRect = std::vector<int32_t>;
  struct TCase {
    // Left, top, right and bottom, both ends included.
    std::vector<TRect> Added;
    std::vector<std::u16string> Result;
  };
  // A new range merges with one that shares a whole side with it, and absorbs one that lies inside
  // it. The reverse is not done: A2:A3 added after A1:A4 stays as an item of its own. In the last
  // case C1:C2 joins A1:B2 although D4 was added in between.
  const std::vector<TCase> cases = {
      {{{0, 0, 0, 3}, {0, 4, 0, 7}}, {u"A1:A8"}},
      {{{0, 4, 0, 7}, {0, 0, 0, 3}}, {u"A1:A8"}},
      {{{0, 0, 0, 3}, {1, 0, 1, 3}}, {u"A1:B4"}},
      {{{0, 0, 0, 3}, {0, 1, 0, 2}}, {u"A1:A4", u"A2:A3"}},
      {{{0, 0, 0, 3}, {0, 5, 0, 7}}, {u"A1:A4", u"A6:A8"}},
      {{{0, 2, 0, 3}, {0, 0, 0, 7}}, {u"A1:A8"}},
      {{{0, 0, 1, 1}, {3, 3, 3, 3}, {2, 0, 2, 1}}, {u"A1:C2", u"D4"}},
  };
  for (const TCase& c : cases) {
    TExportRangeList list;
    for (const TRect& r : c.Added) list.AddRange(r[0], r[1], r[2], r[3]);
    EXPECT_EQ(Texts(list), c.Result) << StringToUtf8(c.Result.front());
  }

  TExportRangeList list;
  list.AddRange(0, 0, 2, 2);
  // Cutting the middle out of three by three cells leaves the full top row, the left and right
  // remainders, and the full bottom row, in that order.
  list.ExtractRange(1, 1, 1, 1);
  EXPECT_EQ(Texts(list), (std::vector<std::u16string>{u"A1:C1", u"A2", u"C2", u"A3:C3"}));
  list.ExtractRange(0, 0, 2, 2);
  EXPECT_EQ(list.Count(), 0);
  // An inverted range is left alone.
  list.NewItem()->SetRange(3, 3, -1, 1);
  list.NewItem(0)->SetRange(0, 0, 1, 1);
  list.ExtractRange(0, 0, 9, 9);
  // The one-cell range is cut away completely, so the item left is the one with span -1.
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0]->ColSpan(), -1);
}

TEST(ExportRangeList, RandomAddsKeepTheUnionAndCutsRemoveExactly) {
  constexpr int kSize = 9;
  // A fixed seed repeats the same sequence on every run, so a failing round can be run again.
  std::mt19937 random(19);
  std::uniform_int_distribution<int> coordinate(0, kSize - 1);
  // Flattens the list into single cells. Items may overlap, and the set counts a shared cell once,
  // so only the union is compared.
  const auto cellsOf = [](const TExportRangeList& aList) {
    std::set<std::pair<int, int>> cells;
    for (int32_t i = 0; i < aList.Count(); ++i) {
      const TExportRange& r = *aList[i];
      for (int c = r.LeftCol(); c <= r.RightCol(); ++c)
        for (int row = r.TopRow(); row <= r.BottomRow(); ++row) cells.emplace(c, row);
    }
    return cells;
  };
  for (int round = 0; round < 300; ++round) {
    TExportRangeList list;
    std::set<std::pair<int, int>> expected;
    for (int step = 0; step < 12; ++step) {
      int left = coordinate(random), right = coordinate(random), top = coordinate(random), bottom = coordinate(random);
      if (left > right) std::swap(left, right);
      if (top > bottom) std::swap(top, bottom);
      // About two steps in three add, so the lists grow enough for the cuts to hit something.
      const bool add = random() % 3 != 0;
      for (int c = left; c <= right; ++c)
        for (int r = top; r <= bottom; ++r) {
          if (add) expected.emplace(c, r);
          else expected.erase({c, r});
        }
      if (add) list.AddRange(left, top, right, bottom);
      else list.ExtractRange(left, top, right, bottom);
      // Compared after every step, so the first wrong operation is the one reported.
      ASSERT_EQ(cellsOf(list), expected) << "round " << round << " step " << step;
      // Merging and cutting must not leave items without columns or rows behind.
      for (int32_t i = 0; i < list.Count(); ++i) ASSERT_TRUE(list[i]->HasColsAndRows());
    }
  }
}

TEST(ExportRangeList, TextsOfLists) {
  TExportRangeList list;
  // Pieces that are not a cell or range, here x and A, are skipped without affecting the others.
  list.SetRangesText(u"A1:B2 x C3 $D$4:E9 A", u' ');
  EXPECT_EQ(list.RangesText(), u"A1:B2 C3 $D$4:E9");
  // Ranges that start past the last row or column are left out of the text. The third one starts
  // inside, and its end is cut to XFD1048576.
  list.NewItem()->SetRange(0, kWbMaxRows, 1, 1);
  list.NewItem()->SetRange(kWbMaxCols, 0, 1, 1);
  list.NewItem()->SetRange(16380, 1048570, 10, 10);
  EXPECT_EQ(list.RangesText(), u"A1:B2 C3 $D$4:E9 XFA1048571:XFD1048576");
  EXPECT_TRUE(list.IsInWorksheet(kWbMaxCols, kWbMaxRows));
  // Setting the text replaces the earlier ranges, and the sheet prefix does not come back in the
  // list's text.
  list.SetRangesText(u"Z9;Sheet1!A1", u';');
  EXPECT_EQ(list.RangesText(), u"Z9 A1");
  EXPECT_FALSE(list.IsInWorksheet(0, 0));
  // One range that fits is enough: Z9 lies outside a sheet of one cell, but A1 does not.
  EXPECT_TRUE(list.IsInWorksheet(1, 1));
}

}  // namespace
