#include "plugin/SvpPlugin.h"

#include <cstdio>
#include <utility>

#include "lib/hx/HxApplication.h"
#include "lib/hx/HxAutoScalingForm.h"
#include "platform/crash/CrashReporter.h"

namespace {

// An exception inside a report must not cross the boundary either: the nested catch-all
// answers without a second report.
template <class F>
HRESULT GuardQuery(const char* aWhere, F&& aBody) noexcept {
  try {
    try {
      aBody();
      return S_OK;
    } catch (...) {
      crash::HandleException(aWhere);
      return E_UNEXPECTED;
    }
  } catch (...) {
    return E_UNEXPECTED;
  }
}

template <class F>
HRESULT GuardOperation(const char* aWhere, TSvpResult* aResult, F&& aBody) noexcept {
  if (aResult == nullptr) return E_POINTER;
  try {
    try {
      *aResult = aBody();
    } catch (...) {
      *aResult = TSvpResult::vprException;
      crash::HandleException(aWhere);
    }
  } catch (...) {
    *aResult = TSvpResult::vprException;
  }
  return S_OK;
}

template <class T, class F>
HRESULT Query(const char* aWhere, T* aResult, F&& aGetter) noexcept {
  if (aResult == nullptr) return E_POINTER;
  return GuardQuery(aWhere, [&] { *aResult = aGetter(); });
}

template <class F>
HRESULT QueryText(const char* aWhere, BSTR* aResult, F&& aGetter) noexcept {
  if (aResult == nullptr) return E_POINTER;
  *aResult = nullptr;
  return GuardQuery(aWhere, [&] { *aResult = StringToBstr(aGetter()); });
}

template <class I, class F>
HRESULT QueryInterfaceOf(const char* aWhere, I** aResult, F&& aGetter) noexcept {
  if (aResult == nullptr) return E_POINTER;
  *aResult = nullptr;
  return GuardQuery(aWhere, [&] { *aResult = aGetter().Detach(); });
}

int64_t ModuleVersion() {
  uint16_t major = 0, minor = 0, release = 0, build = 0;
  THxApplication::GetProductVersion(HxApplication()->ModuleName(), major, minor, release, build);
  return PackVersion(major, minor, release, build);
}

}  // namespace

int64_t PackVersion(uint16_t aMajor, uint16_t aMinor, uint16_t aRelease, uint16_t aBuild) {
  return static_cast<int64_t>((uint64_t{aMajor} << 48) | (uint64_t{aMinor} << 32) |
                              (uint64_t{aRelease} << 16) | uint64_t{aBuild});
}

HRESULT SvpStartPlugin(TSvpPlugin* aObject, ISvPlugin** aPlugin, const char16_t* aRegRoot,
                       int32_t aLanguageId, ISarvel* aSarvel) noexcept {
  const TComPtr<ISvPlugin> plugin(aObject);
  if (aPlugin == nullptr) return E_POINTER;
  *aPlugin = TComPtr<ISvPlugin>(plugin).Detach();
  try {
    const TBstr regRoot(aRegRoot != nullptr ? std::u16string_view(aRegRoot) : std::u16string_view());
    TSvpResult result = TSvpResult::vprFailed;
    HRESULT hr = plugin->Initialize(regRoot.Get(), aLanguageId, aSarvel, &result);
    if (Succeeded(hr) && result != TSvpResult::vprOK) hr = E_FAIL;
    if (Failed(hr)) std::fputs("Failed to initialize the plugin!\n", stderr);
    return hr;
  } catch (...) {
    std::fputs("Failed to initialize the plugin!\n", stderr);
    return E_OUTOFMEMORY;  // only the copy of the registry root can fail here
  }
}

TSvpPlugin::TSvpPlugin(std::u16string aName, std::u16string aTitle, bool aReserved,
                       TSvpFeatures aFeatures)
    : theVersion(ModuleVersion()),
      theName(std::move(aName)),
      theTitle(std::move(aTitle)),
      theFeatures(aFeatures),
      theReserved(aReserved) {}

TSvpPlugin::~TSvpPlugin() = default;

