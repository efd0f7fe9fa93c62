// Where the model keeps its cells, rows and texts: the workbook's arena and text store, and
// what a cell, row or sheet does when it is deleted alone, taken out of its list or moved to
// another workbook. Faults here are use-after-free and double frees, which the sanitizer
// legs catch.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/workbook/model/WorkbookTestSupport.h"

namespace {

using wbtest::TModelScope;

TExportRow* FillRow(TExportWorkSheet* aSheet, const std::u16string& aText) {
  TExportRow* row = aSheet->AddRow();
  row->AddCellString(aText);
  row->AddCellNumber(1.5, 2);
  row->AddCellString(aText + u" more");
  return row;
}

TEST(ModelStorage, RowsAndCellsOfAWorkbookLiveInItsArena) {
  TModelScope scope;
  TWbExport book;
  TExportWorkSheet* sheet = book.AddWorkSheet(u"S");
  EXPECT_EQ(book.Arena().BlockCount(), 0u);
  for (int r = 0; r < 3000; ++r) FillRow(sheet, u"text " + std::u16string(1, u'a' + r % 26));
  const size_t blocks = book.Arena().BlockCount();
  EXPECT_GT(blocks, 0u);
  // Freed chunks are reused: deleting rows and adding as many again takes no new block.
  for (int r = 0; r < 1000; ++r) delete sheet->Rows().GetI(sheet->Rows().Count() - 1);
  for (int r = 0; r < 1000; ++r) FillRow(sheet, u"again");
  EXPECT_EQ(book.Arena().BlockCount(), blocks);
  EXPECT_EQ(sheet->Rows().Count(), 3000);
}

// Deleting single cells, rows and sheets gives each chunk back once; the workbook then frees
// the rest.
TEST(ModelStorage, SingleCellsRowsAndSheetsAreDeletedOnce) {
  TModelScope scope;
  TWbExport book;
  TExportWorkSheet* kept = book.AddWorkSheet(u"Kept");
  TExportWorkSheet* gone = book.AddWorkSheet(u"Gone");
  for (int r = 0; r < 50; ++r) {
    FillRow(kept, u"k");
    FillRow(gone, u"g");
  }
  TExportRow* row = kept->Rows().GetI(10);
  delete row->Cells().GetC(1);
  ASSERT_EQ(row->Cells().Count(), 2);
  EXPECT_EQ(row->Cells().GetC(1)->ColIndex(), 1);
  EXPECT_EQ(row->GetCellSqlText(1), u"k more");
  delete kept->Rows().GetI(20);
  kept->Rows().Delete(30);
  EXPECT_EQ(kept->Rows().Count(), 48);
  delete gone;
  EXPECT_EQ(book.WorkSheets().Count(), 1);
  TExportCell* cell = kept->Rows().GetI(10)->Cells().GetC(0);
  cell = cell->SetExcelNumberFormatAndTransform(u"0.00");
  EXPECT_EQ(cell->CellType(), TExportCellType::ectNumber);
}

// A cell, a row and a sheet taken out of their lists outlive their workbook with their texts,
// and are freed after it.
TEST(ModelStorage, ExtractedItemsOutliveTheirWorkbook) {
  TModelScope scope;
  std::unique_ptr<TOwnedListObject> cell, row, sheet;
  {
    TWbExport book;
    TExportWorkSheet* first = book.AddWorkSheet(u"First");
    TExportWorkSheet* second = book.AddWorkSheet(u"Second");
    for (int r = 0; r < 20; ++r) {
      FillRow(first, u"row " + std::u16string(1, u'a' + r));
      FillRow(second, u"sheet");
    }
    TExportCells& cells = first->Rows().GetI(3)->Cells();
    cell.reset(cells.Extract(cells.GetC(2)));
    row.reset(first->Rows().Extract(first->Rows().GetI(5)));
    sheet.reset(book.WorkSheets().Extract(second));
  }
  auto* freeCell = static_cast<TExportCellString*>(cell.get());
  EXPECT_EQ(freeCell->Text(), u"row d more");
  freeCell->SetText(u"a copy of its own");
  EXPECT_EQ(freeCell->Text(), u"a copy of its own");
  auto* freeRow = static_cast<TExportRow*>(row.get());
  EXPECT_EQ(freeRow->GetCellSqlText(0), u"row f");
  static_cast<TExportCellString*>(freeRow->Cells().GetC(0))->SetText(u"changed");
  EXPECT_EQ(freeRow->GetCellSqlText(0), u"changed");
  delete freeRow->Cells().GetC(1);
  EXPECT_EQ(freeRow->GetCellSqlText(1), u"row f more");
  auto* freeSheet = static_cast<TExportWorkSheet*>(sheet.get());
  EXPECT_EQ(freeSheet->GetCellSqlText(2, 19), u"sheet more");
  delete freeSheet->Rows().GetI(0);
  EXPECT_EQ(freeSheet->Rows().Count(), 19);
}

// A row moved into another workbook keeps its texts when the first workbook goes, and the
// second one saves it.
TEST(ModelStorage, ARowMovedToAnotherWorkbookStaysWhole) {
  TModelScope scope;
  TWbExport target;
  TExportWorkSheet* to = target.AddWorkSheet(u"To");
  FillRow(to, u"same");
  {
    TWbExport source;
    TExportWorkSheet* from = source.AddWorkSheet(u"From");
    FillRow(from, u"same");
    FillRow(from, u"other");
    to->Rows().Add(from->Rows().Extract(from->Rows().GetI(0)));
    to->Rows().Add(from->Rows().Extract(from->Rows().GetI(0)));
  }
  ASSERT_EQ(to->Rows().Count(), 3);
  EXPECT_EQ(to->GetCellSqlText(0, 1), u"same");
  EXPECT_EQ(to->GetCellSqlText(2, 2), u"other more");
  static_cast<TExportCellString*>(to->Rows().GetI(2)->Cells().GetC(0))->SetText(u"edited");
  EXPECT_EQ(to->GetCellSqlText(0, 2), u"edited");
  delete to->Rows().GetI(1);
  EXPECT_EQ(to->GetCellSqlText(0, 1), u"edited");
}

// Equal texts share one stored copy; an edit changes the edited cell alone.
TEST(ModelStorage, EqualTextsAreStoredOnceAndEditsStayApart) {
  TModelScope scope;
  TWbExport book;
  TExportRow* row = book.AddWorkSheet(u"S")->AddRow();
  TExportCellString* a = row->AddCellString(u"shared text");
  TExportCellString* b = row->AddCellString(std::u16string(u"shared ") + u"text");
  TExportCellString* empty = row->AddCellString(u"");
  EXPECT_EQ(a->StoredText().Stored(), b->StoredText().Stored());
  EXPECT_EQ(empty->StoredText().Stored(), nullptr);
  EXPECT_FALSE(empty->TextAssigned());
  const uint32_t count = book.Texts().Count();
  b->SetText(u"edited");
  EXPECT_EQ(a->Text(), u"shared text");
  EXPECT_EQ(b->Text(), u"edited");
  b->SetText(a->Text());
  EXPECT_EQ(a->StoredText().Stored(), b->StoredText().Stored());
  empty->SetText(u"edited");
  EXPECT_EQ(book.Texts().Count(), count + 1);
  a->SetText(u"");
  EXPECT_FALSE(a->TextAssigned());
  EXPECT_EQ(b->Text(), u"shared text");
  // A copy takes the stored text.
  TExportCell* copy = TOwnedListObject::CreateAdd<TExportCellString>(&row->Cells());
  copy->Assign(b);
  EXPECT_EQ(static_cast<TExportCellString*>(copy)->StoredText().Stored(), b->StoredText().Stored());
  // Out of its row the cell keeps a copy of its own.
  std::unique_ptr<TOwnedListObject> loose(row->Cells().Extract(copy));
  static_cast<TExportCellString*>(copy)->SetText(u"shared text");
  EXPECT_NE(static_cast<TExportCellString*>(copy)->StoredText().Stored(), b->StoredText().Stored());
  EXPECT_EQ(static_cast<TExportCellString*>(copy)->Text(), b->Text());
}

}  // namespace
