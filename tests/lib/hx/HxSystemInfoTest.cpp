#include "lib/hx/HxSystemInfo.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "lib/hx/HxRegistry.h"
#include "platform/rtl/FileUtils.h"
#include "platform/win/Module.h"
#include "platform/win/SystemFacts.h"
#include "tests/support/TestSupport.h"

namespace {

// Sets or clears environment variables for one test and restores them afterwards.
class TEnvScope {
public:
  void Set(const char* aName, std::optional<std::string> aValue) {
    if (!theSaved.count(aName)) {
      const char* old = std::getenv(aName);
      theSaved[aName] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (aValue)
      ::setenv(aName, aValue->c_str(), 1);
    else
      ::unsetenv(aName);
  }
  ~TEnvScope() {
    for (const auto& [name, value] : theSaved) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

private:
  std::map<std::string, std::optional<std::string>> theSaved;
};

}  // namespace

TEST(HxSystemInfo, TheFactsOfACurrentSystem) {
  THxSystemInfo info;
  EXPECT_EQ(info.Platform(), THxPlatform::hxpWindowsNT);
  EXPECT_EQ(info.MajorVersion(), 10u);
  EXPECT_EQ(info.MinorVersion(), 0u);
  EXPECT_EQ(info.BuildNumber(), 0u);
  EXPECT_EQ(info.Architecture(), THxArchitecture::hxaWin32);
  EXPECT_TRUE(info.Description().empty());
  EXPECT_GT(info.TotalPhysicalMemory(), 0u);
  EXPECT_GT(info.TotalVirtualMemory(), info.TotalPhysicalMemory());
  EXPECT_EQ(info.SystemPath(), u"/usr/lib/");
}

TEST(HxSystemInfo, AppDataComesFromTheFirstRuleThatGivesAFolder) {
  rktest::TTempDir dir;
  TEnvScope env;
  env.Set("RK_REGISTRY_FILE", dir.File("registry.reg"));
  const struct {
    const char* what;
    std::optional<std::string> appData, xdg, home;
    bool shellFolder;
    std::u16string expected;
  } cases[] = {
      {"variable", "/ad", "/xdg", "/home/u", true, u"/ad/"},
      {"variable with slash", "/ad/", std::nullopt, std::nullopt, false, u"/ad/"},
      {"XDG", std::nullopt, "/xdg", "/home/u", true, u"/xdg/"},
      {"home", std::nullopt, std::nullopt, "/home/u", true, u"/home/u/.local/share/"},
      {"registry", std::nullopt, std::nullopt, std::nullopt, true, u"/reg/roaming/"},
      {"program folder", std::nullopt, std::nullopt, std::nullopt, false, ExtractFilePath(GetExecutableFileName())},
  };
  for (const auto& c : cases) {
    env.Set("AppData", c.appData);
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    {
      THxRegistry reg;
      reg.DeleteTree(u"\\Software");
      if (c.shellFolder) {
        ASSERT_TRUE(reg.OpenKey(u"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", true));
        reg.WriteString(u"AppData", u"/reg/roaming");
        reg.WriteString(u"Local AppData", u"/reg/local");
      }
    }
    THxSystemInfo info;
    EXPECT_EQ(info.AppDataPath(), c.expected) << c.what;
    EXPECT_EQ(info.LocalAppDataPath(), c.shellFolder ? u"/reg/local/" : c.expected) << c.what;
  }
  env.Set("LocalAppData", "/la");
  EXPECT_EQ(THxSystemInfo().LocalAppDataPath(), u"/la/");
}

TEST(HxSystemInfo, CoresAreThePackageAndCorePairsOfLscpu) {
  std::string out;
  ASSERT_EQ(rktest::RunCommand("lscpu -p=CORE,SOCKET | grep -v '^#' | sort -u | wc -l", &out), 0);
  EXPECT_EQ(THxSystemInfo().NumberOfCPUs(), std::stoi(out));
}

namespace {

// A processor tree of sysfs: per processor its package, core and (when given) its
// cpufreq maximum in kHz.
struct TFakeCpu {
  int package, core;
  long long maxKHz;
};

void WriteCpuTree(const rktest::TTempDir& aDir, const std::vector<TFakeCpu>& aCpus, const std::string& aCpuInfo) {
  const std::string root = aDir.File("cpu");
  ForceDirectories(Utf8ToString(aDir.File("proc")));
  ForceDirectories(Utf8ToString(root));
  rktest::WriteText(aDir.File("proc/cpuinfo"), aCpuInfo);
  rktest::WriteText(root + "/online", aCpus.empty() ? "" : "0-" + std::to_string(aCpus.size() - 1) + "\n");
  for (size_t i = 0; i < aCpus.size(); ++i) {
    const std::string cpu = root + "/cpu" + std::to_string(i);
    ForceDirectories(Utf8ToString(cpu + "/topology"));
    rktest::WriteText(cpu + "/topology/physical_package_id", std::to_string(aCpus[i].package) + "\n");
    rktest::WriteText(cpu + "/topology/core_id", std::to_string(aCpus[i].core) + "\n");
    if (aCpus[i].maxKHz > 0) {
      ForceDirectories(Utf8ToString(cpu + "/cpufreq"));
      rktest::WriteText(cpu + "/cpufreq/cpuinfo_max_freq", std::to_string(aCpus[i].maxKHz) + "\n");
    }
  }
}

}  // namespace

TEST(HxSystemInfo, TheSpeedIndexSumsClockTimesCoresPerPackage) {
  const struct {
    const char* what;
    std::vector<TFakeCpu> cpus;
    std::string cpuInfo;
    int32_t cores, index;
  } cases[] = {
      // One 3600 MHz package of 8 cores with two threads each.
      {"8 cores", {{0, 0, 3600000}, {0, 1, 3600000}, {0, 2, 3600000}, {0, 3, 3600000}, {0, 4, 3600000},
                   {0, 5, 3600000}, {0, 6, 3600000}, {0, 7, 3600000}, {0, 0, 3600000}, {0, 1, 3600000},
                   {0, 2, 3600000}, {0, 3, 3600000}, {0, 4, 3600000}, {0, 5, 3600000}, {0, 6, 3600000},
                   {0, 7, 3600000}}, "", 8, 288},
      // Two packages of one core at 2450 MHz: 24.5 rounds to 24 each.
      {"2 x 2450", {{0, 0, 2450000}, {1, 0, 2450000}}, "", 2, 48},
      {"cpu MHz", {{0, 0, 0}, {0, 1, 0}}, "processor\t: 0\ncpu MHz\t\t: 2999.6\n", 2, 60},
  };
  for (const auto& c : cases) {
    rktest::TTempDir dir;
    WriteCpuTree(dir, c.cpus, c.cpuInfo);
    win::SetMachineRoots(dir.File("cpu"), dir.File("proc"));
    THxSystemInfo info;
    EXPECT_EQ(info.NumberOfCPUs(), c.cores) << c.what;
    EXPECT_EQ(info.CpuSpeedIndex(), c.index) << c.what;
    win::SetMachineRoots("", "");
    EXPECT_EQ(info.CpuSpeedIndex(), c.index) << "kept";
  }
}

TEST(HxSystemInfo, AProcessIsFoundByItsFileNameInAnyLetterCase) {
  rktest::TTempDir dir;
  const std::string copy = dir.File("SlEeP-rk");
  ASSERT_EQ(rktest::RunCommand("cp /bin/sleep '" + copy + "'"), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::execl(copy.c_str(), "SlEeP-rk", "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  THxSystemInfo info;
  bool found = false;
  for (int i = 0; i < 200 && !found; ++i) {
    found = info.IsProcessRunning(u"sleep-RK") && info.IsProcessRunning(u"SLEEP-rk");
    if (!found) ::usleep(10000);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(found);
  EXPECT_FALSE(info.IsProcessRunning(u"sleep-rk"));
}
