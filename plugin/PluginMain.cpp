/*
 * Receives the host's calls on the plug-in object and passes them to the shared data module, the
 * plotter description or the workbook export. SvpInitializeV2 starts the library's units, creates
 * the object and hands it over for initialisation; DoInitialize then makes dmSvRkMain if there is
 * none, counts the object and selects the language. Code that reaches through dmSvRkMain tests
 * theInitialized first, because the pointer is null while no object is initialised.
 */
#include "plugin/PluginMain.h"

#include "plugin/SvRkAbout.h"

#include "platform/ole/ComObj.h"
#include "platform/rtl/Json.h"
#include "platform/vcl/Forms.h"
#include "plugin/SvPlotterInfo.h"
#include "plugin/SvRkDataModule.h"
#include "plugin/PluginUnits.h"
#include "plugin/SvRkExport.h"

namespace {

constexpr int32_t kCaptionTitle = 22;

// Plug-in objects between their Initialize and their Finalize.
int gInitializedObjects = 0;

TSvRkConfig& Config() { return dmSvRkMain->Config(); }

std::u16string Caption(int32_t aId) { return dmSvRkMain->QdwM->GetCaption(aId); }

}  // namespace

TSvRkPlugin::TSvRkPlugin()
    : TSvpPlugin(u"RendalKoviant", u"Rendal Koviant", false,
                 SetOf(TSvpFeature::feBatchSaveResultToFile) | SetOf(TSvpFeature::feAbout)) {}

TSvRkPlugin::~TSvRkPlugin() {
  if (!theInitialized) return;
  try {
    TSvRkPlugin::DoFinalize();
  } catch (...) {
    // A destructor has no one to tell.
  }
}

TSvpResult TSvRkPlugin::DoInitialize(const std::u16string& aRegRoot, int32_t aLanguageId, ISarvel* aSarvel) {
  TSvpPlugin::DoInitialize(aRegRoot, aLanguageId, aSarvel);
  if (!dmSvRkMain) dmSvRkMain = new TdmSvRkMain(Application());
  // Counted once however often Initialize comes, so that one Finalize balances it. The flag is set
  // before the later steps that can raise, so the destructor still releases the module after a
  // failure there.
  if (!theInitialized) {
    theInitialized = true;
    ++gInitializedObjects;
  }
  SelectLanguage();
  thePlotterInfo = TComPtr<ISvPlotterInfo>(new TSvPlotterInfo());
  // A new description allows 1D and 2D material; this narrows it to 1D.
  check(thePlotterInfo->SetMaterialKinds(SetOf(TMaterialKind::mk1D)));
  return TSvpResult::vprOK;
}

TSvpResult TSvRkPlugin::DoFinalize() {
  thePlotterInfo.Reset();
  ReleaseDataModule();
  return TSvpPlugin::DoFinalize();
}

// With two objects initialised, the first release takes the count from 2 to 1 and the module
// stays; the second reaches 0 and deletes it. An object that is not initialised returns at once,
// so finalising twice does not count twice.
void TSvRkPlugin::ReleaseDataModule() {
  if (!theInitialized) return;
  theInitialized = false;
  if (--gInitializedObjects > 0 || !dmSvRkMain) return;
  TdmSvRkMain* module = dmSvRkMain;
  // Cleared before the delete, so that code run by the module's destruction finds null and not a
  // module half gone.
  dmSvRkMain = nullptr;
  delete module;
}

void TSvRkPlugin::DoSetLanguageId(int32_t aLanguageId) {
  TSvpPlugin::DoSetLanguageId(aLanguageId);
  if (theInitialized) SelectLanguage();
}

// The manager is shared, so the switch counts for every initialised object. The title is read
// last, once the new language is in place.
void TSvRkPlugin::SelectLanguage() {
  TQdwLanguageManager& manager = *dmSvRkMain->QdwM;
  TQdwLanguages& languages = manager.Translations().Languages();
  manager.SetCurrentLanguage(languages.LanguageById(static_cast<uint32_t>(theLanguageId)));
  if (!manager.CurrentLanguage()) manager.SetCurrentLanguage(languages.Default());
  theTitle = Caption(kCaptionTitle);
}

TSvpResult TSvRkPlugin::DoLoadConfig(const std::u16string& aKey, const std::u16string& aVersion) {
  if (!theInitialized) return TSvpResult::vprNotInitialized;
  Config().Load(aKey, aVersion);
  return TSvpResult::vprOK;
}

