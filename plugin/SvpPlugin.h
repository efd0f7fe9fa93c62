#pragma once
// The plug-in base object behind ISvPlugin. It keeps what every plug-in of the host has and
// turns each host call into a guarded call of one of its virtual Do… methods, so that no
// exception crosses into the host: a query that raises answers E_UNEXPECTED, an operation
// that raises answers vprException; both report the exception to the crash reporter once.

#include <cstdint>
#include <string>

#include "platform/ole/ComPtr.h"
#include "plugin/host/ISvPlugin.h"

class TSvpPlugin : public ISvPlugin {
public:
  TSvpPlugin(std::u16string aName, std::u16string aTitle, bool aReserved, TSvpFeatures aFeatures);
  virtual ~TSvpPlugin();
  TSvpPlugin(const TSvpPlugin&) = delete;
  TSvpPlugin& operator=(const TSvpPlugin&) = delete;

  // IUnknown: the count starts at 0; the object frees itself when it returns to 0.
  HRESULT SV_CALL QueryInterface(const GUID& aIid, void** aObject) final;
  uint32_t SV_CALL AddRef() final;
  uint32_t SV_CALL Release() final;

  HRESULT SV_CALL GetApiVersion(int32_t* aResult) final;
  HRESULT SV_CALL GetName(BSTR* aResult) final;
  HRESULT SV_CALL GetVersion(int64_t* aResult) final;
  HRESULT SV_CALL GetTitle(BSTR* aResult) final;
  HRESULT SV_CALL GetReserved(bool* aResult) final;
  HRESULT SV_CALL GetRegRoot(BSTR* aResult) final;
  HRESULT SV_CALL GetLanguageId(int32_t* aResult) final;
  HRESULT SV_CALL SetLanguageId(int32_t aLanguageId) final;
  HRESULT SV_CALL GetFormScale(float* aResult) final;
  HRESULT SV_CALL SetFormScale(float aScale) final;
  HRESULT SV_CALL GetSarvel(ISarvel** aResult) final;
  HRESULT SV_CALL GetFeatures(TSvpFeatures* aResult) final;
  HRESULT SV_CALL GetPlotterInfo(ISvPlotterInfo** aResult) final;
  HRESULT SV_CALL Initialize(BSTR aRegRoot, int32_t aLanguageId, ISarvel* aSarvel,
                             TSvpResult* aResult) final;
  HRESULT SV_CALL Finalize(TSvpResult* aResult) final;
  HRESULT SV_CALL Configure(uint32_t aArg1, TSvpResult* aResult) final;
  HRESULT SV_CALL About(uint32_t aWindow, TSvpResult* aResult) final;
  HRESULT SV_CALL LoadConfig(BSTR aKey, BSTR aVersion, TSvpResult* aResult) final;
  HRESULT SV_CALL SaveConfig(BSTR aKey, TSvpResult* aResult) final;
  HRESULT SV_CALL BackupConfig(BSTR* aBackup, TSvpResult* aResult) final;
  HRESULT SV_CALL RestoreConfig(BSTR aBackup, TConfigurationParts aScope,
                                TSvpResult* aResult) final;
  HRESULT SV_CALL EnumExtensions(TSvpExtensionType aType, ISvEnumExtensionsCallback* aEnumCb,
                                 TSvpResult* aResult) final;
  HRESULT SV_CALL IsMyFile(uint32_t aArg1, TSvpResult* aResult) final;
  HRESULT SV_CALL LoadFile(uint32_t aArg1, uint32_t aArg2, IUnknown* aRef1, IUnknown* aRef2,
                           IUnknown* aRef3, IUnknown* aRef4, IUnknown* aRef5, IUnknown* aRef6,
                           TSvpResult* aResult) final;
  HRESULT SV_CALL SaveFile(uint32_t aArg1, uint32_t aArg2, uint32_t aArg3, uint32_t aArg4,
                           TSvpResult* aResult) final;
  HRESULT SV_CALL SaveResult(uint32_t aArg1, uint32_t aArg2, uint32_t aArg3,
                             TSvpResult* aResult) final;
  HRESULT SV_CALL BatchSaveResult(uint32_t aWindow, TSvpSaveTarget aSaveTarget, BSTR aPath,
                                  ISolution* aSolution, TSvpResult* aResult) final;
  HRESULT SV_CALL Plot(uint32_t aArg1, uint32_t aArg2, TSvpResult* aResult) final;
  HRESULT SV_CALL BatchPlot(uint32_t aArg1, uint32_t aArg2, TSvpResult* aResult) final;
  HRESULT SV_CALL SavePlot(uint32_t aArg1, uint32_t aArg2, uint32_t aArg3,
                           TSvpResult* aResult) final;
  HRESULT SV_CALL BatchSavePlot(uint32_t aArg1, uint8_t aArg2, uint32_t aArg3, uint32_t aArg4,
                                TSvpResult* aResult) final;

protected:
  virtual TSvpResult DoInitialize(const std::u16string& aRegRoot, int32_t aLanguageId,
                                  ISarvel* aSarvel);
  virtual TSvpResult DoFinalize();
  virtual std::u16string DoGetName();
  virtual int64_t DoGetVersion();
  virtual int32_t DoGetApiVersion();
  virtual std::u16string DoGetTitle();
  virtual std::u16string DoGetRegRoot();
  virtual int32_t DoGetLanguageId();
  virtual void DoSetLanguageId(int32_t aLanguageId);
  virtual bool DoGetReserved();
  virtual float DoGetFormScale();
  virtual void DoSetFormScale(float aScale);
  virtual TComPtr<ISarvel> DoGetSarvel();
  virtual TSvpFeatures DoGetFeatures();
  virtual TComPtr<ISvPlotterInfo> DoGetPlotterInfo();

