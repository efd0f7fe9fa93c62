/*
 * Fetches texts from plug-in objects and gives printable names to the numbers they return. The
 * lookups stop at the end of their tables, so an unexpected number from a plug-in is still
 * answered.
 */
#include "hostsim/RawInterface.h"

namespace hostsim {

std::u16string TRawInterface::Text(int aSlot, HRESULT* aResult) const {
  // Null from the start, so a getter that fails without storing a text leaves no stray pointer to
  // convert or free.
  BSTR text = nullptr;
  const HRESULT hr = Call(aSlot, &text);
  if (aResult != nullptr) *aResult = hr;
  std::u16string value = BstrToString(text);
  SysFreeString(text);
  return value;
}

const char* ResultName(uint8_t aResult) {
  static const char* const kNames[] = {"vprFailed", "vprOK", "vprNotImplemented", "vprException",
                                       "vprNothing", "vprNotInitialized", "vprMoreData",
                                       "vprCancel", "vprMaybe", "vprNo"};
  return aResult < std::size(kNames) ? kNames[aResult] : "unknown result";
}

const char* ExtensionTypeName(uint8_t aType) {
  static const char* const kNames[] = {"etImport", "etExport", "etExportResults"};
  return aType < std::size(kNames) ? kNames[aType] : "unknown type";
}

const char* FeatureName(int aBit) {
  static const char* const kNames[] = {
      "feImport", "feExport", "feSaveResultToFile", "feBatchSaveResultToFile",
      "feBatchSaveResultToFolder", "fePlot", "feBatchPlot", "feSavePlotToFile",
      "feBatchSavePlotToFile", "feBatchSavePlotToFolder", "feConfigure", "feAbout"};
  // Null rather than a placeholder outside bits 0 to 11, so the caller chooses the wording:
  // FeaturesText shows bit 12 as "bit 12".
  return aBit >= 0 && aBit < static_cast<int>(std::size(kNames)) ? kNames[aBit] : nullptr;
}

}  // namespace hostsim
