/*
 * Checks what the application object reports about the running module, how it proves that a data
 * directory can be written, and where its data and log go. The module facts are read from the
 * shared HxApplication(), while the data path is tried on a separate object that gets its own id.
 * EnsureWritableDataDirectory creates the directory if needed and tries a write in it. The file
 * faults and the application data path are global state, so the cases set them before the call
 * they are meant for.
 */
#include "lib/hx/HxApplication.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/rtl/FileFaults.h"
#include "platform/rtl/FileUtils.h"
#include "lib/hx/HxSystemInfo.h"
#include "platform/win/DebugOutput.h"
#include "platform/win/Module.h"
#include "platform/win/WinError.h"
#include "tests/support/TestSupport.h"

TEST(HxApplication, DescribesTheRunningModule) {
  const THxApplication& app = *HxApplication();
  // The base library is linked into the test program that the build put there.
  const std::filesystem::path program = std::filesystem::canonical(RK_TEST_PROGRAM);
  // canonical() has resolved links in the expected path, so the module name must be the resolved
  // path too. AppPath is its directory with a closing slash.
  EXPECT_EQ(app.ModuleName(), Utf8ToString(program.string()));
  EXPECT_EQ(app.AppPath(), Utf8ToString(program.parent_path().string() + "/"));
  // The version record of the test program.
  EXPECT_EQ(app.VersionMajor(), 2);
  EXPECT_EQ(app.VersionMinor(), 5);
  EXPECT_EQ(app.VersionRelease(), 0);
  EXPECT_EQ(app.VersionBuild(), 7);
  EXPECT_EQ(app.BaseVersion(), u"2.5");
  EXPECT_TRUE(app.Name().empty());
  EXPECT_TRUE(app.Id().empty());
  EXPECT_TRUE(app.DataPathWritable());
}

// First a folder that does not exist, two levels deep, then one that exists and is given with a
// closing slash. Both must work and leave no probe file.
TEST(HxApplication, TheWriteProbeLeavesNothingBehind) {
  rktest::TTempDir dir;
  const std::u16string folder = Utf8ToString(dir.File("a/b"));
  THxApplication::EnsureWritableDataDirectory(folder);
  EXPECT_TRUE(DirectoryExists(folder));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a"});
  rktest::TTempDir inner;
  THxApplication::EnsureWritableDataDirectory(Utf8ToString(inner.Path()) + u"/");
  EXPECT_TRUE(inner.Entries().empty());
}

TEST(HxApplication, TheWriteProbeReportsEachFailure) {
  rktest::TTempDir dir;
  // A plain file in the middle of a path makes creating a folder below it fail whatever rights the
  // user has.
  rktest::WriteText(dir.File("plain"), "x");
  const std::u16string below = Utf8ToString(dir.File("plain/sub"));
  TFileFaultScope faults;
  struct {
    const char* what;
    std::u16string directory;
    void (*fault)();
    std::u16string message;
  } cases[] = {
      {"relative", u"relative/dir", [] {}, u"Application data directory must be absolute: relative/dir"},
      {"empty", u"", [] {}, u"Application data directory must be absolute: "},
      {"below a file", below, [] {}, u"Cannot create application data directory: " + below},
      {"nothing written", Utf8ToString(dir.Path()), [] { FileFaults::LimitWrites(0); },
       u"Incomplete application data write probe"},
  };
  for (const auto& c : cases) {
    // Clears the fault of the case before, so that a write limit cannot decide the next result.
    FileFaults::Reset();
    c.fault();
    try {
      THxApplication::EnsureWritableDataDirectory(c.directory);
      ADD_FAILURE() << c.what;
    } catch (const EHxApplication& e) {
      EXPECT_EQ(e.Message(), c.message) << c.what;
    }
  }
  FileFaults::Reset();
  // Kept out of the table because a refused file creation surfaces as another exception type,
  // EOSError with the system's code 5, and the loop catches only EHxApplication.
  FileFaults::FailCreates(1);
  try {
    THxApplication::EnsureWritableDataDirectory(Utf8ToString(dir.Path()));
    ADD_FAILURE() << "no error";
  } catch (const win::EOSError& e) {
    EXPECT_EQ(e.ErrorCode(), 5u);
    EXPECT_EQ(e.Message(), u"System Error.  Code: 5.\r\nAccess is denied.");
  }
  // Neither the short write nor the refused creation may leave a probe file next to "plain".
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"plain"});
}

TEST(HxApplication, TheDataFolderIsBelowAppDataAndTheFileLogGoesThere) {
  rktest::TTempDir dir;
  const std::u16string appData = Utf8ToString(dir.Path()) + u"/";
  // The path ends in a slash because the data path is expected to be this text with the folder
  // names put directly behind it.
  HxSystemInfo()->SetAppDataPath(appData);
  // A separate object, since setting an id on the shared one would break the check elsewhere that
  // its id is empty.
  THxApplication app;
  EXPECT_EQ(rktest::MessageOf<EHxApplication>([&] { app.DataPath(); }), u"Application id is not set!");
  EXPECT_EQ(rktest::MessageOf<EHxApplication>([&] { app.LogToFile(); }), u"Application id is not set!");
  // The id becomes a folder name in the data path, so both DataPath and LogToFile refuse to work
  // until it is set.
  app.SetId(u"Cutter");
  EXPECT_EQ(app.DataPath(), appData + u"Halvex/Cutter/");
  EXPECT_TRUE(DirectoryExists(app.DataPath()));
  app.LogToFile();
  app.LogToDebugView();
  // Clears earlier debug output, so that the last entry read below comes from these two log calls.
  win::ClearDebugOutput();
  app.Log().Warning(u"to both");
  app.Log().Info(u"filtered");
  const std::string text = rktest::ReadText(dir.File("Halvex/Cutter/Log.txt"));
  EXPECT_EQ(text.substr(19, 8), " WARNING");
  // The colon, the blank, the 7 characters of "to both" and the line end make 11. As the text must
  // end there, this also proves that the later Info line was filtered out.
  EXPECT_EQ(text.substr(text.size() - 11), ": to both\r\n");
  EXPECT_EQ(win::DebugOutput().back(), u"to both\r\n");
  // An explicit path replaces the derived one entirely, with neither the vendor folder nor the id
  // added.
  app.SetDataPath(u"/elsewhere/");
  EXPECT_EQ(app.DataPath(), u"/elsewhere/");
}
