/*
 * Runs a solution through the export on the fake host, then has a Python checker compare the
 * workbook with the same solution. ExportSolution returns the sheets the host saw flagged,
 * ExpectedExported works out the same list from the data, and CheckWorkbook passes such a list on
 * with the solution as JSON. Both lists are space-separated indexes in ascending order, so they
 * compare as plain strings.
 */
#include "tests/plugin/export/ExportHarness.h"

#include <gtest/gtest.h>

#include "plugin/PluginUnits.h"
#include "plugin/SvRkExport.h"
#include "platform/rtl/SysUtils.h"
#include "tests/plugin/export/SolutionText.h"
#include "tests/support/TestSupport.h"

namespace rktest {

TExportLanguage::TExportLanguage() {
  StartPluginUnits();
  theManager.SetLanguageFile(Utf8ToString(RK_BINARY_DIR "/RendalKoviant.mld"));
  theManager.SetCurrentLanguage(theManager.Translations().Languages().LanguageById(1033));
}

TExportOutcome ExportSolution(hostsim::THost& aHost, const std::u16string& aPath, TMaterialKinds aKinds,
                              const TQdwLanguageManager& aLanguage) {
  // Counted before NewSolution, so that the count must return to this value once the harness drops
  // its own reference.
  const int before = aHost.LiveObjects();
  hostsim::TFakeRef solution = aHost.NewSolution();
  TExportOutcome outcome;
  outcome.Result = SaveResultWorkbook(0, aPath, static_cast<ISolution*>(solution.Get()), aKinds, aLanguage);
  // One reference is the harness's own; a higher count means the export kept the solution.
  EXPECT_EQ(solution.RefCount(), 1u);
  solution.Reset();
  EXPECT_EQ(aHost.LiveObjects(), before);
  EXPECT_TRUE(aHost.Unexpected().empty()) << aHost.Unexpected().front();
  for (size_t i = 0; i < aHost.Solution().Sheets.size(); ++i) {
    // A sheet whose flag was never written and one flagged false are both left out.
    if (aHost.Exported(i).value_or(false)) outcome.Exported += (outcome.Exported.empty() ? "" : " ") + std::to_string(i);
  }
  return outcome;
}

std::string ExpectedExported(const hostsim::TSolutionData& aSolution, TMaterialKinds aKinds) {
  std::string text;
  for (size_t i = 0; i < aSolution.Sheets.size(); ++i) {
    const unsigned kind = aSolution.Materials[aSolution.Sheets[i].Material].Kind;
    // The bound is tested first and keeps the shift within the set's eight bits: with aKinds 0xFF,
    // kinds 0, 8 and 7 give "0 2".
    if (kind <= 7 && (aKinds & (1u << kind)) != 0) text += (text.empty() ? "" : " ") + std::to_string(i);
  }
  return text;
}

std::string CheckWorkbook(const hostsim::TSolutionData& aSolution, const std::string& aWorkbook,
                          TMaterialKinds aKinds, const std::string& aExported, bool aLibreOffice) {
  const std::string solutionFile = aWorkbook + ".json";
  const std::string exportedFile = aWorkbook + ".exported";
  WriteText(solutionFile, SolutionToJson(aSolution));
  WriteText(exportedFile, aExported);
  std::string kinds;
  for (unsigned kind = 0; kind < 8; ++kind) {
    if ((aKinds & (1u << kind)) != 0) kinds += (kinds.empty() ? "" : ",") + std::to_string(kind);
  }
  std::string command = "/usr/bin/python3 " RK_SOURCE_DIR "/tests/oracle/check_export.py '" + solutionFile +
                        "' '" + aWorkbook + "' --mld " RK_BINARY_DIR "/RendalKoviant.mld --language 1033 --kinds '" +
                        kinds + "' --exported '@" + exportedFile + "'" + (aLibreOffice ? " --libreoffice" : "") + " 2>&1";
  std::string report;
  const int status = RunCommand(command, &report);
  return status == 0 ? std::string() : report;
}

}  // namespace rktest
