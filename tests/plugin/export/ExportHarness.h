#pragma once
// Runs the result export over the fake host and checks what it wrote with the workbook oracle.

#include <string>
#include <vector>

#include "hostsim/FakeHost.h"
#include "lib/qdw/QdwMain.h"
#include "plugin/host/ICommon.h"
#include "plugin/host/ISvPluginCommon.h"

namespace rktest {

constexpr TMaterialKinds kOneDimensional = SetOf(TMaterialKind::mk1D);

// The built language file, in English.
class TExportLanguage {
public:
  TExportLanguage();
  TQdwLanguageManager& Manager() { return theManager; }

private:
  TQdwLanguageManager theManager{nullptr};
};

struct TExportOutcome {
  TSvpResult Result = TSvpResult::vprFailed;
  std::string Exported;  // indexes of the sheets flagged, "0 2 3"
};

// Exports the host's solution to aPath; checks that the export left every host object as it
// found it and called no slot it must not.
TExportOutcome ExportSolution(hostsim::THost& aHost, const std::u16string& aPath, TMaterialKinds aKinds,
                              const TQdwLanguageManager& aLanguage);

// The sheets that took part: a kind of at most 7 that aKinds holds.
std::string ExpectedExported(const hostsim::TSolutionData& aSolution, TMaterialKinds aKinds);

// Runs tests/oracle/check_export.py on the workbook; answers its report, empty when it passed.
std::string CheckWorkbook(const hostsim::TSolutionData& aSolution, const std::string& aWorkbook,
                          TMaterialKinds aKinds, const std::string& aExported, bool aLibreOffice = false);

}  // namespace rktest
