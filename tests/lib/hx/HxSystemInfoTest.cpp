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
