/*
 * Checks a workbook's life from creation to saving: its defaults, how sheets are added, titled,
 * activated and copied, and what a save does to a file already at the target. A TModelScope comes
 * before any workbook, because the constructor refuses to run without the date and time formats
 * and a save fails without the text metrics. The save tests share one fixture with a temporary
 * folder, a workbook and a text exporter whose output can be compared exactly. During a save the
 * exporter reads the sheets through its Owner, which must be null again afterwards, whether the
 * save succeeded or raised.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/FileFaults.h"
#include "platform/rtl/FileUtils.h"
#include "platform/win/Shell.h"
#include "tests/support/TestSupport.h"
#include "tests/workbook/model/WorkbookTestSupport.h"
#include "workbook/model/WbExportLNG.h"

namespace {

using wbtest::TModelScope;
using wbtest::TTextExporter;

TEST(WbExport, CreationNeedsBothDateAndTimeFormats) {
  TModelScope scope;
  // Blanks one format at a time while the other stays set, so a single missing format must be
  // enough to refuse creation. The message is expected to name both globals in either case.
  for (std::u16string* global : {&WbExportDateFormat, &WbExportTimeFormat}) {
    const std::u16string kept = *global;
    global->clear();
    try {
      TWbExport book;
      ADD_FAILURE();
    } catch (const EWbExportException& e) {
      EXPECT_NE(e.Message().find(u"WbExportDateFormat"), std::u16string::npos);
      EXPECT_NE(e.Message().find(u"WbExportTimeFormat"), std::u16string::npos);
    }
    *global = kept;
  }
}

TEST(WbExport, AFreshWorkbook) {
  TModelScope scope;
  TWbExport book;
  EXPECT_EQ(book.Application(), u"Microsoft Excel");
  EXPECT_EQ(book.ApplicationVersion(), u"12.000");
  EXPECT_EQ(book.DefaultFontName(), u"Arial");
  EXPECT_TRUE(book.UseProgress());
  ASSERT_EQ(book.Fonts().Count(), 1);
  EXPECT_TRUE(book.Fonts().GetI(0).SameAs(TExportFont(u"Arial", 10, {}, clBlack)));
  EXPECT_EQ(book.Borders().Count(), 1);
  EXPECT_EQ(book.WorkSheets().Count(), 0);
  // The fake metrics give this value: one digit times 7 pixels, times font size 10, divided by 10.
  EXPECT_EQ(book.StandardFontDigitWidth(), 7);
  EXPECT_FALSE(book.LoadFromFile(u"x.xlsx"));
}

TEST(WbExport, ActiveAndOpenWorksheets) {
  TModelScope scope;
  TWbExport book;
  // Asking an empty workbook for its active sheet creates one with a default title, so the count
  // goes from 0 to 1.
  TExportWorkSheet* made = book.ActiveWorkSheet();
  EXPECT_EQ(made->Title(), u"Worksheet 1");
  EXPECT_EQ(book.WorkSheets().Count(), 1);
  book.AddWorkSheet(u"A");
  TExportWorkSheet* b = book.AddWorkSheet(u"B");
  EXPECT_EQ(book.ActiveWorkSheet(), b);
  // Adding sheets moves the active reference to the newest one, while OpenWorkSheet still gives
  // the first.
  EXPECT_EQ(book.OpenWorkSheet(), made);

  TWbExport other;
  TExportWorkSheet* foreign = other.AddWorkSheet(u"F");
  // A sheet owned by another workbook is ignored without an exception, and the active sheet stays
  // as it was.
  book.SetActiveWorkSheet(foreign);
  EXPECT_EQ(book.ActiveWorkSheet(), b);

  book.WorkSheets().Remove(b);  // the active reference goes with it
  EXPECT_EQ(book.ActiveWorkSheet()->Title(), u"A");
  // Deleting a sheet directly must also take it out of its workbook; otherwise the next lookup
  // would return a dangling pointer.
  delete made;
  EXPECT_EQ(book.OpenWorkSheet()->Title(), u"A");
}

TEST(WbExport, DefaultTitlesAndTheTitleRule) {
  TModelScope scope;
  TWbExport book;
  book.AddWorkSheet(u"");
  book.AddWorkSheet(u"");
  // Two sheets exist already, so the default title takes number 3.
  EXPECT_EQ(book.AddWorkSheet(u"", 2)->Title(), u"Worksheet 3");
  EXPECT_EQ(book.AddWorkSheet(u"a/b:c\\d*e?f\"g[h]i")->Title(), u"a-b-c-d-e-f-g-h-i");
  // TModelScope does not cover this global, so the test saves and restores it by hand. The word is
  // read when a sheet is added: the four existing titles stay and the fifth sheet becomes "Blatt
  // 5".
  const std::u16string kept = WbExportLngWorksheet;
  WbExportLngWorksheet = u"Blatt";
  EXPECT_EQ(book.AddWorkSheet(u"")->Title(), u"Blatt 5");
  WbExportLngWorksheet = kept;
  EXPECT_EQ(book.WorkSheets().Find(u"Worksheet 3"), book.WorkSheets().GetWS(2));
  // Find compares case exactly, unlike CheckWorkSheetTitles, which refuses "Data" next to "DATA".
  EXPECT_EQ(book.WorkSheets().Find(u"worksheet 3"), nullptr);
}

TEST(WbExport, InvalidTitlesAreRefused) {
  TModelScope scope;
  // The two long titles differ only in their 32nd character and must still be refused.
  const std::u16string long31 = std::u16string(31, u'x');
  const std::vector<std::vector<std::u16string>> cases = {
      {u"Data", u"DATA"}, {u"Data", u""}, {long31 + u"1", long31 + u"2"}, {u"Same", u"Same"}};
  for (const auto& titles : cases) {
    TWbExport book;
    // Titles are set after creation because AddWorkSheet would replace an empty one with a default
    // title, and the empty case would never reach the check.
    for (const auto& title : titles) book.AddWorkSheet(u"")->SetTitle(title);
    try {
      book.CheckWorkSheetTitles();
      ADD_FAILURE() << StringToUtf8(titles[0]);
    } catch (const EWbExportException& e) {
      EXPECT_EQ(e.Message(), u"There are invalid title names in your export (e.g. duplicates or empty titles).");
    }
  }
  TWbExport fine;
  fine.AddWorkSheet(u"Data");
  fine.AddWorkSheet(u"Daten");
  EXPECT_NO_THROW(fine.CheckWorkSheetTitles());
}

TEST(WbExport, AssignCopiesSheetsAndSettings) {
  TModelScope scope;
  TWbExport source;
  source.SetAuthor(u"Me");
  // Set to a value other than the default so that the check below can show that Assign leaves the
  // target's own version in place, although it copies the author.
  source.SetApplicationVersion(u"99");
  TExportWorkSheet* sheet = source.AddWorkSheet(u"S");
  sheet->AddRow()->AddCellString(u"hello")->SetFontColor(clRed);
  TWbExport target;
  target.Assign(&source);
  ASSERT_EQ(target.WorkSheets().Count(), 1);
  TExportWorkSheet* copy = target.WorkSheets().GetWS(0);
  EXPECT_EQ(copy->Title(), u"S");
  EXPECT_EQ(copy->GetCellSqlText(0, 0), u"hello");
  TExportCell* cell = nullptr;
  ASSERT_TRUE(copy->FindCell(0, 0, cell));
  EXPECT_EQ(cell->Font_ReadOnly().Color(), clRed);
  EXPECT_EQ(target.Author(), u"Me");
  EXPECT_EQ(target.ApplicationVersion(), u"12.000");
  // The copied sheet must point to its new workbook, not to the source it came from.
  EXPECT_EQ(copy->ExportObject(), &target);
}

// ---------------------------------------------------------------------------------------
// Saving

class WbExportSave : public ::testing::Test {
protected:
  // Puts a file with known text at the target, so each test can tell a replaced file from an
  // untouched one.
  void SetUp() override {
    target = dir.File16("out.txt");
    rktest::WriteText(dir.File("out.txt"), "earlier file");
    book.AddWorkSheet(u"Sheet")->AddRow()->AddCellString(u"new");
  }
  // Comparing the whole folder listing as well catches a temporary file left behind by a failed
  // save.
  void ExpectEarlierFileKept() {
    EXPECT_EQ(rktest::ReadText(dir.File("out.txt")), "earlier file");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.txt"});
  }

  // Must stay declared before book: members are built in this order, and the workbook's
  // constructor raises while the formats are empty.
  TModelScope scope;
  rktest::TTempDir dir;
  std::u16string target;
  TWbExport book;
  TTextExporter exporter;
};

TEST_F(WbExportSave, ASaveReplacesTheTargetAndClearsTheOwner) {
  EXPECT_TRUE(book.SaveToFile(target, exporter, false));
  EXPECT_EQ(rktest::ReadText(dir.File("out.txt")), "[Sheet]\nnew\n");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.txt"});
  EXPECT_EQ(exporter.Owner(), nullptr);
  EXPECT_TRUE(book.SaveToFile(target, &ExporterClassOf<TTextExporter>, false));

  // Empties the recorded shell calls so that the count of 1 belongs to the next save alone. The
  // last argument, true, is what makes a save open the written file.
  win::ShellExecuteCalls().clear();
  EXPECT_TRUE(book.SaveToFile(target, exporter, true));
  ASSERT_EQ(win::ShellExecuteCalls().size(), 1u);
  EXPECT_EQ(win::ShellExecuteCalls()[0].Operation, u"open");
  EXPECT_EQ(win::ShellExecuteCalls()[0].File, target);
  EXPECT_EQ(win::ShellExecuteCalls()[0].Directory, ExtractFileDir(target));
  EXPECT_EQ(win::ShellExecuteCalls()[0].ShowCommand, 0);

  TMemoryStream stream;
  EXPECT_TRUE(book.SaveToStream(stream, exporter));
  // "[Sheet]" and "new" with a line feed each make 8 + 4 = 12 bytes.
  EXPECT_EQ(stream.GetSize(), 12);
}

TEST_F(WbExportSave, EveryFailureKeepsTheEarlierFile) {
  struct TCase {
    const char* Name;
    std::function<void()> Prepare;
  };
  // The cases capture this pointer by reference, so each pass must set it to its own workbook
  // before calling Prepare.
  TWbExport* current = nullptr;
  // "SHEET" collides with "Sheet" because titles are compared without case. FailAfterRows = 0
  // stops the exporter at the first row, after the sheet's title has been written.
  const std::vector<TCase> cases = {
      {"duplicate titles", [&] { current->AddWorkSheet(u"SHEET"); }},
      {"no text metrics", [&] { WbExportGetDigitWidth = nullptr; }},
      {"exporter raises", [&] { exporter.FailAfterRows = 0; }},
      {"disk full", [&] { FileFaults::LimitWrites(3); }},
      {"rename fails", [&] { FileFaults::FailRenames(1); }},
      {"create fails", [&] { FileFaults::FailCreates(1); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFileFaultScope faults;
    // Installs the globals again for each pass, since one case nulls a metric and the previous
    // pass's scope cleared them all on leaving.
    TModelScope fresh;
    TWbExport failing;
    failing.AddWorkSheet(u"Sheet")->AddRow()->AddCellString(u"a longer text than three bytes");
    current = &failing;
    c.Prepare();
    EXPECT_ANY_THROW(failing.SaveToFile(target, exporter, false));
    EXPECT_EQ(exporter.Owner(), nullptr);
    // The exporter is shared by all cases, so its failure is switched off again; its row counter
    // starts at 0 and never equals -1.
    exporter.FailAfterRows = -1;
    ExpectEarlierFileKept();
  }
}

TEST_F(WbExportSave, MissingFoldersAndUnknownExtensionsRaise) {
  EXPECT_THROW(book.SaveToFile(dir.File16("no/such/folder/out.txt"), exporter, false), EStreamError);
  try {
    // Without an exporter argument the workbook looks one up by the file's extension, and the
    // error must quote the full file name.
    book.SaveToFile(dir.File16("out.unknown"), false);
    FAIL();
  } catch (const EWbExportFileNameException& e) {
    EXPECT_NE(e.Message().find(dir.File16("out.unknown")), std::u16string::npos);
    EXPECT_NE(e.Message().find(u"is not assigned to any exporter"), std::u16string::npos);
  }
  ExpectEarlierFileKept();

  // The registry, once it holds an exporter of the extension, picks it.
  std::vector<std::unique_ptr<TWbCustomExporter>> registry;
  // The global only points to the local vector, so it is set back to null below, before the vector
  // is destroyed.
  WbExportRegisteredExporters = &registry;
  auto registered = std::make_unique<TTextExporter>();
  registered->ExtList().push_back(u"txt");
  RegisterExporter(std::move(registered), -1);
  EXPECT_TRUE(book.SaveToFile(target, false));
  WbExportRegisteredExporters = nullptr;
  EXPECT_EQ(rktest::ReadText(dir.File("out.txt")), "[Sheet]\nnew\n");
}

}  // namespace
