// The plug-in object in process, with the fixture language file beside the test program.

#include <gtest/gtest.h>

#include <cstdlib>

#include "hostsim/FakeHost.h"
#include "platform/ole/OleAuto.h"
#include "platform/rtl/SysUtils.h"
#include "plugin/PluginMain.h"
#include "plugin/SvRkDataModule.h"
#include "tests/support/TestSupport.h"

namespace {

// Works on the object in process so that the tests can watch dmSvRkMain, the one data module
// shared by all plug-in objects. It is created by the first Initialize and freed when the last
// initialised object is finalised or released.
class SvRkPlugin : public ::testing::Test {
protected:
  void SetUp() override {
    ::setenv("RK_REGISTRY_FILE", theDir.File("registry.reg").c_str(), 1);
    theSarvel = theHost.NewSarvel();
  }
  void TearDown() override {
    // Plug-ins are locals of the test bodies, so by now the last of them must have freed the
    // module.
    EXPECT_EQ(dmSvRkMain, nullptr);
    ::unsetenv("RK_REGISTRY_FILE");
  }

  // The pointer is borrowed: the fixture keeps its own reference, which is the 1 in the RefCount
  // checks.
  ISarvel* Sarvel() const { return static_cast<ISarvel*>(theSarvel.Get()); }
  static TSvpResult Initialize(ISvPlugin& aPlugin, int32_t aLanguageId, ISarvel* aSarvel) {
    const TBstr root(u"Software\\Sarvel");
    TSvpResult result = TSvpResult::vprFailed;
    EXPECT_EQ(aPlugin.Initialize(root.Get(), aLanguageId, aSarvel, &result), S_OK);
    return result;
  }
  static TSvpResult Finalize(ISvPlugin& aPlugin) {
    TSvpResult result = TSvpResult::vprFailed;
    EXPECT_EQ(aPlugin.Finalize(&result), S_OK);
    return result;
  }
  static std::u16string Title(ISvPlugin& aPlugin) {
    TBstr title;
    EXPECT_EQ(aPlugin.GetTitle(title.Out()), S_OK);
    return BstrToString(title.Get());
  }
  static TComPtr<ISvPlotterInfo> PlotterInfo(ISvPlugin& aPlugin) {
    ISvPlotterInfo* info = nullptr;
    EXPECT_EQ(aPlugin.GetPlotterInfo(&info), S_OK);
    // Attach takes over the reference that the call handed out without adding another. A null
    // answer simply gives an empty pointer.
    return TComPtr<ISvPlotterInfo>::Attach(info);
  }

