// What the result export does when the file cannot be written, when the host fails while the
// solution is read, and when the host refuses an exported flag.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "hostsim/HostAbi.h"
#include "hostsim/SolutionJson.h"
#include "platform/rtl/FileFaults.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/MessageBox.h"
#include "plugin/SvRkExport.h"
#include "tests/plugin/export/ExportHarness.h"
#include "tests/support/TestSupport.h"

namespace {

using hostsim::TFakeKind;
using hostsim::TFaultMode;
using hostsim::THost;
using rktest::kOneDimensional;

// Three entries but two ids: the last one repeats id 1 and has neither formats nor wastes. Both
// waste lengths, 900 and 800, lie above the material's minimum of 500.
hostsim::TSolutionData ThreeSheets() {
  return hostsim::ParseSolution(R"({"materials": [
      {"name": "St", "group": "Steel", "kind": 1, "minWasteLength": 500}],
    "sheets": [
      {"id": 1, "length": 600000, "material": "St", "formats": [{"description": "A", "length": 1000, "material": "St"}],
       "wastes": [{"length": 900}]},
      {"id": 2, "length": 600000, "material": "St", "formats": [{"description": "B", "length": 2000, "material": "St"}],
       "wastes": [{"length": 800}]},
      {"id": 1, "length": 600000, "material": "St", "formats": [], "wastes": []}]})");
}

class ResultExportFailure : public ::testing::Test {
protected:
  // The recorded boxes are shared by the whole process, so those of an earlier test would spoil
  // the count.
  void SetUp() override { win::ResetMessageBoxes(); }

  rktest::TExportOutcome Export(THost& aHost, const std::u16string& aPath) {
    return rktest::ExportSolution(aHost, aPath, kOneDimensional, theLanguage.Manager());
  }

  // Exactly one box: the path in the save-failure caption, the plug-in's title, an error icon.
  void ExpectErrorBox(const std::u16string& aPath) {
    // An assertion that ends the function, because the next line reads the first record and there
    // may be none.
    ASSERT_EQ(win::MessageBoxes().size(), 1u);
    const win::TMessageBoxRecord& box = win::MessageBoxes()[0];
    EXPECT_EQ(box.Text, Format(theLanguage.Manager().GetCaption(434), aPath));
    EXPECT_EQ(box.Caption, theLanguage.Manager().GetCaption(22));
    // The mask 0xF0 picks the icon bits out of the flags, so the choice of buttons does not affect
    // the check.
    EXPECT_EQ(box.Flags & 0xF0, win::MB_ICONERROR);
  }

  rktest::TExportLanguage theLanguage;
  rktest::TTempDir theDir;
  TFileFaultScope theFaults;
};

