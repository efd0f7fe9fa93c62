/*
 * Checks defined names, which live in one list for the workbook and one for each sheet. Names are
 * validated when they are added, written as XML, looked up by formulas and cells, and dropped when
 * the sheet they point to is deleted. Sheet index -1 selects the workbook's list, and zero-based
 * indexes select a sheet's own. A range gives -1 for the column or row, and for its span, when it
 * covers whole rows or columns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/workbook/model/WorkbookTestSupport.h"
#include "workbook/model/ExportNamedCells.h"
#include "workbook/model/RPNFormula.h"
#include "workbook/model/RPNResult.h"

namespace {

using wbtest::TModelScope;

// The sheets get the indexes 0, 1 and 2 in the order they are declared, and the tests rely on
// these numbers. The third name contains an apostrophe, so it needs escaping in references. The
// list in names belongs to the book.
class NamedCellsTest : public ::testing::Test {
protected:
  TModelScope scope;
  TWbExport book;
  TExportWorkSheet* first = book.AddWorkSheet(u"First");
  TExportWorkSheet* data = book.AddWorkSheet(u"Data");
  TExportWorkSheet* third = book.AddWorkSheet(u"It's");
  TExportNamedCells& names = book.NamedCells();

  // Returns the message of the raised exception, or an empty text if the call went through.
  // Exceptions of other types are not caught and fail the test.
  std::string Message(const std::function<void()>& aCall) {
    try {
      aCall();
    } catch (const EWbExportException& e) {
      return StringToUtf8(e.Message());
    }
    return "";
  }
};

TEST_F(NamedCellsTest, InvalidAndRepeatedNamesRaiseAndLeaveTheListAsItWas) {
  names.AddCell(u"Total", data, 0, 0);
  names.AddCell(u"Total_2024", data, 0, 1);
  // Looks like a row and column reference at first, but the trailing x makes it an ordinary name.
  names.AddCell(u"R1C1x", data, 0, 2);
  names.AddCell(u"Prix\u00e9", data, 0, 3);
  const std::string notValid = "TExportNamedCells.AddCellRangeSpan: Name is not valid.";
  struct TCase {
    std::u16string Name;
    int32_t Col, Row, ColSpan, RowSpan;
    std::string Message;
  };
  // Names compare without regard to case, so TOTAL repeats Total. Refused are texts that read as a
  // cell reference in either notation, the logical constants, 256 characters, and ranges with
  // neither column nor row. Column 16383 and row 1048575 are the last ones, so a span of 2 from
  // there leaves the sheet.
  const std::vector<TCase> cases = {
      {u"TOTAL", 1, 1, 1, 1, "TExportNamedCells.AddCellRangeSpan: Name is already defined."},
      {u"My Name", 1, 1, 1, 1, notValid}, {u"A-B", 1, 1, 1, 1, notValid},   {u"A1", 1, 1, 1, 1, notValid},
      {u"xfd1048576", 1, 1, 1, 1, notValid}, {u"R1C1", 1, 1, 1, 1, notValid}, {u"RC", 1, 1, 1, 1, notValid},
      {u"r12", 1, 1, 1, 1, notValid},     {u"C", 1, 1, 1, 1, notValid},     {u"2x", 1, 1, 1, 1, notValid},
      {u"TRUE", 1, 1, 1, 1, notValid},    {u"false", 1, 1, 1, 1, notValid}, {std::u16string(256, u'n'), 1, 1, 1, 1, notValid},
      {u"", 1, 1, 1, 1, notValid},        {u"Both", -1, -1, 1, 1, notValid}, {u"Span", 1, 1, 0, 1, notValid},
      {u"Wide", 16383, 0, 2, 1, notValid}, {u"Deep", 0, 1048575, 1, 2, notValid},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Message([&] { names.AddCellRangeSpan(c.Name, data, c.Col, c.Row, c.ColSpan, c.RowSpan); }), c.Message)
        << StringToUtf8(c.Name);
    // A refused name must leave nothing behind, so the count stays at the four names added above.
    EXPECT_EQ(names.Count(), 4);
  }
  EXPECT_EQ(Message([&] { names.AddCell(u"NoSheet", nullptr, 0, 0); }), notValid);
  // The longest name that is accepted, one character shorter than the refused one; the range
  // covers whole rows.
  names.AddCellRangeSpan(std::u16string(255, u'n'), data, -1, 0, -1, 2);
  EXPECT_EQ(Message([&] { names.GetIN(u"Nope"); }), "TExportNamedCells.Items: named cell \"Nope\" not found.");
  EXPECT_EQ(names.GetIN(u"total").Row(), 0);
  EXPECT_TRUE(names.Remove(u"TOTAL"));
  EXPECT_FALSE(names.Defined(u"Total"));
}

TEST_F(NamedCellsTest, DefinedNameTexts) {
  names.AddCellRange(u"Block", data, 1, 1, 2, 2);
  names.AddCellRangeSpan(u"Rows", data, -1, 0, -1, 2);
  names.AddCellRangeSpan(u"ColA", data, 0, -1, 1, -1);
  names.AddCell(u"One", third, 0, 0);
  // The apostrophe in the sheet name is first doubled for the reference, and then every apostrophe
  // is escaped for XML. Names of the workbook's list carry no localSheetId.
  EXPECT_EQ(StringToUtf8(names.DefinedNamesXML(-1)),
            "<definedName name=\"Block\">&apos;Data&apos;!$B$2:$C$3</definedName>"
            "<definedName name=\"Rows\">&apos;Data&apos;!$1:$2</definedName>"
            "<definedName name=\"ColA\">&apos;Data&apos;!$A:$A</definedName>"
            "<definedName name=\"One\">&apos;It&apos;&apos;s&apos;!$A$1</definedName>");
  third->NamedCells().AddCell(u"Local", third, 1, 1);
  // The index passed in is written as localSheetId, so it has to be that of the sheet owning the
  // list.
  EXPECT_EQ(StringToUtf8(third->NamedCells().DefinedNamesXML(2)),
            "<definedName name=\"Local\" localSheetId=\"2\">&apos;It&apos;&apos;s&apos;!$B$2</definedName>");
  std::u16string name;
  EXPECT_TRUE(names.FindFromRangeSpan(data, -1, 0, -1, 2, name));
  EXPECT_EQ(StringToUtf8(name), "Rows");
  // A range is found only by its exact position and spans: Block starts here too, but is two rows
  // high.
  EXPECT_FALSE(names.FindFromRangeSpan(data, 1, 1, 2, 1, name));
  EXPECT_EQ(book.GetNamedCellsList(-1), &names);
  EXPECT_EQ(book.GetNamedCellsList(2), &third->NamedCells());
  // Past the last sheet there is no list.
  EXPECT_EQ(book.GetNamedCellsList(3), nullptr);
  EXPECT_EQ(book.GetNamedCellGlobalIndex(-1, u"rows"), 1);
  // Global indexes count the workbook's names first: those four take 0 to 3, so the first name of
  // a sheet gets 4. A name is not found through another sheet's index.
  EXPECT_EQ(book.GetNamedCellGlobalIndex(2, u"Local"), 4);
  EXPECT_EQ(book.GetNamedCellGlobalIndex(1, u"Local"), -1);
}

TEST_F(NamedCellsTest, FormulasLookUpTheSheetsNameFirst) {
  data->AddRow()->AddCellNumber(0.5, 2);  // A1: the sheet's rate
  first->AddRow()->AddCellNumber(0.25, 2);  // First!A1: the workbook's rate
  names.AddCell(u"Rate", first, 0, 0);
  data->NamedCells().AddCell(u"Rate", data, 0, 0);
  TExportRow* row = data->AddRow();
  TExportRow* other = first->AddRow();
  const auto value = [](TExportCell* aCell) {
    return TRPNResult::GetN(aCell->RPNFormula()->CalculateResult(false, nullptr));
  };
  // On Data the sheet's own rate applies, 0.5 * 2 = 1; on First, which has no such name, the
  // workbook's does, 0.25 * 2 = 0.5. A sheet prefix picks that sheet's name from anywhere, and
  // [0]! goes past the sheet's name to the workbook's. An unknown name makes the result read as 0.
  EXPECT_EQ(value(row->AddCellNumber(0, 0)->SetFormula(u"Rate*2")), 1);
  EXPECT_EQ(value(other->AddCellNumber(0, 0)->SetFormula(u"Rate*2")), 0.5);
  EXPECT_EQ(value(other->AddCellNumber(0, 0)->SetFormula(u"Data!Rate*2")), 1);
  EXPECT_EQ(value(row->AddCellNumber(0, 0)->SetFormula(u"[0]!Rate*2")), 0.5);
  EXPECT_EQ(value(row->AddCellNumber(0, 0)->SetFormula(u"Nope*2")), 0);
  EXPECT_EQ(StringToUtf8(row->AddCellNumber(0, 0)->SetFormula(u"Data!Rate")->RPNFormula()->AsString()), "'Data'!Rate");
}

TEST_F(NamedCellsTest, ACellsNameAndAFreedSheetsNames) {
  TExportCell* cell = data->AddRow()->AddCellNumber(1, 0);
  cell->SetName(u"First_Value");
  EXPECT_EQ(StringToUtf8(cell->Name()), "First_Value");
  // A cell has one name in the workbook's list, so renaming removes the old entry.
  cell->SetName(u"Renamed");
  EXPECT_FALSE(names.Defined(u"First_Value"));
  EXPECT_EQ(StringToUtf8(cell->Name()), "Renamed");
  names.AddCell(u"Taken", first, 0, 0);
  // A name that is taken or invalid raises before the old one is given up.
  EXPECT_THROW(cell->SetName(u"Taken"), EWbExportException);
  EXPECT_THROW(cell->SetName(u"A1"), EWbExportException);
  EXPECT_EQ(StringToUtf8(cell->Name()), "Renamed");
  // A sheet's list may hold a range on another sheet, so deleting a sheet has to clean up more
  // than its own list.
  first->NamedCells().AddCell(u"OnData", data, 1, 1);
  // Names that point to the deleted sheet vanish from the workbook's list and from First's, while
  // Taken on First stays. The pointer must not be used after this.
  delete data;
  EXPECT_FALSE(names.Defined(u"Renamed"));
  EXPECT_TRUE(names.Defined(u"Taken"));
  EXPECT_FALSE(first->NamedCells().Defined(u"OnData"));
}

TEST_F(NamedCellsTest, ACopiedWorkbookNamesItsOwnSheets) {
  names.AddCell(u"Here", data, 1, 1);
  TWbExport copy;
  copy.Assign(&book);
  const TExportRange* range = nullptr;
  ASSERT_TRUE(copy.NamedCells().Find(u"Here", range));
  // The copied range has to point to the copy's second sheet; a pointer into the source book would
  // dangle once that book is gone.
  EXPECT_EQ(range->WorkSheet(), copy.WorkSheets().GetWS(1));
}

}  // namespace