TSvpResult TSvRkPlugin::DoSaveConfig(const std::u16string& aKey) {
  if (!theInitialized) return TSvpResult::vprNotInitialized;
  Config().Save(aKey);
  return TSvpResult::vprOK;
}

// The form goes whatever the showing did; the host hears OK whatever the dialog answered.
TSvpResult TSvRkPlugin::DoAbout(uint32_t aWindow) {
  if (!theInitialized) return TSvpResult::vprNotInitialized;
  Application()->SetHandle(reinterpret_cast<win::HWND>(static_cast<uintptr_t>(aWindow)));
  try {
    fSvRkAbout = new TfSvRkAbout(Application());
    // Must precede ShowModal: the form reads its placement from below this root when it shows.
    fSvRkAbout->SetRegRoot(theRegRoot);
    fSvRkAbout->ShowModal();
  } catch (...) {
    // If the constructor raised, the pointer is still null and the delete does nothing.
    delete fSvRkAbout;
    fSvRkAbout = nullptr;
    throw;
  }
  delete fSvRkAbout;
  fSvRkAbout = nullptr;
  return TSvpResult::vprOK;
}

TSvpResult TSvRkPlugin::DoBackupConfig(std::u16string& aBackup) {
  if (!theInitialized) return TSvpResult::vprNotInitialized;
  try {
    TJSONObject backup;
    Config().SaveToJson(backup);
    // Assigned only when the JSON text is complete, so an earlier failure leaves the host's string
    // as it was.
    aBackup = backup.ToJSON();
    return TSvpResult::vprOK;
  } catch (...) {
    return TSvpResult::vprException;
  }
}

TSvpResult TSvRkPlugin::DoRestoreConfig(const std::u16string& aBackup, TConfigurationParts /*aScope*/) {
  if (!theInitialized) return TSvpResult::vprNotInitialized;
  try {
    // A text that is no JSON reaches the configuration as nothing; any other value than an
    // object raises.
    const auto value = TJSONValue::ParseJSONValue(aBackup);
    TJSONObject* object = value ? &value->AsObject() : nullptr;
    return Config().LoadFromJson(object) ? TSvpResult::vprOK : TSvpResult::vprFailed;
  } catch (...) {
    return TSvpResult::vprException;
  }
}

TSvpResult TSvRkPlugin::DoEnumExtensions(TSvpExtensionType aType, ISvEnumExtensionsCallback* aEnumCb) {
  // Other extension types have nothing to list, which is OK even before Initialize.
  if (aType != TSvpExtensionType::etExportResults) return TSvpResult::vprOK;
  if (!theInitialized) return TSvpResult::vprNotInitialized;
  const TBstr extension(u".xlsx");
  const TBstr title(Caption(kCaptionTitle));
  check(checkAssigned(aEnumCb)->AddExtension(TSvpExtensionType::etExportResults, extension.Get(), title.Get()));
  return TSvpResult::vprOK;
}

// Hands out the object's own description, not a copy: material kinds the host sets on it decide
// which sheets DoBatchSaveResult exports. Null outside Initialize..Finalize.
TComPtr<ISvPlotterInfo> TSvRkPlugin::DoGetPlotterInfo() { return thePlotterInfo; }

TSvpResult TSvRkPlugin::DoBatchSaveResult(uint32_t aWindow, TSvpSaveTarget /*aSaveTarget*/,
                                          const std::u16string& aPath, ISolution* aSolution) {
  if (!theInitialized) return TSvpResult::vprNotInitialized;
  TMaterialKinds kinds = 0;
  check(thePlotterInfo->GetMaterialKinds(&kinds));
  return SaveResultWorkbook(aWindow, aPath, aSolution, kinds, *dmSvRkMain->QdwM);
}

extern "C" __attribute__((visibility("default"))) HRESULT SV_CALL SvpInitializeV2(
    ISvPlugin** aPlugin, const char16_t* aRegRoot, int32_t aLanguageId, ISarvel* aSarvel) noexcept {
  if (aPlugin == nullptr) return E_POINTER;
  *aPlugin = nullptr;
  TSvpPlugin* object = nullptr;
  try {
    StartPluginUnits();
    object = new TSvRkPlugin();
  } catch (...) {
    // The function is noexcept, so whatever the start or the constructor raises ends here, under
    // this one code.
    return E_OUTOFMEMORY;
  }
  return SvpStartPlugin(object, aPlugin, aRegRoot, aLanguageId, aSarvel);
}
