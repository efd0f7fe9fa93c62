#pragma once
// The plug-in proper: the library's exported entry and the plug-in object behind it.

#include "platform/ole/ComPtr.h"
#include "plugin/SvpPlugin.h"
#include "plugin/host/ISvPlugin.h"

// Creates the plug-in and initialises it through ISvPlugin. A failure answers its HRESULT
// (E_FAIL when Initialize answers other than vprOK), says "Failed to initialize the plugin!"
// on standard error and leaves the created reference in *aPlugin for the host to release.
extern "C" HRESULT SV_CALL SvpInitializeV2(ISvPlugin** aPlugin, const char16_t* aRegRoot,
                                           int32_t aLanguageId, ISarvel* aSarvel) noexcept;

// The RendalKoviant plug-in. Every initialised object shares the library's one data module:
// the first Initialize creates it and the Finalize of the last initialised object frees it.
// Outside Initialize..Finalize a language change is only stored and the configuration calls,
// the extension list and the result export answer vprNotInitialized.
class TSvRkPlugin : public TSvpPlugin {
public:
  TSvRkPlugin();
  // An object still initialised is finalised first.
  ~TSvRkPlugin() override;

protected:
  TSvpResult DoInitialize(const std::u16string& aRegRoot, int32_t aLanguageId, ISarvel* aSarvel) override;
  TSvpResult DoFinalize() override;
  void DoSetLanguageId(int32_t aLanguageId) override;
  TSvpResult DoLoadConfig(const std::u16string& aKey, const std::u16string& aVersion) override;
  TSvpResult DoSaveConfig(const std::u16string& aKey) override;
  TSvpResult DoAbout(uint32_t aWindow) override;
  TSvpResult DoBackupConfig(std::u16string& aBackup) override;
  TSvpResult DoRestoreConfig(const std::u16string& aBackup, TConfigurationParts aScope) override;
  TSvpResult DoEnumExtensions(TSvpExtensionType aType, ISvEnumExtensionsCallback* aEnumCb) override;
  TComPtr<ISvPlotterInfo> DoGetPlotterInfo() override;
  TSvpResult DoBatchSaveResult(uint32_t aWindow, TSvpSaveTarget aSaveTarget, const std::u16string& aPath,
                               ISolution* aSolution) override;

private:
  // The host's language, else the language file's default, made current; the title follows.
  void SelectLanguage();
  void ReleaseDataModule();

  TComPtr<ISvPlotterInfo> thePlotterInfo;
  bool theInitialized = false;
};
