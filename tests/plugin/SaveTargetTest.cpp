// Every file the plug-in writes (workbook, language file, constants file, registry store),
// saved over the targets a user may hand it: the save respects the target as a create-mode
// open would, and a refused or failed save leaves everything as it was.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include "lib/qdw/QdwLanguageData.h"
#include "platform/rtl/FileFaults.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Registry.h"
#include "plugin/PluginUnits.h"
#include "tests/support/TestSupport.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// One of the plug-in's file writers: what it writes, and whether a file holds what it wrote.
struct TWriter {
  const char* Name;
  const char* Extension;
  std::string Earlier;  // a file it accepts as the earlier one
  std::function<bool(const std::string& aFile)> Save;  // answers whether it reported success
  std::function<bool(const std::string& aContent)> Wrote;
};

bool SaveWorkbook(const std::string& aFile) {
  StartPluginUnits();
  TWbExport book;
  book.AddWorkSheet(u"Sheet")->AddRow()->AddCellString(u"new");
  try {
    return book.SaveToFile(Utf8ToString(aFile), false);
  } catch (const Exception&) {
    return false;
  }
}

void FillTranslations(TQdwTranslations& aData) {
  auto* language = new TQdwLanguage(&aData.Languages(), u"English", "ENU", "en_US", 1033, true);
  aData.Languages().AddLanguage(language);
  auto* caption = new TQdwCaption(&aData.Captions(), true, 5, "cSaved");
  caption->AddWord(language, u"saved");
  aData.Captions().AddCaption(caption);
}

bool SaveLanguageFile(const std::string& aFile) {
  TQdwTranslations data;
  FillTranslations(data);
  return data.WriteLangData(Utf8ToString(aFile));
}

bool SaveConstants(const std::string& aFile) {
  TQdwTranslations data;
  FillTranslations(data);
  return data.WriteConsts(Utf8ToString(aFile));
}

bool SaveRegistry(const std::string& aFile) {
  ::setenv("RK_REGISTRY_FILE", aFile.c_str(), 1);
  try {
    TRegistry registry;
    if (!registry.OpenKey(u"Software\\Saved", true)) return false;
    registry.WriteString(u"Value", u"new");
    return true;
  } catch (const Exception&) {
    return false;
  }
}

const std::vector<TWriter>& Writers() {
  static const std::vector<TWriter> writers = {
      {"workbook", ".xlsx", "earlier workbook\n", SaveWorkbook,
       [](const std::string& aContent) { return aContent.rfind("PK\x03\x04", 0) == 0; }},
      {"language file", ".mld", "earlier language file\n", SaveLanguageFile,
       [](const std::string& aContent) { return aContent.find("QdMLF") != std::string::npos; }},
      {"constants file", ".pas", "earlier constants\n", SaveConstants,
       [](const std::string& aContent) { return aContent.rfind("unit ", 0) == 0; }},
      {"registry store", ".reg",
       "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Earlier]\r\n", SaveRegistry,
       [](const std::string& aContent) {
         return aContent.find("[HKEY_CURRENT_USER\\Software\\Saved]") != std::string::npos;
       }},
  };
  return writers;
}

// What a folder tree holds, entry by entry, without following links.
struct TEntry {
  char Type;  // 'f'ile, 'd'irectory, 'l'ink
  mode_t Mode;
  uid_t Owner;
  gid_t Group;
  std::string Content;  // a file's bytes, a link's target
  bool operator==(const TEntry&) const = default;
};
using TTree = std::map<std::string, TEntry>;

void PrintTo(const TEntry& aEntry, std::ostream* aOut) {
  *aOut << aEntry.Type << " " << std::oct << aEntry.Mode << std::dec << " " << aEntry.Owner << ":" << aEntry.Group
        << " " << ::testing::PrintToString(aEntry.Content.substr(0, 60));
}

TTree Snapshot(const std::string& aRoot) {
  TTree tree;
  for (const auto& item : fs::recursive_directory_iterator(aRoot)) {
    const std::string path = item.path().string();
    struct stat info {};
    ::lstat(path.c_str(), &info);
    TEntry entry{'f', info.st_mode & 07777, info.st_uid, info.st_gid, {}};
    if (S_ISDIR(info.st_mode)) entry.Type = 'd';
    else if (S_ISLNK(info.st_mode)) entry = {'l', 0, info.st_uid, info.st_gid, fs::read_symlink(path).string()};
    else entry.Content = rktest::ReadText(path);
    tree[path.substr(aRoot.size())] = entry;
  }
  return tree;
}

// Saves with aWriter in a child process that runs as an unprivileged user. Answers 0 when
// the save was refused, 1 when it succeeded, 2 when the child could not become that user,
// 3 when the file is not readable or its folder not writable for it, which would leave the
// write protection unproven.
int SaveAsUnprivileged(const TWriter& aWriter, const std::string& aTarget) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    const std::string folder = fs::path(aTarget).parent_path().string();
    if (::access(aTarget.c_str(), R_OK) != 0 || ::access(folder.c_str(), W_OK | X_OK) != 0) ::_exit(3);
    ::_exit(aWriter.Save(aTarget) ? 1 : 0);
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + status;
}

enum class TOutcome { Refused, Saved };

