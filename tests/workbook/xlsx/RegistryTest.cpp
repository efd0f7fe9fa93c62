/*
 * Checks how save formats are looked up and how save progress reaches a display. The lookup tests
 * ask a process-wide exporter registry by extension or file name and recognise the package
 * exporter by its type; one of them changes the registry and has to rebuild it before it ends. The
 * progress tests install a recording display through a global factory, send notifications through
 * a workbook and compare the recorded calls. Registry, factory and display texts outlive a single
 * test, so a change to one of them must be undone for the tests that follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"
#include "workbook/model/WbExportLNG.h"
#include "workbook/xlsx/WbExport_Vcl.h"

namespace {

// The initialiser runs for its side effect during start-up, before the tests; the variable is
// never read, hence maybe_unused.
[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

// One leading dot is optional, so ".xLsX" is found, while "..xlsx" still has a dot left after the
// first and matches nothing. An empty text and a lone dot name no extension and give null.
TEST(Registry, ExtensionsFindThePackageExporterInAnyCaseWithOneDot) {
  struct TCase {
    const char16_t* Extension;
    bool Found;
  } cases[] = {{u"xlsx", true}, {u"XLSX", true}, {u".xLsX", true}, {u"..xlsx", false}, {u"xlsm", true},
               {u".xltx", true}, {u"xltm", true}, {u"", false},     {u".", false},     {u"csv", false},
               {u"xls", false},  {u"ods", false}};
  for (const TCase& c : cases) {
    TWbCustomExporter* exporter = FindExporterByExtension(c.Extension);
    EXPECT_EQ(exporter != nullptr, c.Found) << StringToUtf8(c.Extension);
    if (exporter != nullptr) {
      // The lookup returns the base type, so a non-null result alone would not show which exporter
      // answered.
      EXPECT_NE(dynamic_cast<TWbExporterXLSX*>(exporter), nullptr);
    }
  }
}

// Only what follows the last dot of the last path component counts. "book.xlsx.csv" is looked up
// as csv, and "/tmp/dir.xlsx/book" has no extension because its dot belongs to the directory.
TEST(Registry, FileNamesAreLookedUpByTheirLastExtension) {
  struct TCase {
    const char16_t* FileName;
    bool Found;
  } cases[] = {{u"book.xlsx", true},        {u"my.book.v2.XLSX", true}, {u"book.xlsx.csv", false},
               {u"book", false},            {u"/tmp/dir.xlsx/book", false}, {u"a..", false},
               {u"/tmp/dir.d/b.xlsm", true}};
  for (const TCase& c : cases)
    EXPECT_EQ(FindExporterByFileName(c.FileName) != nullptr, c.Found) << StringToUtf8(c.FileName);
}

// Claims xlsx and nothing else, so a lookup of xlsm has to pass it by and reach the package
// exporter.
class TOtherExporter : public TWbCustomExporter {
public:
  TOtherExporter() { ExtList().push_back(u"xlsx"); }
};

TEST(Registry, AnExporterRegisteredFirstWinsItsExtensions) {
  auto other = std::make_unique<TOtherExporter>();
  // The move below gives the exporter to the registry. This pointer serves only to compare
  // identities while the registry still holds it.
  TWbCustomExporter* registered = other.get();
  // Position 0 puts it ahead of the package exporter, which is already registered and also lists
  // xlsx.
  RegisterExporter(std::move(other), 0);
  EXPECT_EQ(FindExporterByExtension(u"xlsx"), registered);
  // Precedence holds per extension: the package exporter loses xlsx but still answers for xlsm.
  EXPECT_NE(dynamic_cast<TWbExporterXLSX*>(FindExporterByExtension(u"xlsm")), nullptr);
  // Put the registry back as the library starts it.
  WbExportVclStop();
  // Stopping runs in the reverse order of starting: the Vcl part goes down before the base and
  // comes up after it. Without this rebuild, TOtherExporter would go on answering for xlsx in
  // later tests.
  WbExportStop();
  WbExportStart();
  WbExportVclStart();
  EXPECT_NE(dynamic_cast<TWbExporterXLSX*>(FindExporterByExtension(u"xlsx")), nullptr);
}

TEST(Registry, ThePackageExporterStatesItsFormat) {
  TWbExporterXLSX exporter;
  EXPECT_EQ(exporter.FilterText(), u"Excel 2007");
  // Comparing the whole list pins the order and rules out further extensions.
  EXPECT_EQ(exporter.ExtList(), (std::vector<std::u16string>{u"xlsx", u"xlsm", u"xltx", u"xltm"}));
  EXPECT_EQ(exporter.ColWidthMargin(), 7);
  EXPECT_EQ(exporter.RichTextRunSpacing(), 2);
  // 16384 columns (A to XFD) and 1048576 rows are the sheet limits of the xlsx format.
  EXPECT_EQ(exporter.MaxColCount(), 16384);
  EXPECT_EQ(exporter.MaxRowCount(), 1048576);
}

// ---- progress ----

struct TRecord {
  // One text per display call in order of arrival, so a comparison covers the sequence as well as
  // the contents.
  std::vector<std::u16string> Calls;
};

class TRecordingDisplay : public TWbExportProgressDlgWrapper {
public:
  // Static because the factory creates displays without arguments and the tests never hold one. It
  // must point to a live record before a display is called.
  static TRecord* Target;
  void SetCaption(const std::u16string& aCaption) override { Target->Calls.push_back(u"caption " + aCaption); }
  void SetCaption2(const std::u16string& aCaption) override { Target->Calls.push_back(u"caption2 " + aCaption); }
  void SetPosition(int32_t aPosition, int32_t aCount) override {
    Target->Calls.push_back(u"position " + IntToStr(aPosition) + u"/" + IntToStr(aCount));
  }
  void Show() override { Target->Calls.push_back(u"show"); }
  void Hide() override { Target->Calls.push_back(u"hide"); }
};
TRecord* TRecordingDisplay::Target = nullptr;

class ProgressDisplay : public testing::Test {
protected:
  void SetUp() override {
    TRecordingDisplay::Target = &theRecord;
    WbExportProgressDlgClass = [] { return std::unique_ptr<TWbExportProgressDlgWrapper>(new TRecordingDisplay()); };
  }
  // Without the reset, a later save could create a display that writes through Target into the
  // record of a destroyed fixture.
  void TearDown() override { WbExportProgressDlgClass = nullptr; }

  // Runs aType through a display made as a save makes it.
  std::vector<std::u16string> Notify(TExportProgressNotificationType aType, int aPos, int aCount,
                                     const std::u16string& aText) {
    // Cleared before the scope exists, so calls made while the display is set up would count too.
    theRecord.Calls.clear();
    TWbExportProgressDisplayScope scope(theBook);
    theBook.NotifyProgress(aType, aPos, aCount, aText);
    // The result is copied before scope is destroyed, so anything the display is told at its end
    // stays out of it.
    return theRecord.Calls;
  }

  TRecord theRecord;
  TWbExport theBook;
};

// Start and worksheet notifications set the bar back to 0/1 whatever position they carry. A
// worksheet position counts from 0 and is shown from 1, so 1 of 3 reads "2/3"; 3 of 3 lies past
// the last sheet and calls nothing. Rows use the second caption, which leaves the worksheet
// caption standing.
TEST_F(ProgressDisplay, CaptionsFollowTheNotificationType) {
  using T = TExportProgressNotificationType;
  using V = std::vector<std::u16string>;
  struct TCase {
    T Type;
    int Pos, Count;
    std::u16string Text;
    V Calls;
  } cases[] = {
      {T::epnStart, 5, 9, u"Export", {u"caption Export", u"position 0/1"}},
      {T::epnSharedString, 3, 7, u"", {u"caption Shared strings", u"position 3/7"}},
      {T::epnWorksheet, 1, 3, u"Parts", {u"caption Worksheet 2/3: Parts", u"position 0/1"}},
      {T::epnWorksheet, 0, 3, u"", {u"caption Worksheet 1/3", u"position 0/1"}},
      {T::epnWorksheet, 3, 3, u"Parts", {}},
      {T::epnRow, 10, 20, u"1234", {u"caption2 Exported rows: 1234", u"position 10/20"}},
      {T::epnRow, 10, 20, u"", {u"caption2 ", u"position 10/20"}},
      {T::epnSave, 0, 1, u"", {u"caption Saving", u"position 0/1"}},
      {T::epnLoad, 2, 4, u"", {u"caption Loading", u"position 2/4"}},
      {T::epnDrawings, 10, 30, u"", {u"caption Drawings", u"position 10/30"}},
      {T::epnCompress, 1, 3, u"", {u"caption Compressing", u"position 1/3"}},
      {T::epnFinish, 1, 1, u"", {u"caption ", u"position 1/1"}},
  };
  for (const TCase& c : cases) EXPECT_EQ(Notify(c.Type, c.Pos, c.Count, c.Text), c.Calls) << static_cast<int>(c.Type);
}

TEST_F(ProgressDisplay, ReplacedTextsAreUsed) {
  const std::u16string saved = WbExportLngWorksheet;
  WbExportLngWorksheet = u"Blatt";
  EXPECT_EQ(Notify(TExportProgressNotificationType::epnWorksheet, 0, 1, u"X"),
            (std::vector<std::u16string>{u"caption Blatt 1/1: X", u"position 0/1"}));
  // Reached even when the check above fails, since EXPECT_EQ does not leave the test.
  WbExportLngWorksheet = saved;
}

TEST_F(ProgressDisplay, WithoutProgressNothingIsCalledAndAHandlerReplacesTheDisplay) {
  theBook.SetUseProgress(false);
  EXPECT_TRUE(Notify(TExportProgressNotificationType::epnSave, 0, 1, u"").empty());
  // Switched on again, as otherwise the empty record below would prove nothing about the handler.
  theBook.SetUseProgress(true);
  std::vector<std::pair<int, int>> handled;
  theBook.SetOnProgress([&](TWbExport* aSender, TExportProgressNotificationType, int32_t aPos, int32_t aCount) {
    EXPECT_EQ(aSender, &theBook);
    handled.emplace_back(aPos, aCount);
  });
  EXPECT_TRUE(Notify(TExportProgressNotificationType::epnWorksheet, 7, 3, u"X").empty());
  // The handler gets the raw numbers: 7 of 3 arrives unchanged, although the display ignores a
  // worksheet position past the count.
  EXPECT_EQ(handled, (std::vector<std::pair<int, int>>{{7, 3}}));
}

TEST_F(ProgressDisplay, ASaveShowsItsProgressOnTheDisplay) {
  theBook.AddWorkSheet(u"Only");
  rktest::TTempDir dir;
  ASSERT_TRUE(theBook.SaveToFile(dir.File16("book.xlsx"), false));
  const std::vector<std::u16string>& calls = theRecord.Calls;
  // Stops the test here, because front() and back() on an empty vector are undefined.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), u"caption Export");
  EXPECT_NE(std::find(calls.begin(), calls.end(), u"caption Worksheet 1/1: Only"), calls.end());
  EXPECT_EQ(calls.back(), u"position 1/1");
}

}  // namespace
