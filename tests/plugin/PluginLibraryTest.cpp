// The shared objects as the host loads them: their one export, the entry and the version.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "hostsim/FakeHost.h"
#include "hostsim/RawInterface.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace hostsim;

class TLoaded {
public:
  explicit TLoaded(const char* aPath) : theHandle(::dlopen(aPath, RTLD_NOW | RTLD_LOCAL)) {}
  ~TLoaded() {
    if (theHandle != nullptr) ::dlclose(theHandle);
  }
  bool Ok() const { return theHandle != nullptr; }
  TInitializeEntry Entry() const {
    return reinterpret_cast<TInitializeEntry>(::dlsym(theHandle, kEntryName));
  }

private:
  void* theHandle;
};

std::set<std::string> DynamicSymbols(const std::string& aLibrary) {
  std::string output;
  EXPECT_EQ(rktest::RunCommand("nm -D --defined-only '" + aLibrary + "'", &output), 0);
  std::set<std::string> names;
  std::istringstream lines(output);
  std::string address, type, name;
  while (lines >> address >> type >> name) names.insert(name);
  return names;
}

TEST(PluginLibrary, ExportsOnlyItsEntry) {
  for (const char* library : {RK_PLUGIN_LIBRARY, RK_TEST_PLUGIN_LIBRARY}) {
    EXPECT_EQ(DynamicSymbols(library), std::set<std::string>{"SvpInitializeV2"}) << library;
  }
}

TEST(PluginLibrary, EntryInitialisesThePluginWithTheHostObject) {
  TLoaded library(RK_PLUGIN_LIBRARY);
  ASSERT_TRUE(library.Ok()) << ::dlerror();
  const TInitializeEntry entry = library.Entry();
  ASSERT_NE(entry, nullptr);
  THost host;
  TFakeRef sarvel = host.NewSarvel();
  EXPECT_EQ(entry(nullptr, u"Software\\Test", 1033, sarvel.Get()), E_POINTER);
  {
    TRawRef plugin;
    ASSERT_EQ(entry(plugin.Out(), u"Software\\Test", 1031, sarvel.Get()), S_OK);
    ASSERT_NE(plugin.Get(), nullptr);
    EXPECT_EQ(sarvel.RefCount(), 2u);
    EXPECT_EQ(plugin.Raw().Text(psGetRegRoot), u"Software\\Test");
    EXPECT_EQ(plugin.Raw().Text(psGetName), u"RendalKoviant");
    EXPECT_EQ(plugin.Raw().Text(psGetTitle), u"Rendal Koviant");
    uint16_t features = 0;
    EXPECT_EQ(plugin.Raw().Call(psGetFeatures, &features), S_OK);
    EXPECT_EQ(features, 2056);
    {
      TRawRef info;
      EXPECT_EQ(plugin.Raw().Call(psGetPlotterInfo, info.Out()), S_OK);
      ASSERT_NE(info.Get(), nullptr);
      uint8_t kinds = 0;
      EXPECT_EQ(info.Raw().Call(PlotterGetterSlot(1), &kinds), S_OK);
      EXPECT_EQ(kinds, 0b010) << "one-dimensional material only";
    }
    uint8_t result = 0;
    EXPECT_EQ(plugin.Raw().Call(psFinalize, &result), S_OK);
    EXPECT_EQ(result, vprOK);
    EXPECT_EQ(sarvel.RefCount(), 1u);
  }
  EXPECT_EQ(host.LiveObjects(), 1);
  EXPECT_TRUE(host.Unexpected().empty());
}

TEST(PluginLibrary, VersionComesFromTheRecordTheBuildEmbedded) {
  struct TCase { const char* library; int64_t version; };
  const TCase cases[] = {
      {RK_TEST_PLUGIN_LIBRARY, 281483566841860},  // 1.2.3.4
      {RK_PLUGIN_LIBRARY, int64_t{1} << 48},      // the project's 1.0.0.0
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.library);
    TLoaded library(c.library);
    ASSERT_TRUE(library.Ok()) << ::dlerror();
    THost host;
    TFakeRef sarvel = host.NewSarvel();
    TRawRef plugin;
    ASSERT_EQ(library.Entry()(plugin.Out(), u"", 1033, sarvel.Get()), S_OK);
    int64_t version = 0;
    EXPECT_EQ(plugin.Raw().Call(psGetVersion, &version), S_OK);
    EXPECT_EQ(version, c.version);
    uint8_t result = 0;
    plugin.Raw().Call(psFinalize, &result);
  }
}

}  // namespace
