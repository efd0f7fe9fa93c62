/*
 * Stands in for a real plug-in so that a test can make any one virtual method fail, or replace
 * what it does, and can see whether the object was freed. A call through an ISvPlugin slot ends in
 * the matching override, which first hands its own slot number to RaiseAt and then goes on to
 * TSvpPlugin or, for three operations, to a hook the test has set. The numbers run from 3, the
 * first slot after the IUnknown methods, to 33. ThrowingSlot and the hooks are plain fields that
 * stay in force until changed, so a test sets them before the call and clears them if it goes on
 * using the object.
 */
#pragma once
// A plug-in derived from the base for tests: it overrides every Do… method, raises in the
// one whose slot is chosen, and otherwise does what the base does (or what a test hands it).

#include <functional>
#include <string>

#include "platform/ole/ComObj.h"
#include "plugin/SvpPlugin.h"

namespace rktest {

class TTestPlugin : public TSvpPlugin {
public:
  // Inline, so every test source that includes this header shares one counter. It goes up in the
  // constructor and down in the destructor, and a test expects 0 after the last Release.
  static inline int Live = 0;

  explicit TTestPlugin(TSvpFeatures aFeatures = SetOf(TSvpFeature::feAbout))
      : TSvpPlugin(u"TestPlugin", u"Test Plugin", false, aFeatures) {
    ++Live;
  }
  ~TTestPlugin() override { --Live; }

  // The ISvPlugin slot whose virtual method raises; -1 for none.
  int ThrowingSlot = -1;
  // What BatchSaveResult and EnumExtensions do; the base's answer when empty.
  std::function<TSvpResult(ISolution*)> OnBatchSaveResult;
  // The base's answer is used when this is empty. The callback arrives as a plain pointer, without
  // a reference taken for the hook.
  std::function<TSvpResult(TSvpExtensionType, ISvEnumExtensionsCallback*)> OnEnumExtensions;
  // Gets the text by reference and may replace it; the new text is what goes back to the host.
  std::function<TSvpResult(std::u16string&)> OnBackupConfig;

protected:
  // Does nothing while ThrowingSlot is -1, since no override passes a negative number. The message
  // carries the number, for example "raised at slot 14", so a report can be matched to the method
  // that raised.
  void RaiseAt(int aSlot) {
    if (aSlot == ThrowingSlot) throw EOleSysError(u"raised at slot " + IntToStr(aSlot), E_FAIL);
  }

