// The export through the plug-in library as the host loads it: the guard's results, the save
// target, the language of the error box.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "hostsim/FakeHost.h"
#include "hostsim/HostAbi.h"
#include "hostsim/PluginSession.h"
#include "hostsim/RawInterface.h"
#include "platform/ole/OleAuto.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/TestSupport.h"

namespace {

using hostsim::TFakeKind;
using hostsim::THost;
using hostsim::TRawInterface;

constexpr uint8_t kFile = 0, kFolder = 1;
constexpr uint8_t kFailed = 0;

// Sheet 0 is of kind 1 and holds the only part, sheet 1 is of kind 2 and holds none. A fault on
// reading a part's length can therefore strike only while sheet 0 is handled.
hostsim::TSolutionData TwoSheets() {
  return hostsim::ParseSolution(R"({"materials": [
      {"name": "St", "group": "Steel", "kind": 1, "minWasteLength": 500},
      {"name": "Gl", "group": "Glass", "kind": 2, "minWasteLength": 0}],
    "sheets": [
      {"id": 1, "length": 600000, "material": "St", "formats": [{"description": "A", "length": 1000, "material": "St"}],
       "wastes": [{"length": 900}]},
      {"id": 2, "length": 300000, "material": "Gl", "formats": [], "wastes": []}]})");
}

class PluginLibraryExport : public ::testing::Test {
protected:
  // The variable belongs to the whole process, so each test points it at its own directory and
  // TearDown removes it before the next one.
  void SetUp() override { ::setenv("RK_CRASH_LOG", theDir.File("crash.log").c_str(), 1); }
  void TearDown() override { ::unsetenv("RK_CRASH_LOG"); }

  // BatchSaveResult through the library; answers the HRESULT and the result. aSolution false
  // hands over no solution at all.
  std::pair<HRESULT, uint8_t> BatchSaveResult(THost& aHost, const std::u16string& aPath, uint8_t aTarget = kFile,
                                              int32_t aLanguageId = hostsim::kHostLanguageId, bool aSolution = true) {
    // Start values that no test expects: if the session fails before the callback runs, the
    // caller's checks on S_OK and on the result byte fail too.
    std::pair<HRESULT, uint8_t> answer{E_FAIL, 0xFF};
    const bool session = hostsim::RunPluginSession(aHost, RK_BINARY_DIR "/RendalKoviant.so", aLanguageId,
                                                   [&](TRawInterface aPlugin) {
                                                     hostsim::TFakeRef solution;
                                                     // Left null when aSolution is false, and the library
                                                     // then receives that null pointer.
                                                     if (aSolution) solution = aHost.NewSolution();
                                                     TBstr path(aPath);
                                                     answer.first = aPlugin.Call(hostsim::psBatchSaveResult, 0x10001u,
                                                                                 aTarget, path.Get(), solution.Get(),
                                                                                 &answer.second);
                                                     // Checked while solution is still in scope: one
                                                     // reference is the local one, so a higher count
                                                     // means the library kept the object after the call.
                                                     return !aSolution || solution.RefCount() == 1;
                                                   });
    EXPECT_TRUE(session) << "the session left host objects referenced or failed";
    return answer;
  }

  // A log that does not exist reads as an empty text, so a test can compare with "" to show that
  // nothing was reported.
  std::string CrashLog() const {
    const std::string name = theDir.File("crash.log");
    return ::access(name.c_str(), F_OK) == 0 ? rktest::ReadText(name) : std::string();
  }

  rktest::TTempDir theDir;
};

// Both causes must end the same way: the call itself answers S_OK, the result byte says exception,
// and the output directory holds the log but no workbook.
TEST_F(PluginLibraryExport, AFailingHostCallOrNoSolutionAnswersAnExceptionWithOneReport) {
  for (bool noSolution : {false, true}) {
    SCOPED_TRACE(noSolution ? "no solution" : "a failing host call");
    rktest::TTempDir out;
    THost host(TwoSheets());
    if (!noSolution) host.InjectFault({TFakeKind::Format, hostsim::kFormatGetLength, 1});
    ::setenv("RK_CRASH_LOG", out.File("crash.log").c_str(), 1);
    // The log path was moved to out after SetUp had set it, so the Entries check below sees the
    // log and a leftover workbook in one place.
    auto [hr, result] = BatchSaveResult(host, out.File16("result.xlsx"), kFile, hostsim::kHostLanguageId, !noSolution);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(result, hostsim::vprException);
    EXPECT_EQ(out.Entries(), std::vector<std::string>{"crash.log"});
    const std::string log = rktest::ReadText(out.File("crash.log"));
    // A second report would move the last match away from the first.
    EXPECT_EQ(log.find("Crash report"), log.rfind("Crash report")) << log;
    // No value means that the flag was never written, which is stricter than finding it false.
    EXPECT_FALSE(host.Exported(0).has_value());
  }
}

// The directory "missing" is never created, so the save fails for an ordinary reason. That must
// give the failed result and a message, not the exception result, and must leave the crash log
// unwritten.
TEST_F(PluginLibraryExport, TheErrorBoxSpeaksTheHostsLanguage) {
  for (int32_t language : {1033, 1045}) {
    THost host(TwoSheets());
    // The test reads the text of the error box from standard error, so capture has to start before
    // the session.
    testing::internal::CaptureStderr();
    auto [hr, result] = BatchSaveResult(host, theDir.File16("missing/result.xlsx"), kFile, language);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(result, kFailed);
    EXPECT_NE(err.find(language == 1033 ? "Cannot save the file" : "Nie można zapisać pliku"), std::string::npos) << err;
    EXPECT_NE(err.find(theDir.File("missing/result.xlsx")), std::string::npos) << err;
    EXPECT_EQ(CrashLog(), "");
  }
}

TEST_F(PluginLibraryExport, AFolderTargetIsTreatedAsTheFileToWrite) {
  THost host(TwoSheets());
  auto [hr, result] = BatchSaveResult(host, theDir.File16("result.xlsx"), kFolder);
  EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(result, hostsim::vprOK);
  // The crash log would land in this same directory, so a single entry also shows that no report
  // was written.
  EXPECT_EQ(theDir.Entries(), std::vector<std::string>{"result.xlsx"});
  EXPECT_EQ(host.Exported(0), std::optional<bool>(true));
  EXPECT_FALSE(host.Exported(1).has_value());
}

}  // namespace