HRESULT SV_CALL TSvpPlugin::QueryInterface(const GUID& aIid, void** aObject) {
  if (aObject == nullptr) return E_POINTER;
  if (aIid == IID_IUnknown) {
    *aObject = static_cast<IUnknown*>(this);
  } else if (aIid == IID_ISvPlugin) {
    *aObject = static_cast<ISvPlugin*>(this);
  } else {
    *aObject = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

uint32_t SV_CALL TSvpPlugin::AddRef() { return ++theRefCount; }

uint32_t SV_CALL TSvpPlugin::Release() {
  const uint32_t count = --theRefCount;
  if (count == 0) delete this;
  return count;
}

// Queries and setters.

HRESULT SV_CALL TSvpPlugin::GetApiVersion(int32_t* aResult) {
  return Query("ISvPlugin.GetApiVersion", aResult, [&] { return DoGetApiVersion(); });
}

HRESULT SV_CALL TSvpPlugin::GetName(BSTR* aResult) {
  return QueryText("ISvPlugin.GetName", aResult, [&] { return DoGetName(); });
}

HRESULT SV_CALL TSvpPlugin::GetVersion(int64_t* aResult) {
  return Query("ISvPlugin.GetVersion", aResult, [&] { return DoGetVersion(); });
}

HRESULT SV_CALL TSvpPlugin::GetTitle(BSTR* aResult) {
  return QueryText("ISvPlugin.GetTitle", aResult, [&] { return DoGetTitle(); });
}

HRESULT SV_CALL TSvpPlugin::GetReserved(bool* aResult) {
  return Query("ISvPlugin.GetReserved", aResult, [&] { return DoGetReserved(); });
}

HRESULT SV_CALL TSvpPlugin::GetRegRoot(BSTR* aResult) {
  return QueryText("ISvPlugin.GetRegRoot", aResult, [&] { return DoGetRegRoot(); });
}

HRESULT SV_CALL TSvpPlugin::GetLanguageId(int32_t* aResult) {
  return Query("ISvPlugin.GetLanguageId", aResult, [&] { return DoGetLanguageId(); });
}

HRESULT SV_CALL TSvpPlugin::SetLanguageId(int32_t aLanguageId) {
  return GuardQuery("ISvPlugin.SetLanguageId", [&] { DoSetLanguageId(aLanguageId); });
}

HRESULT SV_CALL TSvpPlugin::GetFormScale(float* aResult) {
  return Query("ISvPlugin.GetFormScale", aResult, [&] { return DoGetFormScale(); });
}

HRESULT SV_CALL TSvpPlugin::SetFormScale(float aScale) {
  return GuardQuery("ISvPlugin.SetFormScale", [&] { DoSetFormScale(aScale); });
}

HRESULT SV_CALL TSvpPlugin::GetSarvel(ISarvel** aResult) {
  return QueryInterfaceOf("ISvPlugin.GetSarvel", aResult, [&] { return DoGetSarvel(); });
}

HRESULT SV_CALL TSvpPlugin::GetFeatures(TSvpFeatures* aResult) {
  return Query("ISvPlugin.GetFeatures", aResult, [&] { return DoGetFeatures(); });
}

HRESULT SV_CALL TSvpPlugin::GetPlotterInfo(ISvPlotterInfo** aResult) {
  return QueryInterfaceOf("ISvPlugin.GetPlotterInfo", aResult, [&] { return DoGetPlotterInfo(); });
}

// Operations. Interface references the base hands on are held for the length of the call.

HRESULT SV_CALL TSvpPlugin::Initialize(BSTR aRegRoot, int32_t aLanguageId, ISarvel* aSarvel,
                                       TSvpResult* aResult) {
  const TComPtr<ISarvel> held(aSarvel);
  return GuardOperation("ISvPlugin.Initialize", aResult, [&] {
    return DoInitialize(BstrToString(aRegRoot), aLanguageId, aSarvel);
  });
}

HRESULT SV_CALL TSvpPlugin::Finalize(TSvpResult* aResult) {
  return GuardOperation("ISvPlugin.Finalize", aResult, [&] { return DoFinalize(); });
}

HRESULT SV_CALL TSvpPlugin::Configure(uint32_t aArg1, TSvpResult* aResult) {
  return GuardOperation("ISvPlugin.Configure", aResult, [&] { return DoConfigure(aArg1); });
}

HRESULT SV_CALL TSvpPlugin::About(uint32_t aWindow, TSvpResult* aResult) {
  return GuardOperation("ISvPlugin.About", aResult, [&] { return DoAbout(aWindow); });
}

HRESULT SV_CALL TSvpPlugin::LoadConfig(BSTR aKey, BSTR aVersion, TSvpResult* aResult) {
  return GuardOperation("ISvPlugin.LoadConfig", aResult, [&] {
    return DoLoadConfig(BstrToString(aKey), BstrToString(aVersion));
  });
}

HRESULT SV_CALL TSvpPlugin::SaveConfig(BSTR aKey, TSvpResult* aResult) {
  return GuardOperation("ISvPlugin.SaveConfig", aResult,
                        [&] { return DoSaveConfig(BstrToString(aKey)); });
}

HRESULT SV_CALL TSvpPlugin::BackupConfig(BSTR* aBackup, TSvpResult* aResult) {
  if (aBackup == nullptr) return E_POINTER;
  return GuardOperation("ISvPlugin.BackupConfig", aResult, [&] {
    std::u16string backup = BstrToString(*aBackup);
    const TSvpResult result = DoBackupConfig(backup);
    BSTR answer = StringToBstr(backup);
    SysFreeString(*aBackup);
    *aBackup = answer;
    return result;
  });
}

HRESULT SV_CALL TSvpPlugin::RestoreConfig(BSTR aBackup, TConfigurationParts aScope,
                                          TSvpResult* aResult) {
  return GuardOperation("ISvPlugin.RestoreConfig", aResult,
                        [&] { return DoRestoreConfig(BstrToString(aBackup), aScope); });
}

HRESULT SV_CALL TSvpPlugin::EnumExtensions(TSvpExtensionType aType,
                                           ISvEnumExtensionsCallback* aEnumCb,
                                           TSvpResult* aResult) {
  const TComPtr<ISvEnumExtensionsCallback> held(aEnumCb);
  return GuardOperation("ISvPlugin.EnumExtensions", aResult,
                        [&] { return DoEnumExtensions(aType, aEnumCb); });
}

HRESULT SV_CALL TSvpPlugin::IsMyFile(uint32_t aArg1, TSvpResult* aResult) {
  return GuardOperation("ISvPlugin.IsMyFile", aResult, [&] { return DoIsMyFile(aArg1); });
}

HRESULT SV_CALL TSvpPlugin::LoadFile(uint32_t aArg1, uint32_t aArg2, IUnknown* aRef1,
                                     IUnknown* aRef2, IUnknown* aRef3, IUnknown* aRef4,
                                     IUnknown* aRef5, IUnknown* aRef6, TSvpResult* aResult) {
  const TComPtr<IUnknown> held[] = {TComPtr<IUnknown>(aRef1), TComPtr<IUnknown>(aRef2),
                                    TComPtr<IUnknown>(aRef3), TComPtr<IUnknown>(aRef4),
                                    TComPtr<IUnknown>(aRef5), TComPtr<IUnknown>(aRef6)};
  return GuardOperation("ISvPlugin.LoadFile", aResult, [&] {
    return DoLoadFile(aArg1, aArg2, aRef1, aRef2, aRef3, aRef4, aRef5, aRef6);
  });
}

HRESULT SV_CALL TSvpPlugin::SaveFile(uint32_t aArg1, uint32_t aArg2, uint32_t aArg3,
                                     uint32_t aArg4, TSvpResult* aResult) {
  return GuardOperation("ISvPlugin.SaveFile", aResult,
                        [&] { return DoSaveFile(aArg1, aArg2, aArg3, aArg4); });
}

HRESULT SV_CALL TSvpPlugin::SaveResult(uint32_t aArg1, uint32_t aArg2, uint32_t aArg3,
                                       TSvpResult* aResult) {
  return GuardOperation("ISvPlugin.SaveResult", aResult,
                        [&] { return DoSaveResult(aArg1, aArg2, aArg3); });
}

HRESULT SV_CALL TSvpPlugin::BatchSaveResult(uint32_t aWindow, TSvpSaveTarget aSaveTarget,
                                            BSTR aPath, ISolution* aSolution,
                                            TSvpResult* aResult) {
  return GuardOperation("ISvPlugin.BatchSaveResult", aResult, [&] {
    return DoBatchSaveResult(aWindow, aSaveTarget, BstrToString(aPath), aSolution);
  });
}

HRESULT SV_CALL TSvpPlugin::Plot(uint32_t aArg1, uint32_t aArg2, TSvpResult* aResult) {
  return GuardOperation("ISvPlugin.Plot", aResult, [&] { return DoPlot(aArg1, aArg2); });
}

HRESULT SV_CALL TSvpPlugin::BatchPlot(uint32_t aArg1, uint32_t aArg2, TSvpResult* aResult) {
  return GuardOperation("ISvPlugin.BatchPlot", aResult, [&] { return DoBatchPlot(aArg1, aArg2); });
}

HRESULT SV_CALL TSvpPlugin::SavePlot(uint32_t aArg1, uint32_t aArg2, uint32_t aArg3,
                                     TSvpResult* aResult) {
  return GuardOperation("ISvPlugin.SavePlot", aResult,
                        [&] { return DoSavePlot(aArg1, aArg2, aArg3); });
}

HRESULT SV_CALL TSvpPlugin::BatchSavePlot(uint32_t aArg1, uint8_t aArg2, uint32_t aArg3,
                                          uint32_t aArg4, TSvpResult* aResult) {
  return GuardOperation("ISvPlugin.BatchSavePlot", aResult,
                        [&] { return DoBatchSavePlot(aArg1, aArg2, aArg3, aArg4); });
}

// What the base does.

TSvpResult TSvpPlugin::DoInitialize(const std::u16string& aRegRoot, int32_t aLanguageId,
                                    ISarvel* aSarvel) {
  theRegRoot = aRegRoot;
  theLanguageId = aLanguageId;
  theSarvel = TComPtr<ISarvel>(aSarvel);
  return TSvpResult::vprOK;
}

TSvpResult TSvpPlugin::DoFinalize() {
  theSarvel.Reset();
  return TSvpResult::vprOK;
}

std::u16string TSvpPlugin::DoGetName() { return theName; }
int64_t TSvpPlugin::DoGetVersion() { return theVersion; }
int32_t TSvpPlugin::DoGetApiVersion() { return SvpApiVersion; }
std::u16string TSvpPlugin::DoGetTitle() { return theTitle; }
std::u16string TSvpPlugin::DoGetRegRoot() { return theRegRoot; }
int32_t TSvpPlugin::DoGetLanguageId() { return theLanguageId; }
void TSvpPlugin::DoSetLanguageId(int32_t aLanguageId) { theLanguageId = aLanguageId; }
bool TSvpPlugin::DoGetReserved() { return theReserved; }
float TSvpPlugin::DoGetFormScale() { return HxGlobalScaleFactor(); }
void TSvpPlugin::DoSetFormScale(float aScale) { SetGlobalScaleFactor(aScale); }
TComPtr<ISarvel> TSvpPlugin::DoGetSarvel() { return theSarvel; }
TSvpFeatures TSvpPlugin::DoGetFeatures() { return theFeatures; }
TComPtr<ISvPlotterInfo> TSvpPlugin::DoGetPlotterInfo() { return {}; }

namespace {
constexpr TSvpResult kNotImplemented = TSvpResult::vprNotImplemented;
}

TSvpResult TSvpPlugin::DoConfigure(uint32_t) { return kNotImplemented; }
TSvpResult TSvpPlugin::DoAbout(uint32_t) { return kNotImplemented; }
TSvpResult TSvpPlugin::DoLoadConfig(const std::u16string&, const std::u16string&) {
  return kNotImplemented;
}
TSvpResult TSvpPlugin::DoSaveConfig(const std::u16string&) { return kNotImplemented; }
TSvpResult TSvpPlugin::DoBackupConfig(std::u16string&) { return kNotImplemented; }
TSvpResult TSvpPlugin::DoRestoreConfig(const std::u16string&, TConfigurationParts) {
  return kNotImplemented;
}
TSvpResult TSvpPlugin::DoEnumExtensions(TSvpExtensionType, ISvEnumExtensionsCallback*) {
  return kNotImplemented;
}
TSvpResult TSvpPlugin::DoIsMyFile(uint32_t) { return kNotImplemented; }
TSvpResult TSvpPlugin::DoLoadFile(uint32_t, uint32_t, IUnknown*, IUnknown*, IUnknown*, IUnknown*,
                                  IUnknown*, IUnknown*) {
  return kNotImplemented;
}
TSvpResult TSvpPlugin::DoSaveFile(uint32_t, uint32_t, uint32_t, uint32_t) { return kNotImplemented; }
TSvpResult TSvpPlugin::DoSaveResult(uint32_t, uint32_t, uint32_t) { return kNotImplemented; }
TSvpResult TSvpPlugin::DoBatchSaveResult(uint32_t, TSvpSaveTarget, const std::u16string&,
                                         ISolution*) {
  return kNotImplemented;
}
TSvpResult TSvpPlugin::DoPlot(uint32_t, uint32_t) { return kNotImplemented; }
TSvpResult TSvpPlugin::DoBatchPlot(uint32_t, uint32_t) { return kNotImplemented; }
TSvpResult TSvpPlugin::DoSavePlot(uint32_t, uint32_t, uint32_t) { return kNotImplemented; }
TSvpResult TSvpPlugin::DoBatchSavePlot(uint32_t, uint8_t, uint32_t, uint32_t) {
  return kNotImplemented;
}
