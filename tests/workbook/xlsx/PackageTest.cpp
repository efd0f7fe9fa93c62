/*
 * Saves small workbooks to real xlsx files and checks the parts inside the archive as text. Most
 * tests build a TWbExport, pass it to TSaved, which writes it to its own folder, and search the
 * parts for exact XML fragments. Regex helpers pull out rows and cells where their order matters.
 * The tests for bad input go the other way: the save has to raise, and ExpectEarlierFileKept
 * checks that a file already under that name survives unchanged.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <limits>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FileFaults.h"
#include "platform/rtl/ScopeGuard.h"
#include "tests/support/TestSupport.h"
#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportCellBoolean.h"
#include "workbook/model/ExportCellDateTime.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/RPNResult.h"
#include "workbook/model/WbExport.h"
#include "workbook/model/WbExportLNG.h"

using rktest::TTempDir;
using xlsxtest::Entry;
using xlsxtest::EntryNames;
using xlsxtest::Occurrences;

namespace {

// The initializer runs before main, so the environment is registered before the first test starts.
// The variable exists just to carry that call.
[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

// Saves aBook as BOOK.xlsx in a fresh folder and answers the file's path.
class TSaved {
public:
  // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed save is
  // recorded and the later part checks run regardless.
  explicit TSaved(TWbExport& aBook) : thePath(theDir.File("book.xlsx")) {
    EXPECT_TRUE(aBook.SaveToFile(theDir.File16("book.xlsx"), false));
  }
  const std::string& Path() const { return thePath; }
  std::string Part(const std::string& aName) const { return Entry(thePath, aName); }
  std::vector<std::string> Names() const { return EntryNames(thePath); }

private:
  // Must stay declared before thePath: members are initialized in this order, and thePath is built
  // from theDir.
  TTempDir theDir;
  std::string thePath;
};

// The cells of a sheet part as (row number, column letters) in document order.
std::vector<std::pair<int, std::string>> CellOrder(const std::string& aSheet) {
  std::vector<std::pair<int, std::string>> cells;
  // Matches cells with a value and the bare cells of merged blocks alike, as both begin with the
  // reference: <c r="D3" gives (3, "D").
  const std::regex cell(R"re(<c r="([A-Z]+)([0-9]+)")re");
  for (auto it = std::sregex_iterator(aSheet.begin(), aSheet.end(), cell); it != std::sregex_iterator(); ++it)
    cells.emplace_back(std::stoi((*it)[2]), (*it)[1]);
  return cells;
}

std::vector<int> RowOrder(const std::string& aSheet) {
  std::vector<int> rows;
  // The number may follow other attributes, as in <row ht="15" customHeight="1" r="1">, so the
  // pattern skips ahead within the tag.
  const std::regex row(R"re(<row [^>]*r="([0-9]+)")re");
  for (auto it = std::sregex_iterator(aSheet.begin(), aSheet.end(), row); it != std::sregex_iterator(); ++it)
    rows.push_back(std::stoi((*it)[1]));
  return rows;
}

// Reads the letters as base 26 with digits 1 to 26: "AB" is 1 * 26 + 2 = 28. Comparing the letters
// as text would put "AA" before "B".
int ColumnNumber(const std::string& aLetters) {
  int number = 0;
  for (char letter : aLetters) number = number * 26 + (letter - 'A' + 1);
  return number;
}

TEST(Package, NumberCellsOnlyGiveNineEntriesWithoutSharedStringsOrCalcChain) {
  TWbExport book;
  book.AddWorkSheet(u"Numbers")->AddRow()->AddCellNumber(1.5, 2);
  TSaved saved(book);
  // The names are compared in archive order, so a part written earlier or later fails the test
  // too.
  EXPECT_EQ(saved.Names(), (std::vector<std::string>{"xl/worksheets/sheet1.xml", "xl/styles.xml", "[Content_Types].xml",
                                                      "_rels/.rels", "xl/_rels/workbook.xml.rels", "xl/workbook.xml",
                                                      "docProps/core.xml", "docProps/app.xml", "xl/theme/theme1.xml"}));
  const std::string types = saved.Part("[Content_Types].xml");
  EXPECT_EQ(types.find("sharedStrings"), std::string::npos);
  EXPECT_EQ(types.find("calcChain"), std::string::npos);
  EXPECT_NE(types.find("<Default Extension=\"vml\" ContentType=\"application/vnd.openxmlformats-officedocument.vmlDrawing\" />"),
            std::string::npos);
  const std::string rels = saved.Part("xl/_rels/workbook.xml.rels");
  // The ids of the two absent parts stay free: the first sheet is rId5 whether or not they exist.
  EXPECT_EQ(rels.find("rId3"), std::string::npos);
  EXPECT_EQ(rels.find("rId4"), std::string::npos);
  EXPECT_NE(rels.find("<Relationship Id=\"rId5\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"),
            std::string::npos);
  EXPECT_EQ(saved.Part("xl/worksheets/sheet1.xml").find("<c r=\"A1\" s=\"1\"><v>1.5</v></c>") != std::string::npos, true);
}

// The chain lists formula cells sheet by sheet, with i as the sheet number counted from 1: A2 of
// the first sheet, then B1 of the second, whose A1 is an empty cell. The second formula also loses
// its "=" and trailing space, and its sheet name gains quotes.
TEST(Package, FormulaCellsAreChainedInTheOrderMet) {
  TWbExport book;
  TExportWorkSheet* first = book.AddWorkSheet(u"First");
  first->AddRow()->AddCellNumber(1, 0);
  first->AddRow()->AddCellNumber(0, 0)->SetFormula(u"SUM(A1:A1)");
  book.AddWorkSheet(u"Second")->AddRow()->AddCellsEmpty(1);
  book.WorkSheets().GetWS(1)->Rows().GetER(0)->AddCellNumber(0, 0)->SetFormula(u"=First!A1 ");
  TSaved saved(book);
  const std::vector<std::string> names = saved.Names();
  ASSERT_GE(names.size(), 3u);
  // Two sheet parts come first, so the chain is the third entry.
  EXPECT_EQ(names[2], "xl/calcChain.xml");
  EXPECT_NE(saved.Part("xl/calcChain.xml").find("<c r=\"A2\" i=\"1\"/><c r=\"B1\" i=\"2\"/></calcChain>"),
            std::string::npos);
  EXPECT_NE(saved.Part("xl/worksheets/sheet1.xml").find("<c r=\"A2\" s=\"1\"><f>SUM(A1:A1)</f><v>1</v></c>"), std::string::npos);
  EXPECT_NE(saved.Part("xl/worksheets/sheet2.xml").find("<c r=\"B1\" s=\"1\"><f>'First'!A1</f><v>1</v></c>"), std::string::npos)
      << saved.Part("xl/worksheets/sheet2.xml");
  EXPECT_NE(saved.Part("[Content_Types].xml").find("<Override PartName=\"/xl/calcChain.xml\""), std::string::npos);
  EXPECT_NE(saved.Part("xl/_rels/workbook.xml.rels").find("<Relationship Id=\"rId3\""), std::string::npos);
}

// The inserted row and column move the values 2 and 3 from A1 and A2 to B2 and B3. Relative
// references follow, also from the other sheet, while $A$1 stays and now meets an empty cell:
// SUM(B2:B3) + 0 + B3 = 5 + 0 + 3 = 8, and on the second sheet 3 * 2 = 6.
TEST(Package, ShiftedReferencesReachTheWrittenFormula) {
  TWbExport book;
  book.SetAutoAdjustFormulas(true);
  TExportWorkSheet* sheet = book.AddWorkSheet(u"S");
  TExportWorkSheet* other = book.AddWorkSheet(u"T");
  sheet->AddRow()->AddCellNumber(2, 0);
  sheet->AddRow()->AddCellNumber(3, 0);
  TExportRow* last = sheet->AddRow();
  last->AddCellNumber(0, 0)->SetFormula(u"=SUM(A1:A2)+$A$1+A2");
  // Two operands joined by ";" do not form one expression, so this text is not shifted and gets no
  // value. Its B3 stays B3, and just the ";" outside the quotes becomes a comma.
  last->AddCellNumber(0, 0)->SetFormula(u"B3;\"x;y\"");
  other->AddRow()->AddCellNumber(0, 0)->SetFormula(u"S!A2*2");
  sheet->AddRow(0);                        // rows move down
  sheet->Cols().InsertWithCells(0);        // columns move right
  // Index 3 is the former third row, pushed down by the inserted one. The cell inserted below
  // moves the formulas within this row, and the references in them keep what the row and column
  // inserts gave them.
  sheet->FindCreateRow(3)->AddCellEmpty();
  TExportRow* fourth = sheet->Rows().GetI(3);
  TOwnedListObject::CreateInsert<TExportCellEmpty>(&fourth->Cells(), 1);  // this row only
  TSaved saved(book);
  const std::string s1 = saved.Part("xl/worksheets/sheet1.xml"), s2 = saved.Part("xl/worksheets/sheet2.xml");
  EXPECT_NE(s1.find("<f>SUM(B2:B3)+$A$1+B3</f><v>8</v>"), std::string::npos) << s1;
  EXPECT_NE(s1.find("<f>B3,\"x;y\"</f></c>"), std::string::npos) << s1;
  EXPECT_NE(s2.find("<f>'S'!B3*2</f><v>6</v>"), std::string::npos) << s2;
  // A text that does not parse goes in trimmed, without "=", ";" read as ",".
  TWbExport broken;
  // The text has no cached value in the part, and the ";" inside the quoted "a;b" is kept.
  broken.AddWorkSheet(u"B")->AddRow()->AddCellNumber(0, 0)->SetFormula(u" =IF(A1;\"a;b\";2) ");
  TSaved brokenSaved(broken);
  const std::string s3 = brokenSaved.Part("xl/worksheets/sheet1.xml");
  EXPECT_NE(s3.find("<c r=\"A1\" s=\"1\"><f>IF(A1,\"a;b\",2)</f></c>"), std::string::npos) << s3;
}

// A false result of a formula leaves out the value element (C1), while a plain false cell writes 0
// (B1). A cell made from its class without a value keeps its type but has no value element either
// (F1).
TEST(Package, BooleanCellsWriteOneForAnyTrueValueAndNoFalseFormulaResult) {
  TWbExport book;
  TExportRow* row = book.AddWorkSheet(u"B")->AddRow();
  row->AddCellBoolean(true);
  row->AddCellBoolean(false);
  row->AddCellBoolean(false)->SetFormula(u"A1=2");
  row->AddCellBoolean(true)->SetFormula(u"A1=1");
  // Setting the number through the base class gets 0.25 into a boolean cell; any value other than
  // zero is written as 1.
  static_cast<TExportCellCustomNumber*>(row->AddCellBoolean(false))->SetValue(0.25);
  row->AddCellCustom(ClassOf<TExportCellBoolean>());
  TSaved saved(book);
  const std::string sheet = saved.Part("xl/worksheets/sheet1.xml");
  for (const char* cell : {R"(<c r="A1" s="0" t="b"><v>1</v></c>)", R"(<c r="B1" s="0" t="b"><v>0</v></c>)",
                           R"(<c r="C1" s="0" t="b"><f>A1=2</f></c>)", R"(<c r="D1" s="0" t="b"><f>A1=1</f><v>1</v></c>)",
                           R"(<c r="E1" s="0" t="b"><v>1</v></c>)", R"(<c r="F1" s="0" t="b"></c>)"})
    EXPECT_NE(sheet.find(cell), std::string::npos) << cell << "\n" << sheet;
}

TEST(Package, DateAndTimeCellsWriteTheirSerialsOrTheirText) {
  SetNowOverride(45000.25);
  // NaN switches the override off. The guard does this on every way out of the test, so a frozen
  // clock cannot leak into later tests.
  const TScopeExit realClock([] { SetNowOverride(std::numeric_limits<double>::quiet_NaN()); });
  for (const bool use1904 : {false, true}) {
    TWbExport book;
    book.SetUse1904DateSystem(use1904);
    TExportRow* row = book.AddWorkSheet(u"D")->AddRow();
    // The same 1.5 days are written twice: "[h]:mm" counts total hours and keeps 1.5, "hh:mm"
    // shows a time of day and keeps 0.5.
    row->AddCellTime(1.5)->SetDateTimeFormat(u"[h]:mm");
    row->AddCellTime(1.5)->SetDateTimeFormat(u"hh:mm");
    // A date drops its time, so -10.5 becomes day -10. The 1900 system has no negative serials, so
    // the cell holds the text 20.12.1899, ten days before day 0 on 30.12.1899. The 1904 system
    // shifts serials by 1462 and writes -10 - 1462 = -1472.
    row->AddCellDate(-10.5)->SetDateTimeFormat(u"dd.mm.yyyy");
    row->AddCellDate(45000)->SetDateTimeFormat(u"dd.mm.yyyy");
    row->AddCellDateTime(0)->SetFormula(u"NOW()");
    row->AddCellCustom(ClassOf<TExportCellDate>());
    TSaved saved(book);
    const std::string sheet = saved.Part("xl/worksheets/sheet1.xml");
    // The other shifted serials are 45000 - 1462 = 43538 and 45000.25 - 1462 = 43538.25. C1 and D1
    // have the same format and share style 3; F1 has a style but no value.
    const std::vector<std::string> cells = {
        R"(<c r="A1" s="1"><v>1.5</v></c>)", R"(<c r="B1" s="2"><v>0.5</v></c>)",
        use1904 ? R"(<c r="C1" s="3"><v>-1472</v></c>)" : R"(<c r="C1" s="3" t="inlineStr"><is><t>20.12.1899</t></is></c>)",
        use1904 ? R"(<c r="D1" s="3"><v>43538</v></c>)" : R"(<c r="D1" s="3"><v>45000</v></c>)",
        use1904 ? R"(<f>NOW()</f><v>43538.25</v></c>)" : R"(<f>NOW()</f><v>45000.25</v></c>)", R"(<c r="F1" s="5"></c>)"};
    for (const std::string& cell : cells) EXPECT_NE(sheet.find(cell), std::string::npos) << cell << "\n" << sheet;
  }
}

TEST(Package, EveryTextPartStartsWithTheDeclarationAndALineBreak) {
  TWbExport book;
  // A string cell is used so that the shared strings part exists and is checked in the loop as
  // well.
  book.AddWorkSheet(u"Texts")->AddRow()->AddCellString(u"a");
  TSaved saved(book);
  for (const std::string& name : saved.Names()) {
    const std::string part = saved.Part(name);
    if (name == "xl/styles.xml") {
      EXPECT_EQ(part.substr(0, 3), "\xEF\xBB\xBF") << name;
      continue;
    }
    if (name == "xl/worksheets/sheet1.xml") continue;
    // The declaration has 55 characters; with the carriage return and line feed that makes 57.
    EXPECT_EQ(part.substr(0, 57), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n") << name;
  }
}

TEST(Package, WorkbookPartNamesSheetsCutAndEscapedAndPropertiesAreEscaped) {
  TWbExport book;
  book.AddWorkSheet(u"A & B < C, and a title longer than thirty-one");
  book.AddWorkSheet(u"Second");
  book.SetAuthor(u"Smith & Sons\nLtd");
  book.SetApplication(u"Tools & <More>");
  TSaved saved(book);
  const std::string workbook = saved.Part("xl/workbook.xml");
  // The title is cut to 31 units before it is escaped. Cutting afterwards would count "&amp;" as
  // five units and could split an entity.
  EXPECT_NE(workbook.find("<sheet name=\"A &amp; B &lt; C, and a title longer t\" sheetId=\"1\" r:id=\"rId5\"/>"), std::string::npos)
      << workbook;
  EXPECT_NE(workbook.find("<sheet name=\"Second\" sheetId=\"2\" r:id=\"rId6\"/>"), std::string::npos);
  EXPECT_NE(workbook.find("<definedNames></definedNames><calcPr calcId=\"125725\" /></workbook>"), std::string::npos);
  EXPECT_EQ(workbook.find("<bookViews>"), std::string::npos);
  // The line break becomes a character reference.
  EXPECT_NE(saved.Part("docProps/core.xml").find("<dc:creator>Smith &amp; Sons&#xA;Ltd</dc:creator>"), std::string::npos);
  EXPECT_NE(saved.Part("docProps/app.xml").find("<Application>Tools &amp; &lt;More&gt;</Application><AppVersion>12.000"),
            std::string::npos);
  // Zip entry names use forward slashes on all platforms.
  for (const std::string& name : saved.Names()) EXPECT_EQ(name.find('\\'), std::string::npos);
}

TEST(Package, TheOpenWorksheetBecomesTheActiveTab) {
  TWbExport book;
  book.AddWorkSheet(u"One");
  TExportWorkSheet* second = book.AddWorkSheet(u"Two");
  book.SetOpenWorkSheet(second);
  TSaved saved(book);
  // Tabs count from 0 here, unlike sheetId, so the second sheet is 1.
  EXPECT_NE(saved.Part("xl/workbook.xml").find("<bookViews><workbookView activeTab=\"1\"/></bookViews>"), std::string::npos);
}

// Ten cells hold eight different texts. The first row's b, a, b, a, c gives the table b, a, c, and
// its third cell points back to index 0.
TEST(Package, SharedStringsKeepFirstUseOrderAndEscapeTheirTexts) {
  TWbExport book;
  TExportRow* row = book.AddWorkSheet(u"Texts")->AddRow();
  for (const char16_t* text : {u"b", u"a", u"b", u"a", u"c"}) row->AddCellString(text);
  TExportRow* second = book.WorkSheets().GetWS(0)->AddRow();
  for (const char16_t* text : {u" a", u"a b", u"a  b", u"bell\u0007", u"x_x0041_"}) second->AddCellString(text);
  TSaved saved(book);
  const std::string strings = saved.Part("xl/sharedStrings.xml");
  EXPECT_NE(strings.find("count=\"8\" uniqueCount=\"8\"><si><t>b</t></si><si><t>a</t></si><si><t>c</t></si>"),
            std::string::npos)
      << strings;
  // Leading or doubled spaces need xml:space, a single inner space does not. Control character 7
  // is written as _x0007_. A literal "_x0041_" would be read back as "A", so its first underscore
  // is itself escaped as _x005F_.
  for (const char* fragment : {"<si><t xml:space=\"preserve\"> a</t></si>", "<si><t>a b</t></si>",
                               "<si><t xml:space=\"preserve\">a  b</t></si>", "<si><t>bell_x0007_</t></si>",
                               "<si><t>x_x005F_x0041_</t></si>"})
    EXPECT_NE(strings.find(fragment), std::string::npos) << fragment;
  const std::string sheet = saved.Part("xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("<c r=\"C1\" s=\"0\" t=\"s\"><v>0</v></c>"), std::string::npos) << sheet;
}

TEST(Package, InlineTextsHaveNoSpaceAttributeAndEmptyTextsNoValue) {
  TWbExport book;
  TExportWorkSheet* sheet = book.AddWorkSheet(u"Inline");
  sheet->NewCellStringUseSharedStrings = false;
  TExportRow* row = sheet->AddRow();
  // A ">" may stand as it is in XML text except after "]]", so the one in <tag> stays and the last
  // one becomes "&gt;".
  row->AddCellString(u" lead & <tag>]]>");
  row->AddCellString(u"");
  TSaved saved(book);
  const std::string part = saved.Part("xl/worksheets/sheet1.xml");
  EXPECT_NE(part.find("<c r=\"A1\" s=\"0\" t=\"inlineStr\"><is><t> lead &amp; &lt;tag>]]&gt;</t></is></c>"),
            std::string::npos)
      << part;
  // An empty text leaves out the type as well as the value, so the cell reads as blank.
  EXPECT_NE(part.find("<c r=\"B1\" s=\"0\"></c>"), std::string::npos);
  // With inline texts there is no shared strings part, and the package keeps its nine entries.
  EXPECT_EQ(saved.Names().size(), 9u);
}

// Without cells the dimension falls back to A1, and the cols element is left out because an empty
// one is not valid.
TEST(Package, ASheetWithoutRowsStillHasItsSkeleton) {
  TWbExport book;
  book.AddWorkSheet(u"Empty");
  TSaved saved(book);
  const std::string part = saved.Part("xl/worksheets/sheet1.xml");
  EXPECT_NE(part.find("<dimension ref=\"A1\"/>"), std::string::npos) << part;
  EXPECT_NE(part.find("<sheetData></sheetData>"), std::string::npos);
  EXPECT_EQ(part.find("<cols>"), std::string::npos);
  EXPECT_NE(part.find("<pageMargins "), std::string::npos);
  EXPECT_NE(part.find("paperSize=\"9\""), std::string::npos);
  EXPECT_EQ(part.find("{96C15ADC"), std::string::npos);
}

TEST(Package, MergedBlocksCoverTheirCellsWithTheBlockStyle) {
  TWbExport book;
  TExportWorkSheet* sheet = book.AddWorkSheet(u"Merge");
  sheet->AddRow();
  TExportRow* row = sheet->AddRow();
  row->AddCellEmpty();
  // Three columns and two rows from B2 cover B2:D3. The row below has cells up to C3, so D3, like
  // C2 and D2, exists only through the block.
  row->AddCellString(u"block")->SetBGColor(clYellow)->SetColSpan(3)->SetRowSpan(2);
  sheet->AddRow()->AddCellsEmpty(3)->SetBorder(TCellBorder::cbTop, TCellBorderStyle::ebThin, clRed);
  TSaved saved(book);
  const std::string part = saved.Part("xl/worksheets/sheet1.xml");
  EXPECT_NE(part.find("<mergeCells count=\"1\"><mergeCell ref=\"B2:D3\"/></mergeCells>"), std::string::npos) << part;
  // The match holds iterators into part and no copies of the text. It can leave the lambda because
  // part outlives it.
  const std::smatch block = [&] {
    std::smatch match;
    std::regex_search(part, match, std::regex(R"re(<c r="B2" s="([0-9]+)")re"));
    return match;
  }();
  ASSERT_FALSE(block.empty());
  const std::string style = block[1];
  for (const char* ref : {"C2", "D2", "D3"})
    EXPECT_NE(part.find("<c r=\"" + std::string(ref) + "\" s=\"" + style + "\"/>"), std::string::npos) << ref;
  // B3 is a cell of its row; it is written as such, in the block's style.
  EXPECT_NE(part.find("<c r=\"B3\" s=\"" + style + "\"></c>"), std::string::npos);
  // The covered cell with its own border keeps it over the block's style.
  EXPECT_EQ(part.find("<c r=\"C3\" s=\"" + style + "\""), std::string::npos);
  // The border was set on the last of the three cells, so C3 is written with a style of its own,
  // unlike B3.
  EXPECT_NE(part.find("<c r=\"C3\" s=\""), std::string::npos);
}

// The spans overlap on purpose: A1:B4, B2:E4 and D3:D7. Covered cells come from blocks of
// different rows and mix with real cells, yet a sheet part must list rows and the cells within a
// row in ascending order, with no duplicates.
TEST(Package, CellsAndRowsStayAscendingAfterOverlappingMerges) {
  TWbExport book;
  TExportWorkSheet* sheet = book.AddWorkSheet(u"Overlap");
  sheet->AddRow()->AddCellString(u"tall")->SetRowSpan(4)->SetColSpan(2);
  TExportRow* second = sheet->AddRow();
  second->AddCellEmpty();
  second->AddCellString(u"wide")->SetColSpan(4)->SetRowSpan(3);
  TExportRow* third = sheet->AddRow();
  third->AddCellsEmpty(3);
  third->AddCellString(u"inner")->SetRowSpan(5);
  sheet->AddRow()->AddCellString(u"short row");
  TSaved saved(book);
  const std::string part = saved.Part("xl/worksheets/sheet1.xml");
  const std::vector<int> rows = RowOrder(part);
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1], rows[i]) << part;
  // The sheet has four rows of its own; rows 5 to 7 are written because the block from D3 spans
  // five rows.
  EXPECT_EQ(rows.back(), 7);
  const auto cells = CellOrder(part);
  for (size_t i = 1; i < cells.size(); ++i) {
    // Column order restarts with each row, so pairs that straddle two rows are skipped.
    if (cells[i - 1].first != cells[i].first) continue;
    EXPECT_LT(ColumnNumber(cells[i - 1].second), ColumnNumber(cells[i].second))
        << cells[i].second << cells[i].first << "\n" << part;
  }
}

TEST(Package, ColumnsAndRowsAreWrittenInCharactersAndPoints) {
  TWbExport book;
  TExportWorkSheet* sheet = book.AddWorkSheet(u"Measures");
  TExportRow* row = sheet->AddRow();
  row->AddCellString(u"a")->SetWidth(64);
  row->AddCellString(u"b")->SetWidth(64);
  row->AddCellString(u"c")->SetWidth(30);
  row->SetHeight(20);
  TSaved saved(book);
  const std::string part = saved.Part("xl/worksheets/sheet1.xml");
  // Seven units of width make one character: 64 / 7 = 9.142857, written with 15 significant
  // digits. Neighbouring columns of equal width share one element, hence min 1 and max 2.
  EXPECT_NE(part.find("<col min=\"1\" max=\"2\" width=\"9.14285714285714\" customWidth=\"1\" style=\"0\"/>"),
            std::string::npos)
      << part;
  EXPECT_NE(part.find("<col min=\"3\" max=\"3\" width=\"4.28571428571429\""), std::string::npos);
  // Heights are multiplied by 0.75 to get points: 20 becomes 15.
  EXPECT_NE(part.find("<row ht=\"15\" customHeight=\"1\" r=\"1\">"), std::string::npos);
  EXPECT_NE(part.find("<sheetFormatPr baseColWidth=\"10\" defaultColWidth=\"11.4285714285714\" defaultRowHeight=\"12.75\""),
            std::string::npos);
}

TEST(Package, HyperlinksGoToTheSheetRelationshipsEscaped) {
  TWbExport book;
  TExportRow* row = book.AddWorkSheet(u"Links")->AddRow();
  row->AddCellString(u"one")->SetHyperLink(u"https://example.com/?a=1&b=2");
  row->AddCellString(u"two")->SetHyperLink(u"https://example.com/two");
  TSaved saved(book);
  const std::vector<std::string> names = saved.Names();
  ASSERT_GE(names.size(), 2u);
  // The relationships of a sheet are written ahead of the sheet itself.
  EXPECT_EQ(names[0], "xl/worksheets/_rels/sheet1.xml.rels");
  EXPECT_EQ(names[1], "xl/worksheets/sheet1.xml");
  const std::string rels = saved.Part("xl/worksheets/_rels/sheet1.xml.rels");
  EXPECT_NE(rels.find("Target=\"https://example.com/?a=1&amp;b=2\" TargetMode=\"External\""), std::string::npos) << rels;
  EXPECT_NE(rels.find("Id=\"rId2\""), std::string::npos);
  const std::string part = saved.Part("xl/worksheets/sheet1.xml");
  // The ids count from 1 in cell order, and these elements are what ties a cell to its target in
  // the relationships part.
  EXPECT_NE(part.find("<hyperlinks><hyperlink ref=\"A1\" r:id=\"rId1\"/><hyperlink ref=\"B1\" r:id=\"rId2\"/></hyperlinks>"),
            std::string::npos)
      << part;
}

// Even a sheet without cells needs one font, border and cell format as the default with index 0.
// There are two fills because spreadsheet programs reserve the first two for "none" and "gray125".
TEST(Package, StylesOfAnUnformattedWorkbook) {
  TWbExport book;
  book.AddWorkSheet(u"Plain");
  TSaved saved(book);
  const std::string styles = saved.Part("xl/styles.xml");
  EXPECT_EQ(styles.substr(0, 3), "\xEF\xBB\xBF");
  for (const char* fragment : {"<numFmts count=\"0\"/>", "<fonts count=\"1\">", "<fills count=\"2\">",
                               "<patternFill patternType=\"none\"/>", "<patternFill patternType=\"gray125\"/>",
                               "<borders count=\"1\">", "<cellStyleXfs count=\"1\">", "<cellXfs count=\"1\">"})
    EXPECT_NE(styles.find(fragment), std::string::npos) << fragment << "\n" << styles;
}

// Two number formats are in use, so two entries with ids from 165 on are written, although three
// cells have numbers. Rotations below zero are stored as 90 minus the angle, so -90 gives 180, and
// 255 marks stacked text. Colours are written as alpha, red, green, blue: navy is FF000080.
TEST(Package, StyleEntriesFollowFormatsFillsAndRotations) {
  TWbExport book;
  TExportRow* row = book.AddWorkSheet(u"Styles")->AddRow();
  row->AddCellNumber(1, 2);
  row->AddCellNumber(2, 2);
  row->AddCellNumber(3, 0);
  row->AddCellString(u"face")->SetBGColor(clBtnFace);
  row->AddCellString(u"down")->SetRotation(-90);
  row->AddCellString(u"stacked")->SetOrientation(TExportFlowOrientation::efoTopToBottom);
  row->AddCellString(u"navy")->SetBGColor(clNavy)->SetFontColor(clWhite);
  row->AddCellString(u"cross")
      ->SetBorder(TCellBorder::cbDiagonalUp, TCellBorderStyle::ebThin, clRed)
      ->SetBorder(TCellBorder::cbDiagonalDown, TCellBorderStyle::ebDashed, clBlue);
  TSaved saved(book);
  const std::string styles = saved.Part("xl/styles.xml");
  for (const char* fragment :
       {"<numFmt numFmtId=\"165\" formatCode=\"0.00;\\-0.00\"/>", "<numFmt numFmtId=\"166\" formatCode=\"0;\\-0\"/>",
        "<numFmts count=\"2\">", "textRotation=\"180\"", "textRotation=\"255\"",
        "<patternFill patternType=\"solid\"><fgColor rgb=\"FF000080\"/><bgColor indexed=\"64\"/></patternFill>",
        "<color rgb=\"FFFFFFFF\"/>", "diagonalUp=\"1\" diagonalDown=\"1\"",
        "<diagonal style=\"thin\"><color rgb=\"FFFF0000\"/></diagonal>"})
    EXPECT_NE(styles.find(fragment), std::string::npos) << fragment << "\n" << styles;
  // A border has room for one diagonal line style with a flag for each direction. The thin red one
  // is written for both, and borders without diagonals have no such element.
  EXPECT_EQ(Occurrences(styles, "<diagonal"), 1);
  EXPECT_EQ(Occurrences(styles, "patternType=\"gray125\""), 1);
  const std::string sheet = saved.Part("xl/worksheets/sheet1.xml");
  // Equal style and format share one entry; another format gets its own.
  const std::regex style(R"re(<c r="([A-Z]+)1" s="([0-9]+)")re");
  std::vector<std::string> indexes;
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), style); it != std::sregex_iterator(); ++it)
    indexes.push_back((*it)[2]);
  // Must be fatal: the comparisons below index into the vector.
  ASSERT_EQ(indexes.size(), 8u);
  EXPECT_EQ(indexes[0], indexes[1]);
  EXPECT_NE(indexes[0], indexes[2]);
}

TEST(Package, LargeSheetsAndTablesAreWrittenInChunks) {
  TWbExport book;
  std::vector<std::pair<TExportProgressNotificationType, std::pair<int, int>>> reports;
  book.SetOnProgress([&](TWbExport*, TExportProgressNotificationType aType, int32_t aPos, int32_t aCount) {
    reports.push_back({aType, {aPos, aCount}});
  });
  TExportWorkSheet* sheet = book.AddWorkSheet(u"Rows");
  // Two and a half times the step of 10000 seen in the reports, so the rows cross two full steps
  // and end within a third.
  for (int i = 0; i < 25000; ++i) sheet->AddRow()->AddCellNumber(i, 0);
  TExportWorkSheet* texts = book.AddWorkSheet(u"Texts");
  for (int i = 0; i < 20001; ++i) texts->AddRow()->AddCellString(u"t" + IntToStr(i));
  TSaved saved(book);
  std::vector<std::pair<int, int>> rows, strings;
  for (const auto& [type, place] : reports) {
    // The second sheet reports rows too; its count of 20001 tells them apart from the 25000 of the
    // first.
    if (type == TExportProgressNotificationType::epnRow && place.second == 25000) rows.push_back(place);
    if (type == TExportProgressNotificationType::epnSharedString) strings.push_back(place);
  }
  EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{0, 25000}, {10000, 25000}, {20000, 25000}}));
  // The reports come at 0, 10000 and 20000, and a closing {1, 1} marks the end of the table.
  EXPECT_EQ(strings, (std::vector<std::pair<int, int>>{{0, 20001}, {10000, 20001}, {20000, 20001}, {1, 1}}));
  const std::string part = saved.Part("xl/worksheets/sheet1.xml");
  // The exact count shows that no row is lost or doubled where one chunk ends and the next begins.
  EXPECT_EQ(Occurrences(part, "<row "), 25000);
  EXPECT_NE(part.find("<dimension ref=\"A1:A25000\"/>"), std::string::npos);
  EXPECT_NE(part.find("<c r=\"A25000\" s=\"1\"><v>24999</v></c></row></sheetData>"), std::string::npos);
  const std::string strings_part = saved.Part("xl/sharedStrings.xml");
  EXPECT_EQ(Occurrences(strings_part, "<si>"), 20001);
  EXPECT_NE(strings_part.find("<si><t>t20000</t></si></sst>"), std::string::npos);
}

TEST(Package, ProgressRunsFromStartToFinish) {
  TWbExport book;
  std::vector<std::pair<TExportProgressNotificationType, std::pair<int, int>>> reports;
  book.SetOnProgress([&](TWbExport*, TExportProgressNotificationType aType, int32_t aPos, int32_t aCount) {
    reports.push_back({aType, {aPos, aCount}});
  });
  book.AddWorkSheet(u"One");
  book.AddWorkSheet(u"Two");
  TSaved saved(book);
  using T = TExportProgressNotificationType;
  // The worksheet position runs from 0 to the number of sheets, with one report more than there
  // are sheets. An empty sheet still reports its rows once, as 0 of 0. Without texts there is no
  // shared string report.
  std::vector<std::pair<T, std::pair<int, int>>> expected = {
      {T::epnStart, {0, 1}},     {T::epnWorksheet, {0, 2}}, {T::epnRow, {0, 0}}, {T::epnWorksheet, {1, 2}},
      {T::epnRow, {0, 0}},       {T::epnWorksheet, {2, 2}}, {T::epnSave, {0, 1}}, {T::epnFinish, {1, 1}}};
  EXPECT_EQ(reports, expected);
}

TEST(Package, RowsMadeWhileSavingOnTheFlyAreWrittenAndMeasured) {
  TWbExport book;
  book.SetSaveOnTheFly(true);
  TExportWorkSheet* sheet = book.AddWorkSheet(u"Stream");
  // The sheet has no rows when the save starts; the callback supplies them one at a time. A call
  // that adds no row ends the sheet, so index 3 is the last one asked for.
  sheet->SetSaveOnTheFlyOnAddRow2([](TWbExport*, TWbCustomExporter*, TExportWorkSheet* aSheet, int32_t aIndex) {
    if (aIndex >= 3) return;
    TExportRow* row = aSheet->AddRow();
    row->AddCellNumber(aIndex, 0);
    // The height is set after the row was added and still reaches the part, so a row is written
    // after the callback returns: 40 * 0.75 = 30 points, in row 2 for index 1.
    if (aIndex == 1) row->SetHeight(40);
  });
  TSaved saved(book);
  const std::string part = saved.Part("xl/worksheets/sheet1.xml");
  EXPECT_EQ(RowOrder(part), (std::vector<int>{1, 2, 3})) << part;
  EXPECT_NE(part.find("<row ht=\"30\" customHeight=\"1\" r=\"2\"><c r=\"A2\" s=\"1\"><v>1</v></c></row>"),
            std::string::npos)
      << part;
  EXPECT_NE(part.find("<c r=\"A3\" s=\"1\"><v>2</v></c>"), std::string::npos);
}

// ---- bad input ----

TEST(Package, ANameWithoutTheExtensionRaisesBeforeAnyFileExists) {
  // Covers a foreign extension, two without an exporter or with none at all, and a name ending in
  // dots.
  for (const char* name : {"a.csv", "a.ods", "a", "a.."}) {
    TWbExport book;
    book.AddWorkSheet(u"Sheet");
    TTempDir dir;
    try {
      book.SaveToFile(dir.File16(name), false);
      ADD_FAILURE() << name;
    } catch (const EWbExportFileNameException& e) {
      EXPECT_NE(e.Message().find(dir.File16(name)), std::u16string::npos) << name;
      EXPECT_NE(e.Message().find(u"The file extension is not assigned to any exporter."), std::u16string::npos);
    }
    // The name is checked before the file is created, so the folder stays empty.
    EXPECT_TRUE(dir.Entries().empty()) << name;
  }
}

// An earlier file stays as it was and no temporary file is left beside it.
void ExpectEarlierFileKept(TWbExport& aBook, const std::function<void(TWbExport&, const std::u16string&)>& aSave) {
  TTempDir dir;
  rktest::WriteText(dir.File("book.xlsx"), "earlier");
  // aSave has to catch the expected exception itself; one that escapes would skip both checks
  // below.
  aSave(aBook, dir.File16("book.xlsx"));
  EXPECT_EQ(rktest::ReadText(dir.File("book.xlsx")), "earlier");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"book.xlsx"});
}

TEST(Package, AWorkbookWithoutWorksheetsIsRefused) {
  // A workbook part needs at least one sheet, so the save raises an exception and writes no empty
  // package.
  TWbExport book;
  ExpectEarlierFileKept(book, [](TWbExport& aBook, const std::u16string& aName) {
    EXPECT_THROW(aBook.SaveToFile(aName, false), EWbExportException);
  });
}

TEST(Package, TitlesEqualInTheirFirst31UnitsAreRefused) {
  TWbExport book;
  // "An exceedingly long sheet title" has exactly 31 units. The space and the last letter are cut
  // off, which leaves two equal names.
  book.AddWorkSheet(u"An exceedingly long sheet title A");
  book.AddWorkSheet(u"An exceedingly long sheet title B");
  ExpectEarlierFileKept(book, [](TWbExport& aBook, const std::u16string& aName) {
    try {
      aBook.SaveToFile(aName, false);
      ADD_FAILURE();
    } catch (const EWbExportException& e) {
      EXPECT_EQ(e.Message(), u"There are invalid title names in your export (e.g. duplicates or empty titles).");
    }
  });
}

// The hashes are those of openpyxl's hash_password.
TEST(Package, ProtectionWritesThePasswordHashAndTheOptionsAwayFromTheirDefaults) {
  using O = TExportWorkSheetProtectionOption;
  // An element attribute is written just for options that differ from this set. The value 1 means
  // locked and 0 allowed, so the last case, which allows formatting and pivot tables but no
  // selection, gets 1 for both select options and 0 for the other two.
  const TExportWorkSheetProtectionOptions defaults{O::epoSelectLockedCells, O::epoSelectUnlockedCells};
  struct TCase {
    bool Enabled;
    const char16_t* Password;
    TExportWorkSheetProtectionOptions Allowed;
    std::string Element;
  };
  const TCase cases[] = {
      {false, u"password", defaults, ""},
      {true, u"", defaults, "<sheetProtection sheet=\"1\"/>"},
      {true, u"password", defaults, "<sheetProtection password=\"83AF\" sheet=\"1\"/>"},
      {true, u"abcdefghijklmno", {O::epoFormatCells, O::epoUsePivotTables},
       "<sheetProtection password=\"C6BC\" sheet=\"1\" selectLockedCells=\"1\" selectUnlockedCells=\"1\" "
       "formatCells=\"0\" pivotTables=\"0\"/>"},
  };
  for (const TCase& c : cases) {
    TWbExport book;
    TExportWorkSheetProtection& protection = book.AddWorkSheet(u"Data")->Protection();
    protection.SetEnabled(c.Enabled);
    protection.SetPassword(c.Password);
    protection.SetAllowOptions(c.Allowed);
    // The temporary TSaved is gone after this statement; Part returns a string by value, so the
    // text remains.
    const std::string part = TSaved(book).Part("xl/worksheets/sheet1.xml");
    std::smatch found;
    // Without a match found.str() is empty, which is what the disabled case expects.
    std::regex_search(part, found, std::regex("<sheetProtection[^>]*>"));
    EXPECT_EQ(found.str(), c.Element);
  }
}

TEST(Package, APasswordBeyondAsciiIsRefusedWithoutShowingIt) {
  TWbExport book;
  TExportWorkSheetProtection& protection = book.AddWorkSheet(u"Data")->Protection();
  protection.SetEnabled(true);
  protection.SetPassword(u"p\u00E4ss");
  ExpectEarlierFileKept(book, [](TWbExport& aBook, const std::u16string& aName) {
    // The whole message is compared with the fixed text, so nothing of the password can appear in
    // it.
    EXPECT_EQ(rktest::MessageOf<EWbExportException>([&] { aBook.SaveToFile(aName, false); }),
              WbExportLngInvalidPasswordChars);
  });
}

// Half-set settings write nothing: a filter needs columns and rows, a header a text.
TEST(Package, SettingsWithoutContentWriteNoElementAndNoName) {
  TWbExport book;
  TExportWorkSheet* sheet = book.AddWorkSheet(u"Data");
  sheet->AddRow()->AddCellString(u"x");
  // Each setting lacks one half: the filter and the print range have columns but no rows, the
  // header has a font but no text, and the footer has formatting codes for bold and size with
  // nothing after them.
  sheet->WindowSettings().AutoFilter().SetColRange(0, 2);
  sheet->Header().Left().Font().SetSize(20);
  sheet->Footer().Center().SetExcelFormattedText(u"&B&14");
  sheet->PageSettings().PrintRange().SetColSpan(3);
  TSaved saved(book);
  const std::string part = saved.Part("xl/worksheets/sheet1.xml");
  EXPECT_EQ(part.find("<autoFilter"), std::string::npos);
  EXPECT_EQ(part.find("<headerFooter"), std::string::npos);
  // A filter and a print range also produce defined names, so the workbook part must stay free of
  // them too.
  EXPECT_NE(saved.Part("xl/workbook.xml").find("<definedNames></definedNames>"), std::string::npos);
}

TEST(Package, AStreamThatFailsMidExportReportsTheFailure) {
  // The limits make the save fail at its first write, shortly after it and further on. The 2000
  // different texts keep the output above the largest limit.
  for (int64_t limit : {0, 100, 5000}) {
    TWbExport book;
    TExportWorkSheet* sheet = book.AddWorkSheet(u"Data");
    for (int i = 0; i < 2000; ++i) sheet->AddRow()->AddCellString(u"row " + IntToStr(i));
    ExpectEarlierFileKept(book, [limit](TWbExport& aBook, const std::u16string& aName) {
      // Declared inside the lambda so that the scope ends before the helper looks at the folder.
      TFileFaultScope faults;
      FileFaults::LimitWrites(limit);
      EXPECT_THROW(aBook.SaveToFile(aName, false), Exception) << limit;
    });
  }
}

TEST(Package, FormulasThatCannotBeCalculatedFailTheSave) {
  TWbExport deep;
  TExportWorkSheet* sheet = deep.AddWorkSheet(u"Chain");
  // Each cell needs the one below it: A1 is A2+1, A2 is A3+1 and so on. The loop includes its
  // upper bound, so the chain has kRPNMaxNesting + 1 formulas, one more than the limit.
  for (int i = 0; i <= kRPNMaxNesting; ++i) sheet->AddRow()->AddCellNumber(0, 0)->SetFormula(u"A" + IntToStr(i + 2) + u"+1");
  ExpectEarlierFileKept(deep, [](TWbExport& aBook, const std::u16string& aName) {
    try {
      aBook.SaveToFile(aName, false);
      ADD_FAILURE();
    } catch (const EWbExportException& e) {
      // The message has to name a cell of the chain with its sheet; which row it names is left
      // open.
      EXPECT_NE(e.Message().find(u"'Chain'!A"), std::u16string::npos);
    }
  });
  TWbExport rounding;
  // The comma separates two arguments, so this asks for 25 digits. The range error has to reach
  // the caller under its own type, and the earlier file must be kept here as well.
  rounding.AddWorkSheet(u"R")->AddRow()->AddCellNumber(0, 0)->SetFormula(u"=ROUND(1,25)");
  ExpectEarlierFileKept(rounding, [](TWbExport& aBook, const std::u16string& aName) {
    EXPECT_THROW(aBook.SaveToFile(aName, false), EArgumentOutOfRangeException);
  });
}

}  // namespace