  // The comma operator finishes RaiseAt before the base call begins and then yields the value of
  // the base call. A raising method therefore never reaches the base. The number must be the
  // method's position in the interface, because tests choose the slot by that position; the same
  // holds for all overrides below.
  int32_t DoGetApiVersion() override { return RaiseAt(3), TSvpPlugin::DoGetApiVersion(); }
  std::u16string DoGetName() override { return RaiseAt(4), TSvpPlugin::DoGetName(); }
  int64_t DoGetVersion() override { return RaiseAt(5), TSvpPlugin::DoGetVersion(); }
  std::u16string DoGetTitle() override { return RaiseAt(6), TSvpPlugin::DoGetTitle(); }
  bool DoGetReserved() override { return RaiseAt(7), TSvpPlugin::DoGetReserved(); }
  std::u16string DoGetRegRoot() override { return RaiseAt(8), TSvpPlugin::DoGetRegRoot(); }
  int32_t DoGetLanguageId() override { return RaiseAt(9), TSvpPlugin::DoGetLanguageId(); }
  void DoSetLanguageId(int32_t aId) override { RaiseAt(10), TSvpPlugin::DoSetLanguageId(aId); }
  float DoGetFormScale() override { return RaiseAt(11), TSvpPlugin::DoGetFormScale(); }
  void DoSetFormScale(float aScale) override { RaiseAt(12), TSvpPlugin::DoSetFormScale(aScale); }
  TComPtr<ISarvel> DoGetSarvel() override { return RaiseAt(13), TSvpPlugin::DoGetSarvel(); }
  TSvpFeatures DoGetFeatures() override { return RaiseAt(14), TSvpPlugin::DoGetFeatures(); }
  TComPtr<ISvPlotterInfo> DoGetPlotterInfo() override {
    return RaiseAt(15), TSvpPlugin::DoGetPlotterInfo();
  }
  // Raising comes before the base sees aSarvel, so a failed Initialize leaves no host object
  // stored there.
  TSvpResult DoInitialize(const std::u16string& aRegRoot, int32_t aLanguageId,
                          ISarvel* aSarvel) override {
    return RaiseAt(16), TSvpPlugin::DoInitialize(aRegRoot, aLanguageId, aSarvel);
  }
  TSvpResult DoFinalize() override { return RaiseAt(17), TSvpPlugin::DoFinalize(); }
  TSvpResult DoConfigure(uint32_t a) override { return RaiseAt(18), TSvpPlugin::DoConfigure(a); }
  TSvpResult DoAbout(uint32_t a) override { return RaiseAt(19), TSvpPlugin::DoAbout(a); }
  TSvpResult DoLoadConfig(const std::u16string& aKey, const std::u16string& aVersion) override {
    return RaiseAt(20), TSvpPlugin::DoLoadConfig(aKey, aVersion);
  }
  TSvpResult DoSaveConfig(const std::u16string& aKey) override {
    return RaiseAt(21), TSvpPlugin::DoSaveConfig(aKey);
  }
  // RaiseAt comes before the hook, so a chosen slot raises even when a hook is set.
  TSvpResult DoBackupConfig(std::u16string& aBackup) override {
    RaiseAt(22);
    return OnBackupConfig ? OnBackupConfig(aBackup) : TSvpPlugin::DoBackupConfig(aBackup);
  }
  TSvpResult DoRestoreConfig(const std::u16string& aBackup, TConfigurationParts aScope) override {
    return RaiseAt(23), TSvpPlugin::DoRestoreConfig(aBackup, aScope);
  }
  TSvpResult DoEnumExtensions(TSvpExtensionType aType, ISvEnumExtensionsCallback* aCb) override {
    RaiseAt(24);
    return OnEnumExtensions ? OnEnumExtensions(aType, aCb) : TSvpPlugin::DoEnumExtensions(aType, aCb);
  }
  TSvpResult DoIsMyFile(uint32_t a) override { return RaiseAt(25), TSvpPlugin::DoIsMyFile(a); }
  TSvpResult DoLoadFile(uint32_t a1, uint32_t a2, IUnknown* r1, IUnknown* r2, IUnknown* r3,
                        IUnknown* r4, IUnknown* r5, IUnknown* r6) override {
    return RaiseAt(26), TSvpPlugin::DoLoadFile(a1, a2, r1, r2, r3, r4, r5, r6);
  }
  TSvpResult DoSaveFile(uint32_t a1, uint32_t a2, uint32_t a3, uint32_t a4) override {
    return RaiseAt(27), TSvpPlugin::DoSaveFile(a1, a2, a3, a4);
  }
  TSvpResult DoSaveResult(uint32_t a1, uint32_t a2, uint32_t a3) override {
    return RaiseAt(28), TSvpPlugin::DoSaveResult(a1, a2, a3);
  }
  // The hook is given the solution alone; window, target and path go no further than the base
  // call.
  TSvpResult DoBatchSaveResult(uint32_t aWindow, TSvpSaveTarget aTarget, const std::u16string& aPath,
                               ISolution* aSolution) override {
    RaiseAt(29);
    return OnBatchSaveResult ? OnBatchSaveResult(aSolution)
                             : TSvpPlugin::DoBatchSaveResult(aWindow, aTarget, aPath, aSolution);
  }
  TSvpResult DoPlot(uint32_t a1, uint32_t a2) override { return RaiseAt(30), TSvpPlugin::DoPlot(a1, a2); }
  TSvpResult DoBatchPlot(uint32_t a1, uint32_t a2) override {
    return RaiseAt(31), TSvpPlugin::DoBatchPlot(a1, a2);
  }
  TSvpResult DoSavePlot(uint32_t a1, uint32_t a2, uint32_t a3) override {
    return RaiseAt(32), TSvpPlugin::DoSavePlot(a1, a2, a3);
  }
  // The last slot. The second argument is a byte, unlike its neighbours, and has to keep that
  // width to override the base method.
  TSvpResult DoBatchSavePlot(uint32_t a1, uint8_t a2, uint32_t a3, uint32_t a4) override {
    return RaiseAt(33), TSvpPlugin::DoBatchSavePlot(a1, a2, a3, a4);
  }
};

}  // namespace rktest
