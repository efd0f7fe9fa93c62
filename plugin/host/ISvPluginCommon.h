/*
 * Holds the one-byte codes and the feature set that cross the plug-in boundary, and the callback
 * through which the plug-in reports file extensions one at a time.
 */
#pragma once
// The enumerations of the host's plug-in declarations and the extension callback.

#include <cstdint>

#include "platform/ole/OleAuto.h"
#include "platform/ole/OleTypes.h"

// Values count from 0 in this order and travel as numbers, so a new member can only go at the end.
enum class TSvpResult : uint8_t {
  vprFailed,
  vprOK,
  vprNotImplemented,
  vprException,
  vprNothing,
  vprNotInitialized,
  vprMoreData,
  vprCancel,
  vprMaybe,
  vprNo
};

enum class TSvpExtensionType : uint8_t { etImport, etExport, etExportResults };
enum class TSvpSaveTarget : uint8_t { stFile, stFolder };

enum class TSvpFeature : uint8_t {
  feImport,
  feExport,
  feSaveResultToFile,
  feBatchSaveResultToFile,
  feBatchSaveResultToFolder,
  fePlot,
  feBatchPlot,
  feSavePlotToFile,
  feBatchSavePlotToFile,
  feBatchSavePlotToFolder,
  feConfigure,
  feAbout
};
// Set of TSvpFeature, 16 bits: bit n = feature n.
using TSvpFeatures = uint16_t;

// feImport gives 1 and feAbout, member 11, gives 2048. A member numbered 16 or more would be cut
// to 0 by the cast.
constexpr TSvpFeatures SetOf(TSvpFeature aFeature) {
  return static_cast<TSvpFeatures>(1u << static_cast<unsigned>(aFeature));
}

constexpr GUID IID_ISvEnumExtensionsCallback = MakeGuid("{B17490F3-F2DA-4179-8D56-39B921D9C73A}");

struct ISvEnumExtensionsCallback : IUnknown {
  virtual HRESULT SV_CALL AddExtension(TSvpExtensionType aType, BSTR aExtension, BSTR aTitle) = 0;  // 3
};
