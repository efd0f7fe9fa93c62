/*
 * Checks the lists that tie rectangles of cells to a data validation or a conditional formatting.
 * An item owns its properties and a list of ranges; asking for a rectangle either gives the item
 * that is exactly that rectangle or cuts it out of the item holding it, so edits reach no other
 * cell. Columns come before rows and both count from zero. Fixed cases compare range texts, random
 * ones compare sets of cells taken before and after each call. The last test reaches the same
 * lists through cells, rows and columns of a sheet.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/workbook/model/WorkbookTestSupport.h"
#include "workbook/model/ExportConditionalFormatting.h"
#include "workbook/model/ExportDataValidation.h"
#include "workbook/model/ExportRangesList.h"

namespace {

using wbtest::TModelScope;
using TCell = std::pair<int32_t, int32_t>;  // column, row
using TCells = std::set<TCell>;

// Flattens the ranges into single cells, so two lists that cut the same area differently compare
// equal. A cell covered by two ranges enters the set once, hence an overlap does not show here.
TCells CellsOf(const TExportRangeList& aRanges) {
  TCells cells;
  for (int32_t i = 0; i < aRanges.Count(); ++i) {
    const TExportRange& range = *aRanges.GetI(i);
    for (int32_t c = range.LeftCol(); c <= range.RightCol(); ++c)
      for (int32_t r = range.TopRow(); r <= range.BottomRow(); ++r) cells.insert({c, r});
  }
  return cells;
}

// Both corners are inclusive: Rect(1, 1, 1, 1) is the one cell B2, and a right edge left of the
// left edge gives an empty set.
TCells Rect(int32_t aLeft, int32_t aTop, int32_t aRight, int32_t aBottom) {
  TCells cells;
  for (int32_t c = aLeft; c <= aRight; ++c)
    for (int32_t r = aTop; r <= aBottom; ++r) cells.insert({c, r});
  return cells;
}

std::u16string Texts(const TExportRangesListItem& aItem) { return aItem.Ranges().RangesText(); }

// A validation item whose error text tells the items apart.
TExportDataValidationItem* AddValidation(TExportDataValidationList& aList, const std::u16string& aText) {
  TExportDataValidationItem* item = aList.AddItem();
  item->DataValidation().ErrorBoxText = aText;
  return item;
}

TEST(ExportRangesList, ExtractCreateRangeSplitsTheHolderOrAnswersAnExactItem) {
  TExportDataValidationList list;
  TExportDataValidationItem* block = AddValidation(list, u"block");
  block->Ranges().AddRange(0, 0, 2, 2);  // A1:C3
  TExportDataValidationItem* b2 = list.ExtractCreateRange(1, 1, 1, 1);
  ASSERT_NE(b2, block);
  // Cutting the middle out of a block leaves four ranges: the full-width strip above, the cells
  // left and right of the hole, and the strip below.
  EXPECT_EQ(Texts(*block), u"A1:C1 A2 C2 A3:C3");
  EXPECT_EQ(Texts(*b2), u"B2");
  // The split-off item starts with a copy of its holder's properties, so B2 keeps its validation
  // until the caller changes it.
  EXPECT_EQ(b2->DataValidation().ErrorBoxText, u"block");
  EXPECT_EQ(list.Count(), 2);
  // The rectangle that is an item's one range gives that item, unchanged.
  EXPECT_EQ(list.ExtractCreateRange(1, 1, 1, 1), b2);
  EXPECT_EQ(list.Count(), 2);
  // Nothing holds D4: a fresh item with default properties.
  TExportDataValidationItem* d4 = list.ExtractCreateRange(3, 3, 3, 3);
  EXPECT_EQ(Texts(*d4), u"D4");
  EXPECT_EQ(d4->DataValidation().ErrorBoxText, u"");
  TExportRange* range = nullptr;
  // A1:B1 need not equal a range; lying inside A1:C1 is enough, and the last argument receives
  // that range.
  EXPECT_EQ(list.FindFromRange(0, 0, 1, 0, range), block);
  EXPECT_EQ(range->RangeText(), u"A1:C1");
  // A1:D1 sticks out of A1:C1 by one column, so nothing holds it. The out argument is reset to
  // null and does not keep the range of the previous call.
  EXPECT_EQ(list.FindFromRange(0, 0, 3, 0, range), nullptr);
  EXPECT_EQ(range, nullptr);
}

TEST(ExportRangesList, CompressJoinsEqualItemsKeepingTheirOrder) {
  TExportDataValidationList list;
  // Equal items are not neighbours here: x, y, x, y must become x, y, each at the place of its
  // first occurrence.
  AddValidation(list, u"x")->Ranges().AddRange(0, 0, 0, 0);
  AddValidation(list, u"y")->Ranges().AddRange(1, 0, 1, 0);
  AddValidation(list, u"x")->Ranges().AddRange(2, 0, 2, 0);
  AddValidation(list, u"y")->Ranges().AddRange(1, 1, 1, 1);
  list.Compress();
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetI(0)->DataValidation().ErrorBoxText, u"x");
  // B1 lies between the two cells, so they cannot merge into one rectangle and stay two ranges of
  // one item.
  EXPECT_EQ(Texts(*list.GetI(0)), u"A1 C1");
  // The range list grows the adjacent B2 into B1.
  EXPECT_EQ(Texts(*list.GetI(1)), u"B1:B2");
}

// Texts that a plain ";"-joined footprint could not tell apart stay two items.
TEST(ExportRangesList, CompressKeepsValidationsWhoseTextsOnlyJoinAlike) {
  TExportDataValidationList list;
  TExportDataValidationItem* first = AddValidation(list, u"1;2");
  // Joined with ";", both items read "1;2;": the first from "1;2" and an empty limit, the second
  // from "1" and "2;". Equality therefore has to keep the borders between the fields.
  first->DataValidation().SetLimit1AsFormula(u"");
  first->Ranges().AddRange(0, 0, 0, 0);
  TExportDataValidationItem* second = AddValidation(list, u"1");
  second->DataValidation().SetLimit1AsFormula(u"2;");
  second->Ranges().AddRange(1, 0, 1, 0);
  list.Compress();
  EXPECT_EQ(list.Count(), 2);

  // The same trap for the two operands of a rule: "1;2" with "" against "1" with "2;".
  TExportConditionalFormattingList formats;
  TExportConditionalFormattingItem* a = formats.AddItem();
  a->ConditionalFormatting().AddRule(TExportCondition::ecEqual, u"1;2", u"");
  a->Ranges().AddRange(0, 0, 0, 0);
  TExportConditionalFormattingItem* b = formats.AddItem();
  b->ConditionalFormatting().AddRule(TExportCondition::ecEqual, u"1", u"2;");
  b->Ranges().AddRange(1, 0, 1, 0);
  formats.Compress();
  EXPECT_EQ(formats.Count(), 2);
}

TEST(ExportRangesList, DeleteRangeFreesExactItemsAndCutsTheOthers) {
  TExportDataValidationList list;
  AddValidation(list, u"wide")->Ranges().AddRange(0, 0, 3, 5);
  // Columns 0 to 16383 of row index 4 are the whole of row 5, the very rectangle that DeleteRow(4)
  // deletes, so this item is freed instead of cut.
  AddValidation(list, u"exact")->Ranges().AddRange(0, 4, 16383, 4);
  list.DeleteRow(4);
  ASSERT_EQ(list.Count(), 1);
  // Deleting a row takes its cells out of the item but shifts nothing: the part below stays at row
  // 6.
  EXPECT_EQ(Texts(*list.GetI(0)), u"A1:D4 A6:D6");
  // A cut may leave an item without ranges; it stays.
  list.DeleteRange(0, 0, 3, 5);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetI(0)->Ranges().Count(), 0);
}

TEST(ExportRangesList, TheBaseListMakesNoItems) {
  TExportRangesList list;
  EXPECT_THROW(
      {
        try {
          list.AddItem();
        } catch (const EWbExportException& e) {
          EXPECT_EQ(e.Message(), u"TExportRangesList.ItemClass: internal error. Do not call this function.");
          // EXPECT_THROW sees the exception only if it leaves the block, so it is thrown on after
          // its message was checked.
          throw;
        }
      },
      EWbExportException);
}

// The list against a model that keeps each item as a set of cells.
class TBruteForce {
public:
  explicit TBruteForce(uint32_t aSeed) : theRandom(aSeed) {}

  int32_t Pick(int32_t aMax) { return std::uniform_int_distribution<int32_t>(0, aMax)(theRandom); }
  // Corners start at 0 to 7 and sides are 1 to 4 cells long, which keeps everything within A1:K11.
  // On so small a grid the rectangles overlap often, and exact hits and splits both come up.
  void PickRect(int32_t& aLeft, int32_t& aTop, int32_t& aRight, int32_t& aBottom) {
    aLeft = Pick(7);
    aTop = Pick(7);
    aRight = aLeft + Pick(3);
    aBottom = aTop + Pick(3);
  }
  // The first item, in list order, with one range holding the rectangle.
  int FindModel(const TExportDataValidationList& aList, const TCells& aRect) const {
    for (int32_t i = 0; i < aList.Count(); ++i) {
      const TExportRangeList& ranges = aList.GetI(i)->Ranges();
      for (int32_t r = 0; r < ranges.Count(); ++r) {
        const TExportRange& one = *ranges.GetI(r);
        const TCells oneCells = Rect(one.LeftCol(), one.TopRow(), one.RightCol(), one.BottomRow());
        bool holds = true;
        // The whole rectangle must fit into this one range. An item that covers it only with two
        // ranges together does not count as its holder.
        for (const TCell& cell : aRect) holds = holds && oneCells.count(cell) > 0;
        if (holds) return i;
      }
    }
    return -1;
  }

private:
  std::mt19937 theRandom;
};

// Copies the cells of each item by list position, so a state taken before a call stays comparable
// after the call has changed the list.
std::vector<TCells> Snapshot(const TExportDataValidationList& aList) {
  std::vector<TCells> cells;
  for (int32_t i = 0; i < aList.Count(); ++i) cells.push_back(CellsOf(aList.GetI(i)->Ranges()));
  return cells;
}

TEST(ExportRangesList, ExtractCreateRangeAndDeleteRowMatchABruteForceModel) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    TBruteForce model(seed);
    TExportDataValidationList list;
    for (int step = 0; step < 60; ++step) {
      int32_t left, top, right, bottom;
      model.PickRect(left, top, right, bottom);
      const TCells rect = Rect(left, top, right, bottom);
      const std::vector<TCells> before = Snapshot(list);
      // Pick(4) yields 0 to 4, so about one step in five deletes a row and the others extract a
      // rectangle.
      if (model.Pick(4) == 0) {
        // The rectangles are too narrow to be a whole row: every item stays, less the row.
        list.DeleteRow(top);
        const std::vector<TCells> after = Snapshot(list);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
          TCells expected;
          for (const TCell& cell : before[i])
            if (cell.second != top) expected.insert(cell);
          EXPECT_EQ(after[i], expected) << "item " << i;
        }
        continue;
      }
      // The holder has to be looked up before the call, since the call may cut the very range that
      // makes it the holder.
      const int holder = model.FindModel(list, rect);
      TExportDataValidationItem* item = list.ExtractCreateRange(left, top, right, bottom);
      item->DataValidation().ErrorBoxText = IntToStr(step);
      const std::vector<TCells> after = Snapshot(list);
      const int index = item->IndexInList();
      EXPECT_EQ(after[static_cast<size_t>(index)], rect);
      // An item is answered as it is when the rectangle is its one range. The same cells spread
      // over more ranges do not qualify, hence the count beside the set comparison.
      const bool exact = holder >= 0 && before[static_cast<size_t>(holder)] == rect &&
                         list.GetI(holder)->Ranges().Count() == 1;
      if (exact) {
        EXPECT_EQ(index, holder);
        EXPECT_EQ(after.size(), before.size());
        continue;
      }
      // Fatal on a mismatch, because the loop below reads the later snapshot at the positions of
      // the earlier one.
      ASSERT_EQ(after.size(), before.size() + 1);
      EXPECT_EQ(index, static_cast<int>(before.size()));
      for (size_t i = 0; i < before.size(); ++i) {
        TCells expected = before[i];
        // The holder alone loses the cells. Other items that overlap the rectangle keep theirs, so
        // one cell may belong to several items.
        if (static_cast<int>(i) == holder)
          for (const TCell& cell : rect) expected.erase(cell);
        EXPECT_EQ(after[i], expected) << "item " << i;
      }
    }
  }
}

TEST(ExportRangesList, CellsRowsAndColumnsReachTheSheetsLists) {
  TModelScope scope;
  TWbExport book;
  TExportWorkSheet& sheet = *book.AddWorkSheet(u"S");
  TExportRow& row = *sheet.AddRow();
  TExportCell* a1 = row.AddCellString(u"a");
  TExportCell* b1 = row.AddCellString(u"b");
  TExportCell* c1 = row.AddCellString(u"c")->SetColSpan(2);
  // Asking whether a validation is assigned must not create one; the cell is still disposable
  // afterwards.
  EXPECT_FALSE(a1->DataValidationAssigned());
  EXPECT_TRUE(a1->IsDisposable());

  // The writable accessor makes the list entry for the cell's rectangle, and from then on the cell
  // carries something that would be lost with it.
  a1->DataValidation().ErrorBoxText = u"v";
  EXPECT_TRUE(a1->DataValidationAssigned());
  EXPECT_FALSE(a1->IsDisposable());
  c1->ConditionalFormatting().AddRule(TExportCondition::ecEqual, 1, 0);
  // The column span of 2 widens the cell's rectangle from C1 to C1:D1.
  EXPECT_EQ(Texts(*sheet.ConditionalFormattingList().GetI(0)), u"C1:D1");
  EXPECT_FALSE(c1->IsDisposable());
  EXPECT_TRUE(b1->IsDisposable());

  // A copy takes the source's entries; a source without them takes this cell out.
  b1->FullAssign(*a1);
  ASSERT_NE(b1->DataValidation_ReadOnly(), nullptr);
  EXPECT_EQ(b1->DataValidation_ReadOnly()->ErrorBoxText, u"v");
  // The copy has an entry of its own with equal properties; A1 and B1 become one item only when
  // the list is compressed.
  EXPECT_EQ(sheet.DataValidationList().Count(), 2);
  sheet.DataValidationList().Compress();
  EXPECT_EQ(Texts(*sheet.DataValidationList().GetI(0)), u"A1:B1");
  // C1 has a conditional formatting but no validation, so A1 is cut out of the joined A1:B1 item
  // and gains the formatting.
  a1->FullAssign(*c1);
  EXPECT_FALSE(a1->DataValidationAssigned());
  EXPECT_TRUE(a1->ConditionalFormattingAssigned());

  // The whole row and the whole column are rectangles of their own.
  row.DataValidation().ErrorBoxTitle = u"row";
  EXPECT_EQ(Texts(*sheet.DataValidationList().GetI(sheet.DataValidationList().Count() - 1)), u"A1:XFD1");
  EXPECT_TRUE(row.DataValidationAssigned());
  EXPECT_TRUE(a1->DataValidationAssigned());  // the row's validation holds A1
  TExportCell* a2 = sheet.AddRow()->AddCellString(u"x");
  // Row 2 lies outside A1:XFD1, so the validation of the first row does not make this cell worth
  // keeping.
  EXPECT_TRUE(a2->IsDisposable());
  TExportCol& colB = *sheet.FindCreateCol(1);
  colB.ConditionalFormatting().AddRule(TExportCondition::ecLessThan, u"0", u"");
  EXPECT_TRUE(colB.ConditionalFormattingAssigned());
  // A1 has a formatting by now, but the column asks for its whole rectangle, which a single cell
  // does not hold.
  EXPECT_FALSE(sheet.FindCreateCol(0)->ConditionalFormattingAssigned());
  EXPECT_EQ(Texts(*sheet.ConditionalFormattingList().GetI(sheet.ConditionalFormattingList().Count() - 1)),
            u"B1:B1048576");

  // A row copied onto another takes the whole row's validation.
  TExportRow& third = *sheet.AddRow();
  third.FullAssign(row);
  ASSERT_NE(third.DataValidation_ReadOnly(), nullptr);
  EXPECT_EQ(third.DataValidation_ReadOnly()->ErrorBoxTitle, u"row");
}

}  // namespace