  // The operations a plug-in may implement; the base answers vprNotImplemented.
  virtual TSvpResult DoConfigure(uint32_t aArg1);
  virtual TSvpResult DoAbout(uint32_t aWindow);
  virtual TSvpResult DoLoadConfig(const std::u16string& aKey, const std::u16string& aVersion);
  virtual TSvpResult DoSaveConfig(const std::u16string& aKey);
  // aBackup is handed back to the host when the call returns without an exception.
  virtual TSvpResult DoBackupConfig(std::u16string& aBackup);
  virtual TSvpResult DoRestoreConfig(const std::u16string& aBackup, TConfigurationParts aScope);
  virtual TSvpResult DoEnumExtensions(TSvpExtensionType aType, ISvEnumExtensionsCallback* aEnumCb);
  virtual TSvpResult DoIsMyFile(uint32_t aArg1);
  virtual TSvpResult DoLoadFile(uint32_t aArg1, uint32_t aArg2, IUnknown* aRef1, IUnknown* aRef2,
                                IUnknown* aRef3, IUnknown* aRef4, IUnknown* aRef5,
                                IUnknown* aRef6);
  virtual TSvpResult DoSaveFile(uint32_t aArg1, uint32_t aArg2, uint32_t aArg3, uint32_t aArg4);
  virtual TSvpResult DoSaveResult(uint32_t aArg1, uint32_t aArg2, uint32_t aArg3);
  virtual TSvpResult DoBatchSaveResult(uint32_t aWindow, TSvpSaveTarget aSaveTarget,
                                       const std::u16string& aPath, ISolution* aSolution);
  virtual TSvpResult DoPlot(uint32_t aArg1, uint32_t aArg2);
  virtual TSvpResult DoBatchPlot(uint32_t aArg1, uint32_t aArg2);
  virtual TSvpResult DoSavePlot(uint32_t aArg1, uint32_t aArg2, uint32_t aArg3);
  virtual TSvpResult DoBatchSavePlot(uint32_t aArg1, uint8_t aArg2, uint32_t aArg3,
                                     uint32_t aArg4);

  std::u16string theRegRoot;
  int32_t theLanguageId = 0;
  int64_t theVersion = 0;
  TComPtr<ISarvel> theSarvel;
  std::u16string theName;
  std::u16string theTitle;
  TSvpFeatures theFeatures = 0;

private:
  bool theReserved;
  uint32_t theRefCount = 0;
};

// What the exported entry does with a new plug-in object (whose count is still 0): hands
// its ISvPlugin to the host through *aPlugin and initialises it through that interface.
// Answers S_OK, or the failing HRESULT (E_FAIL when Initialize answers other than vprOK)
// with "Failed to initialize the plugin!" on standard error; *aPlugin keeps its reference
// either way. A null aPlugin answers E_POINTER and frees aObject.
HRESULT SvpStartPlugin(TSvpPlugin* aObject, ISvPlugin** aPlugin, const char16_t* aRegRoot,
                       int32_t aLanguageId, ISarvel* aSarvel) noexcept;

// major shl 48 + minor shl 32 + release shl 16 + build.
int64_t PackVersion(uint16_t aMajor, uint16_t aMinor, uint16_t aRelease, uint16_t aBuild);