TEST_F(ResultExportFailure, AnUnwritableTargetShowsTheBoxAndWritesNothing) {
  // The file and the folder are the obstacles that the first and third cases run into, and they
  // are also the complete directory listing expected after each case.
  rktest::WriteText(theDir.File("file.txt"), "x");
  ASSERT_EQ(::mkdir(theDir.File("folder").c_str(), 0755), 0);
  struct TCase {
    const char* What;
    std::u16string Path;
    // Stays 0 where the path itself is at fault. The last case names a path that could be written,
    // so it needs one refused create to fail.
    int FailedCreates = 0;
  };
  const TCase cases[] = {
      {"a folder below a regular file", theDir.File16("file.txt/out.xlsx")},
      {"a missing folder", theDir.File16("missing/out.xlsx")},
      {"a path that is a folder", theDir.File16("folder")},
      {"an unpaired surrogate", theDir.File16("out") + u"\xD800.xlsx"},
      {"a folder that refuses new files", theDir.File16("out.xlsx"), 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    win::ResetMessageBoxes();
    // Set anew for each case; a 0 makes no create fail.
    FileFaults::FailCreates(c.FailedCreates);
    THost host(ThreeSheets());
    rktest::TExportOutcome outcome = Export(host, c.Path);
    EXPECT_EQ(outcome.Result, TSvpResult::vprFailed);
    ExpectErrorBox(c.Path);
    // No sheet may be marked as exported when its file was not saved.
    EXPECT_EQ(outcome.Exported, "");
    // The listing also shows that no partly written or temporary file stays behind.
    EXPECT_EQ(theDir.Entries(), (std::vector<std::string>{"file.txt", "folder"}));
  }
}

TEST_F(ResultExportFailure, AFailedSaveLeavesAnEarlierFileAsItWas) {
  const std::string file = theDir.File("result.xlsx");
  {
    THost host(ThreeSheets());
    ASSERT_EQ(Export(host, Utf8ToString(file)).Result, TSvpResult::vprOK);
  }
  // Compared as bytes, so even a rewritten file with the same content but other packing would be
  // noticed.
  const std::vector<uint8_t> before = rktest::ReadBytes(file);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt == 0 ? "short write" : "failing rename");
    win::ResetMessageBoxes();
    // The first round breaks off while the data is written, the second when the finished file is
    // to take its final name. The old file has to survive both.
    if (attempt == 0) FileFaults::LimitWrites(300);
    else FileFaults::FailRenames(1);
    // A different solution from the first export, so a file replaced by mistake would not match
    // the earlier bytes.
    THost host(hostsim::LoadSolution(RK_SOURCE_DIR "/examples/solution.json"));
    rktest::TExportOutcome outcome = Export(host, Utf8ToString(file));
    // Lifted before the checks, so that the second round starts with its own fault alone.
    FileFaults::Reset();
    EXPECT_EQ(outcome.Result, TSvpResult::vprFailed);
    ExpectErrorBox(Utf8ToString(file));
    EXPECT_EQ(outcome.Exported, "");
    EXPECT_EQ(rktest::ReadBytes(file), before);
    EXPECT_EQ(theDir.Entries(), std::vector<std::string>{"result.xlsx"});
  }
}

TEST_F(ResultExportFailure, ARefusedFlagShowsTheBoxAndFlagsNoFurtherSheet) {
  THost host(ThreeSheets());
  // The second call to SetExported fails: the first sheet is already flagged, the second is
  // refused and the third must not be tried.
  host.InjectFault({TFakeKind::SolutionSheet, hostsim::kSolutionSheetSetExported, 2, TFaultMode::FailingResult, E_FAIL});
  const std::u16string path = theDir.File16("result.xlsx");
  rktest::TExportOutcome outcome = Export(host, path);
  EXPECT_EQ(outcome.Result, TSvpResult::vprFailed);
  ExpectErrorBox(path);
  // The list holds index 0 alone, for the one flag the host accepted.
  EXPECT_EQ(outcome.Exported, "0");
  EXPECT_FALSE(host.Exported(2).has_value());
}