  rktest::TTempDir theDir;
  hostsim::THost theHost;
  hostsim::TFakeRef theSarvel;
};

TEST_F(SvRkPlugin, BeforeInitializeThePluginHasItsOwnTitleAndNoPlotter) {
  TComPtr<ISvPlugin> plugin(new TSvRkPlugin());
  EXPECT_EQ(Title(*plugin.Get()), u"Rendal Koviant");
  EXPECT_EQ(PlotterInfo(*plugin.Get()).Get(), nullptr);
  EXPECT_EQ(dmSvRkMain, nullptr);
  const TBstr key(u"Software\\Test");
  TSvpResult result = TSvpResult::vprOK;
  EXPECT_EQ(plugin->SaveConfig(key.Get(), &result), S_OK);
  EXPECT_EQ(result, TSvpResult::vprNotInitialized);
  EXPECT_EQ(plugin->SetLanguageId(1045), S_OK);
  // A language set before Initialize is accepted, but without the module there are no captions, so
  // the built-in title stays.
  EXPECT_EQ(Title(*plugin.Get()), u"Rendal Koviant");
  EXPECT_EQ(dmSvRkMain, nullptr);

  EXPECT_EQ(Initialize(*plugin.Get(), 1033, Sarvel()), TSvpResult::vprOK);
  EXPECT_EQ(Title(*plugin.Get()), u"Rendal Koviant EN");
  const TComPtr<ISvPlotterInfo> info = PlotterInfo(*plugin.Get());
  ASSERT_NE(info.Get(), nullptr);
  TMaterialKinds kinds = 0;
  EXPECT_EQ(info->GetMaterialKinds(&kinds), S_OK);
  EXPECT_EQ(kinds, SetOf(TMaterialKind::mk1D));
  EXPECT_EQ(Finalize(*plugin.Get()), TSvpResult::vprOK);
  // The plotter goes with Finalize: the plug-in hands out null again, although the test still
  // holds its reference from before.
  EXPECT_EQ(PlotterInfo(*plugin.Get()).Get(), nullptr);
}

TEST_F(SvRkPlugin, BooleanTextsFollowEveryLanguageChange) {
  TComPtr<ISvPlugin> plugin(new TSvRkPlugin());
  struct {
    int32_t languageId;
    std::u16string yes, no;
  } steps[] = {{1045, u"Tak", u"Nie"}, {1033, u"Yes", u"No"}, {1045, u"Tak", u"Nie"}, {4242, u"Yes", u"No"}};
  ASSERT_EQ(Initialize(*plugin.Get(), steps[0].languageId, Sarvel()), TSvpResult::vprOK);
  // The steps return to Polish after English, so a text that was set once and then kept would
  // fail. The unknown 4242 gives the English words. BoolToStr reads texts of the whole process,
  // which is why the plug-in has to renew them at each change.
  for (const auto& step : steps) {
    EXPECT_EQ(plugin->SetLanguageId(step.languageId), S_OK);
    EXPECT_EQ(BoolToStr(true, true), step.yes) << step.languageId;
    EXPECT_EQ(BoolToStr(false, true), step.no) << step.languageId;
  }
  Finalize(*plugin.Get());
}

TEST_F(SvRkPlugin, ASecondInitializeKeepsTheManagerAndReplacesThePlotter) {
  TComPtr<ISvPlugin> plugin(new TSvRkPlugin());
  ASSERT_EQ(Initialize(*plugin.Get(), 1033, Sarvel()), TSvpResult::vprOK);
  TQdwLanguageManager* manager = dmSvRkMain->QdwM;
  EXPECT_EQ(manager->UserProfile().Group(), TQdwUserGroup::ugGuest);
  // Holding this reference keeps the old object alive, so the new plotter cannot get the same
  // address and the comparison below is meaningful.
  const TComPtr<ISvPlotterInfo> first = PlotterInfo(*plugin.Get());
  ASSERT_EQ(Initialize(*plugin.Get(), 1045, Sarvel()), TSvpResult::vprOK);
  EXPECT_EQ(dmSvRkMain->QdwM, manager);
  EXPECT_NE(PlotterInfo(*plugin.Get()).Get(), first.Get());
  EXPECT_EQ(Title(*plugin.Get()), u"Rendal Koviant PL");
  // Two and not three: the second Initialize does not leave an additional reference to the host
  // object behind.
  EXPECT_EQ(theSarvel.RefCount(), 2u);
  // One Finalize undoes both.
  EXPECT_EQ(Finalize(*plugin.Get()), TSvpResult::vprOK);
  EXPECT_EQ(dmSvRkMain, nullptr);
  EXPECT_EQ(theSarvel.RefCount(), 1u);
}

TEST_F(SvRkPlugin, TheLastInitialisedObjectFreesTheModule) {
  TComPtr<ISvPlugin> first(new TSvRkPlugin());
  TComPtr<ISvPlugin> second(new TSvRkPlugin());
  TComPtr<ISvPlugin> idle(new TSvRkPlugin());
  ASSERT_EQ(Initialize(*first.Get(), 1033, Sarvel()), TSvpResult::vprOK);
  TdmSvRkMain* module = dmSvRkMain;
  ASSERT_EQ(Initialize(*second.Get(), 1045, Sarvel()), TSvpResult::vprOK);
  // The second object joins the existing module, even with another language.
  EXPECT_EQ(dmSvRkMain, module);
  // Finalising an object that is not initialised changes nothing.
  EXPECT_EQ(Finalize(*idle.Get()), TSvpResult::vprOK);
  EXPECT_EQ(Finalize(*idle.Get()), TSvpResult::vprOK);
  EXPECT_EQ(dmSvRkMain, module);
  EXPECT_EQ(Finalize(*second.Get()), TSvpResult::vprOK);
  // The first object is still initialised and keeps the module alive.
  EXPECT_EQ(dmSvRkMain, module);
  // Releasing an initialised object finalises it.
  first.Reset();
  EXPECT_EQ(dmSvRkMain, nullptr);
  EXPECT_EQ(theSarvel.RefCount(), 1u);
}

}  // namespace

namespace {

// A plug-in whose Initialize fails after the data module exists.
class TFailingPlugin : public TSvRkPlugin {
protected:
  TSvpResult DoInitialize(const std::u16string& aRegRoot, int32_t aLanguageId, ISarvel* aSarvel) override {
    // The base class finishes its work first, so the exception comes when the data module and the
    // host reference are already there to be cleaned up.
    TSvRkPlugin::DoInitialize(aRegRoot, aLanguageId, aSarvel);
    throw Exception(u"no start");
  }
};

TEST_F(SvRkPlugin, AFailedStartLeavesAReferenceThatCleansUp) {
  ISvPlugin* plugin = nullptr;
  testing::internal::CaptureStderr();
  // The start fails but still hands out the object, so the caller owns a reference in spite of
  // E_FAIL and has to release it.
  EXPECT_EQ(SvpStartPlugin(new TFailingPlugin(), &plugin, u"R", 1033, Sarvel()), E_FAIL);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Failed to initialize the plugin!"), std::string::npos) << said;
  ASSERT_NE(plugin, nullptr);
  // The failure itself cleans nothing up; the module stays until the release below.
  EXPECT_NE(dmSvRkMain, nullptr);
  // The count of 0 shows that the caller held the last reference. Destroying the object frees the
  // module and lets go of the host object.
  EXPECT_EQ(plugin->Release(), 0u);
  EXPECT_EQ(dmSvRkMain, nullptr);
  EXPECT_EQ(theSarvel.RefCount(), 1u);
  EXPECT_EQ(SvpInitializeV2(nullptr, u"R", 1033, Sarvel()), E_POINTER);
}

}  // namespace
