#pragma once
// The result export: a finished cutting solution written as a workbook of three worksheets,
// the stock sheets used, the cut parts and the reusable waste pieces, each aggregated so that
// equal things make one row with a quantity.

#include <cstdint>
#include <string>

#include "plugin/host/ICommon.h"
#include "plugin/host/ISolution.h"
#include "plugin/host/ISvPluginCommon.h"

class TQdwLanguageManager;

// One aggregated cut part.
class TCutInfo {
public:
  // Reads the part's material group, length and description from the host.
  explicit TCutInfo(IFormat* aFormat);

  const std::u16string& MaterialGroup() const { return theMaterialGroup; }
  uint32_t Length() const { return theLength; }
  const std::u16string& Description() const { return theDescription; }
  // "group:length:description", the length in decimal digits. Parts are aggregated on the
  // three fields, not on this text, which two different parts may share.
  const std::u16string& Key() const { return theKey; }
  int32_t Quantity() const { return theQuantity; }
  void SetQuantity(int32_t aQuantity) { theQuantity = aQuantity; }

private:
  std::u16string theMaterialGroup;
  uint32_t theLength;
  std::u16string theDescription;
  std::u16string theKey;
  int32_t theQuantity = 1;
};

// One aggregated waste piece, of the material of its sheet.
class TWasteInfo {
public:
  TWasteInfo(ISolutionWaste* aWaste, IMaterial* aMaterial);

  const std::u16string& MaterialGroup() const { return theMaterialGroup; }
  uint32_t Length() const { return theLength; }
  // "group:length".
  const std::u16string& Key() const { return theKey; }
  int32_t Quantity() const { return theQuantity; }
  void SetQuantity(int32_t aQuantity) { theQuantity = aQuantity; }

private:
  std::u16string theMaterialGroup;
  uint32_t theLength;
  std::u16string theKey;
  int32_t theQuantity = 1;
};

// The body of the plug-in's BatchSaveResult: writes aSolution as the workbook aPath. A solution
// sheet takes part when its material kind is among aKinds (the plotter description's); the
// sheets that took part are flagged as exported once the file is written. A failed save shows
// the error box (captions of aLanguage) and answers vprFailed; a failing host call while the
// solution is read raises, and no file is written.
TSvpResult SaveResultWorkbook(uint32_t aWindow, const std::u16string& aPath, ISolution* aSolution,
                              TMaterialKinds aKinds, const TQdwLanguageManager& aLanguage);