// Every getter the export calls, failing on its first call: with a failing result, and for
// the getters of objects also with no object.
TEST_F(ResultExportFailure, AFailingHostCallRaisesAndWritesNothing) {
  struct TGetter {
    TFakeKind Kind;
    int Slot;
    // Decides whether the getter is also tried with a success that delivers no object, which makes
    // sense only where an object is expected.
    bool GivesObject;
  };
  const TGetter getters[] = {
      {TFakeKind::Solution, hostsim::kSolutionGetCount, false},
      {TFakeKind::Solution, hostsim::kSolutionGetItem, true},
      {TFakeKind::SolutionSheet, hostsim::kSolutionSheetGetSheet, true},
      {TFakeKind::SolutionSheet, hostsim::kSolutionSheetGetFormats, true},
      {TFakeKind::SolutionSheet, hostsim::kSolutionSheetGetWastes, true},
      {TFakeKind::Sheet, hostsim::kSheetGetId, false},
      {TFakeKind::Sheet, hostsim::kSheetGetLength, false},
      {TFakeKind::Sheet, hostsim::kSheetGetMaterial, true},
      {TFakeKind::Material, hostsim::kMaterialGetGroup, false},
      {TFakeKind::Material, hostsim::kMaterialGetKind, false},
      {TFakeKind::Material, hostsim::kMaterialGetMinWasteLength, false},
      {TFakeKind::SolutionFormats, hostsim::kSolutionFormatsGetCount, false},
      {TFakeKind::SolutionFormats, hostsim::kSolutionFormatsGetItem, true},
      {TFakeKind::SolutionFormat, hostsim::kSolutionFormatGetFormat, true},
      {TFakeKind::Format, hostsim::kFormatGetDescription, false},
      {TFakeKind::Format, hostsim::kFormatGetMaterial, true},
      {TFakeKind::Format, hostsim::kFormatGetLength, false},
      {TFakeKind::SolutionWastes, hostsim::kSolutionWastesGetCount, false},
      {TFakeKind::SolutionWastes, hostsim::kSolutionWastesGetItem, true},
      {TFakeKind::SolutionWaste, hostsim::kSolutionWasteGetLength, false},
  };
  const std::u16string path = theDir.File16("result.xlsx");
  for (const TGetter& g : getters) {
    // 20 getters with a failing result, and 9 of them again without an object, make 29 exports.
    for (TFaultMode mode : {TFaultMode::FailingResult, TFaultMode::NullOut}) {
      if (mode == TFaultMode::NullOut && !g.GivesObject) continue;
      SCOPED_TRACE(std::string(hostsim::InterfaceName(g.Kind)) + " slot " + std::to_string(g.Slot) +
                   (mode == TFaultMode::NullOut ? " without an object" : " failing"));
      // A new host for each run, so that the getter's first call is again call number 1.
      THost host(ThreeSheets());
      host.InjectFault({g.Kind, g.Slot, 1, mode, E_FAIL});
      hostsim::TFakeRef solution = host.NewSolution();
      // Calls the export directly and not through the fixture's Export, because here the exception
      // itself is what is expected.
      EXPECT_THROW(SaveResultWorkbook(0, path, static_cast<ISolution*>(solution.Get()), kOneDimensional,
                                      theLanguage.Manager()),
                   Exception);
      // Checked while the test still holds the solution; after the Reset below, the live count
      // shows whether any sheet, format or other object was left unreleased.
      EXPECT_EQ(solution.RefCount(), 1u);
      solution.Reset();
      EXPECT_EQ(host.LiveObjects(), 0);
      EXPECT_TRUE(host.Unexpected().empty());
      EXPECT_FALSE(host.Exported(0).has_value());
      EXPECT_TRUE(theDir.Entries().empty());
      // A host that fails while being read raises to the caller; the box is kept for files that
      // cannot be saved and flags that are refused.
      EXPECT_TRUE(win::MessageBoxes().empty());
    }
  }
}

// A null solution takes the same way as a failing host: an exception, and no file.
TEST_F(ResultExportFailure, NoSolutionRaisesAndWritesNothing) {
  EXPECT_THROW(SaveResultWorkbook(0, theDir.File16("result.xlsx"), nullptr, kOneDimensional, theLanguage.Manager()),
               Exception);
  EXPECT_TRUE(theDir.Entries().empty());
}

TEST_F(ResultExportFailure, ASaveFailureCaptionWithForeignPlaceholdersStillShowsThePath) {
  TQdwCaptions& captions = theLanguage.Manager().Translations().Captions();
  // The placeholder %d cannot take a path. The expected text keeps the caption as it stands and
  // adds the path on a line of its own, so the user still learns which file is meant.
  captions[captions.IndexById(434)]->SetWordByLangId(1033, u"Cannot save %d files.");
  const std::u16string path = theDir.File16("missing/result.xlsx");
  THost host(ThreeSheets());
  EXPECT_EQ(Export(host, path).Result, TSvpResult::vprFailed);
  ASSERT_EQ(win::MessageBoxes().size(), 1u);
  EXPECT_EQ(win::MessageBoxes()[0].Text, u"Cannot save %d files.\n" + path);
}

}  // namespace
