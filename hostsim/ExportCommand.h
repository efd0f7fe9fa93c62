#pragma once
// sarvel-sim's export job: a cutting solution read from its JSON form is handed to the
// plug-in's BatchSaveResult, as the host does when the user exports a result.

namespace hostsim {

// Arguments after "export": SOLUTION.json OUT.xlsx [--library PATH] [--language ID]
// [--registry FILE]. Exit status 0 when the plug-in answered vprOK, 2 for bad arguments or a
// bad solution (nothing is written then), 1 for every other failure.
int RunExport(int aArgCount, char** aArgs);

extern const char* const ExportUsage;

}  // namespace hostsim
