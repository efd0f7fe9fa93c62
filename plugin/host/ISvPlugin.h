/*
 * Fixes the table of calls the host makes into the plug-in, and the type of the exported function
 * that hands the plug-in over. Initialize brings the registry root, the language and the host
 * object, and Finalize ends that period. Most operations report twice: the HRESULT tells whether
 * the call itself went through, and TSvpResult tells how the operation ended. The slot numbers
 * follow from declaration order, so methods cannot be reordered or inserted.
 */
#pragma once
// The host's plug-in interface, implemented by the plug-in. Declared without an identifier:
// the host receives it from the exported entry and never asks for it by GUID.

#include <cstdint>

#include "platform/ole/OleAuto.h"
#include "platform/ole/OleTypes.h"
#include "plugin/host/ICommon.h"
#include "plugin/host/ISarvel.h"
#include "plugin/host/ISolution.h"
#include "plugin/host/ISvPlotterInfo.h"
#include "plugin/host/ISvPluginCommon.h"

// GUID_NULL names no interface, so comparing a requested identifier with this constant cannot tell
// this interface from another one declared the same way.
constexpr GUID IID_ISvPlugin = GUID_NULL;

// Safe calls: HRESULT, the declared result through the last argument. The operations the
// plug-in does not implement are declared by the widths of their arguments only.
struct ISvPlugin : IUnknown {
  virtual HRESULT SV_CALL GetApiVersion(int32_t* aResult) = 0;                           // 3
  // Under the COM rules a BSTR returned through a pointer passes to the caller, which frees it, so
  // each call has to give out a string of its own.
  virtual HRESULT SV_CALL GetName(BSTR* aResult) = 0;                                    // 4
  virtual HRESULT SV_CALL GetVersion(int64_t* aResult) = 0;                              // 5
  virtual HRESULT SV_CALL GetTitle(BSTR* aResult) = 0;                                   // 6
  // Unlike the fillers of the other interfaces, this slot has a real signature and must write its
  // bool.
  virtual HRESULT SV_CALL GetReserved(bool* aResult) = 0;                                // 7
  virtual HRESULT SV_CALL GetRegRoot(BSTR* aResult) = 0;                                 // 8
  virtual HRESULT SV_CALL GetLanguageId(int32_t* aResult) = 0;                           // 9
  virtual HRESULT SV_CALL SetLanguageId(int32_t aLanguageId) = 0;                        // 10
  virtual HRESULT SV_CALL GetFormScale(float* aResult) = 0;                              // 11
  virtual HRESULT SV_CALL SetFormScale(float aScale) = 0;                                // 12
  virtual HRESULT SV_CALL GetSarvel(ISarvel** aResult) = 0;                              // 13
  // The result is a 16-bit set built from SetOf(TSvpFeature) values joined with bitwise or.
  virtual HRESULT SV_CALL GetFeatures(TSvpFeatures* aResult) = 0;                        // 14
  virtual HRESULT SV_CALL GetPlotterInfo(ISvPlotterInfo** aResult) = 0;                  // 15
  // aRegRoot stays the caller's string and has to be copied if it is needed later. aSarvel is
  // borrowed for the call, so holding it until Finalize takes a reference of its own.
  virtual HRESULT SV_CALL Initialize(BSTR aRegRoot, int32_t aLanguageId, ISarvel* aSarvel,
                                     TSvpResult* aResult) = 0;                           // 16
  // The counterpart of Initialize, and the place to give back the reference held on the host
  // object.
  virtual HRESULT SV_CALL Finalize(TSvpResult* aResult) = 0;                             // 17
  virtual HRESULT SV_CALL Configure(uint32_t aArg1, TSvpResult* aResult) = 0;            // 18
  virtual HRESULT SV_CALL About(uint32_t aWindow, TSvpResult* aResult) = 0;              // 19
  virtual HRESULT SV_CALL LoadConfig(BSTR aKey, BSTR aVersion, TSvpResult* aResult) = 0;  // 20
  virtual HRESULT SV_CALL SaveConfig(BSTR aKey, TSvpResult* aResult) = 0;                // 21
  virtual HRESULT SV_CALL BackupConfig(BSTR* aBackup, TSvpResult* aResult) = 0;          // 22
  // aScope is a one-byte set with bit n for part n: cpData and cpPaths together are 1 + 4 = 5.
  virtual HRESULT SV_CALL RestoreConfig(BSTR aBackup, TConfigurationParts aScope,
                                        TSvpResult* aResult) = 0;                        // 23
  virtual HRESULT SV_CALL EnumExtensions(TSvpExtensionType aType,
                                         ISvEnumExtensionsCallback* aEnumCb,
                                         TSvpResult* aResult) = 0;                       // 24
  virtual HRESULT SV_CALL IsMyFile(uint32_t aArg1, TSvpResult* aResult) = 0;             // 25
  // The six references are typed only as IUnknown, so a specific interface has to be obtained
  // through QueryInterface before use.
  virtual HRESULT SV_CALL LoadFile(uint32_t aArg1, uint32_t aArg2, IUnknown* aRef1,
                                   IUnknown* aRef2, IUnknown* aRef3, IUnknown* aRef4,
                                   IUnknown* aRef5, IUnknown* aRef6,
                                   TSvpResult* aResult) = 0;                             // 26
  virtual HRESULT SV_CALL SaveFile(uint32_t aArg1, uint32_t aArg2, uint32_t aArg3,
                                   uint32_t aArg4, TSvpResult* aResult) = 0;             // 27
  virtual HRESULT SV_CALL SaveResult(uint32_t aArg1, uint32_t aArg2, uint32_t aArg3,
                                     TSvpResult* aResult) = 0;                           // 28
  // aPath and aSolution are borrowed for the call; the solution is the root from which sheets,
  // parts and wastes are read.
  virtual HRESULT SV_CALL BatchSaveResult(uint32_t aWindow, TSvpSaveTarget aSaveTarget,
                                          BSTR aPath, ISolution* aSolution,
                                          TSvpResult* aResult) = 0;                      // 29
  virtual HRESULT SV_CALL Plot(uint32_t aArg1, uint32_t aArg2, TSvpResult* aResult) = 0;       // 30
  virtual HRESULT SV_CALL BatchPlot(uint32_t aArg1, uint32_t aArg2, TSvpResult* aResult) = 0;  // 31
  virtual HRESULT SV_CALL SavePlot(uint32_t aArg1, uint32_t aArg2, uint32_t aArg3,
                                   TSvpResult* aResult) = 0;                             // 32
  // aArg2 is one byte wide, unlike its neighbours, so only its low eight bits carry a value.
  virtual HRESULT SV_CALL BatchSavePlot(uint32_t aArg1, uint8_t aArg2, uint32_t aArg3,
                                        uint32_t aArg4, TSvpResult* aResult) = 0;        // 33
};

constexpr int32_t SvpApiVersion = 24;

// The one function the library exports. regRoot is a NUL-terminated text the host keeps.
using TSvpInitializeV2 = HRESULT(SV_CALL*)(ISvPlugin** aPlugin, const char16_t* aRegRoot,
                                           int32_t aLanguageId, ISarvel* aSarvel);