// A target in the writable folder aFolder: the name to save to, the file that the save
// writes in the end, and how it is prepared.
struct TTarget {
  const char* What;
  TOutcome Outcome;
  // Prepares the target for aWriter; answers the path to save to and the file it names.
  std::function<std::pair<std::string, std::string>(const std::string& aFolder, const TWriter& aWriter)> Make;
  std::function<void()> Fault = [] {};
  bool Unprivileged = false;
};

// The writer's earlier file "target" in aFolder.
std::string Earlier(const std::string& aFolder, const TWriter& aWriter) {
  const std::string file = aFolder + "/target" + aWriter.Extension;
  rktest::WriteText(file, aWriter.Earlier);
  return file;
}

std::pair<std::string, std::string> WriteProtected(const std::string& aFolder, const TWriter& aWriter) {
  const std::string file = Earlier(aFolder, aWriter);
  EXPECT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
  EXPECT_EQ(::chmod(file.c_str(), 0444), 0);
  return {file, file};
}

const TTarget kTargets[] = {
    {"exists, mode 0444, saved by an unprivileged user", TOutcome::Refused, WriteProtected, [] {}, true},
    {"exists, mode 0444, saved as root", TOutcome::Saved, WriteProtected},
    {"a symbolic link to a file in another folder", TOutcome::Saved,
     [](const std::string& aFolder, const TWriter& aWriter) {
       fs::create_directory(aFolder + "/real");
       const std::string file = Earlier(aFolder + "/real", aWriter);
       const std::string link = aFolder + "/link" + aWriter.Extension;
       fs::create_symlink(std::string("real/target") + aWriter.Extension, link);
       return std::pair{link, file};
     }},
    {"a dangling symbolic link", TOutcome::Saved,
     [](const std::string& aFolder, const TWriter& aWriter) {
       const std::string link = aFolder + "/link" + aWriter.Extension;
       fs::create_symlink(std::string("missing") + aWriter.Extension, link);
       return std::pair{link, aFolder + "/missing" + aWriter.Extension};
     }},
    {"a name of 255 bytes", TOutcome::Saved,
     [](const std::string& aFolder, const TWriter& aWriter) {
       const std::string file =
           aFolder + "/" + std::string(255 - std::strlen(aWriter.Extension), 'n') + aWriter.Extension;
       return std::pair{file, file};
     }},
    {"a missing folder, where a plain file stands", TOutcome::Refused,
     [](const std::string& aFolder, const TWriter& aWriter) {
       rktest::WriteText(aFolder + "/plain", "plain");
       const std::string file = aFolder + "/plain/missing/target" + aWriter.Extension;
       return std::pair{file, file};
     }},
    {"a folder", TOutcome::Refused,
     [](const std::string& aFolder, const TWriter& aWriter) {
       const std::string folder = aFolder + "/target" + aWriter.Extension;
       fs::create_directory(folder);
       return std::pair{folder, folder};
     }},
    {"a short write", TOutcome::Refused,
     [](const std::string& aFolder, const TWriter& aWriter) {
       const std::string file = Earlier(aFolder, aWriter);
       return std::pair{file, file};
     },
     [] { FileFaults::LimitWrites(10); }},
    {"a failed rename", TOutcome::Refused,
     [](const std::string& aFolder, const TWriter& aWriter) {
       const std::string file = Earlier(aFolder, aWriter);
       return std::pair{file, file};
     },
     [] { FileFaults::FailRenames(1); }},
};

class SaveTargets : public ::testing::Test {
protected:
  void TearDown() override { ::unsetenv("RK_REGISTRY_FILE"); }
};

TEST_F(SaveTargets, EveryWriterRespectsTheTargetAndAFailedSaveChangesNothing) {
  for (const TWriter& writer : Writers()) {
    for (const TTarget& target : kTargets) {
      SCOPED_TRACE(std::string(writer.Name) + ", " + target.What);
      rktest::TTempDir dir;
      // The unprivileged user reaches the folder and may create files in it.
      const std::string folder = dir.File("work");
      fs::create_directory(folder);
      ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
      ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
      const auto [path, file] = target.Make(folder, writer);
      const TTree before = Snapshot(dir.Path());

      bool saved = false;
      {
        TFileFaultScope faults;
        target.Fault();
        if (target.Unprivileged) {
          const int result = SaveAsUnprivileged(writer, path);
          ASSERT_LE(result, 1) << "the unprivileged save could not run: " << result;
          saved = result == 1;
        } else {
          saved = writer.Save(path);
        }
      }
      TTree after = Snapshot(dir.Path());
      if (target.Outcome == TOutcome::Refused) {
        EXPECT_FALSE(saved);
        EXPECT_EQ(after, before);
        continue;
      }
      EXPECT_TRUE(saved);
      const std::string name = file.substr(dir.Path().size());
      ASSERT_EQ(after.count(name), 1u);
      const TEntry written = after[name];
      EXPECT_EQ(written.Type, 'f');
      EXPECT_TRUE(writer.Wrote(written.Content));
      if (auto earlier = before.find(name); earlier != before.end()) {
        // The file keeps what a truncating open keeps.
        EXPECT_EQ(written.Mode, earlier->second.Mode);
        EXPECT_EQ(written.Owner, earlier->second.Owner);
        EXPECT_EQ(written.Group, earlier->second.Group);
      }
      // Nothing else changed, and no temporary is left.
      after.erase(name);
      TTree unchanged = before;
      unchanged.erase(name);
      EXPECT_EQ(after, unchanged);
    }
  }
}

}  // namespace
