/*
 * Runs the export command: it reads the arguments, loads the solution, wraps it in a fake host and
 * lets the plug-in save it during a plug-in session. Within the session the offered extensions are
 * printed first, then the batch save is called and its outcome reported. The host is the shared
 * state: its objects feed the plug-in, and what the plug-in reported to it is read back for the
 * printed lines. Usage and input errors go to stderr before a host exists, while results go to
 * stdout.
 */
#include "hostsim/ExportCommand.h"

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hostsim/FakeHost.h"
#include "hostsim/HostAbi.h"
#include "hostsim/PluginSession.h"
#include "hostsim/RawInterface.h"
#include "hostsim/SolutionJson.h"
#include "platform/ole/OleAuto.h"
#include "platform/rtl/SysUtils.h"

namespace hostsim {

const char* const ExportUsage =
    "sarvel-sim export SOLUTION.json OUT.xlsx [--library PATH] [--language ID] [--registry FILE]\n"
    "    exports the cutting solution of SOLUTION.json to OUT.xlsx through the plug-in's\n"
    "    BatchSaveResult; PATH is the plug-in library (default: RendalKoviant.so in the folder\n"
    "    above sarvel-sim's), ID the host's language id (default 1033), FILE the registry store\n"
    "    (RK_REGISTRY_FILE)";

namespace {

// Passed to psBatchSaveResult just before the output path.
constexpr uint8_t stFile = 0;
constexpr uint32_t kHostWindow = 0x00010001;  // the window the host hands over; only compared

// RendalKoviant.so in the build folder, the parent of sarvel-sim's own folder.
std::string DefaultLibraryPath() {
  // For /b/hostsim/sarvel-sim the result is /b/RendalKoviant.so. The error_code form does not
  // throw when the link cannot be read; self is then empty and the bare file name remains.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (self.parent_path().parent_path() / "RendalKoviant.so").string();
}

// An empty Library means that none was given, and ParseArgs then fills in the default. Registry is
// optional instead, so that without the option RunExport leaves the environment as it is.
struct TExportArgs {
  std::string Solution;
  std::string Output;
  std::string Library;
  int32_t LanguageId = kHostLanguageId;
  std::optional<std::string> Registry;
};

std::optional<TExportArgs> ParseArgs(int aArgCount, char** aArgs) {
  TExportArgs args;
  std::vector<std::string> positional;
  for (int i = 0; i < aArgCount; ++i) {
    const std::string arg = aArgs[i];
    // An option in last place has no value, so it falls through to the branch for unknown options
    // and is refused. A value is taken as it stands, even when it starts with two dashes.
    const bool hasValue = i + 1 < aArgCount;
    if (arg == "--library" && hasValue) {
      args.Library = aArgs[++i];
    } else if (arg == "--registry" && hasValue) {
      args.Registry = aArgs[++i];
    } else if (arg == "--language" && hasValue) {
      std::optional<int64_t> id = TryStrToInt64(Utf8ToString(aArgs[++i]));
      // Parsed as 64 bits first so that the range can be tested before narrowing: 2147483648
      // parses but is refused here.
      if (!id || *id < INT32_MIN || *id > INT32_MAX) return std::nullopt;
      args.LanguageId = static_cast<int32_t>(*id);
    } else if (arg.starts_with("--")) {
      return std::nullopt;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return std::nullopt;
  args.Solution = positional[0];
  args.Output = positional[1];
  if (args.Library.empty()) args.Library = DefaultLibraryPath();
  return args;
}

void Line(const char* aLabel, const std::string& aValue) {
  // The colon counts towards the 20 columns, so the values line up for labels of up to 19
  // characters.
  std::printf("%-20s %s\n", (std::string(aLabel) + ":").c_str(), aValue.c_str());
}

// The extensions of kind etExportResults that the plug-in offers.
void PrintExtensions(THost& aHost, TRawInterface aPlugin) {
  TFakeRef callback = aHost.NewEnumExtensionsCallback();
  uint8_t result = 0;
  // The extensions are read from aHost after this call, which is given the host's callback object.
  const HRESULT hr = aPlugin.Call(psEnumExtensions, etExportResults, callback.Get(), &result);
  if (Failed(hr)) return Line("Extensions", "failed with " + HexResult(hr));
  if (aHost.Extensions().empty()) Line("Extensions", "none");
  for (const TExtension& e : aHost.Extensions()) {
    Line("Extension", StringToUtf8(e.Extension) + " " + StringToUtf8(e.Title));
  }
}

std::string ExportedText(const THost& aHost) {
  std::string text;
  for (size_t i = 0; i < aHost.Solution().Sheets.size(); ++i) {
    // Collects zero-based sheet indexes: with sheets 0 and 2 exported the text is "0 2". A sheet
    // without an answer counts as not exported.
    if (aHost.Exported(i).value_or(false)) text += (text.empty() ? "" : " ") + std::to_string(i);
  }
  return text.empty() ? "none" : text;
}

// Answers whether the plug-in saved the result.
bool Export(THost& aHost, TRawInterface aPlugin, const std::string& aOutput) {
  PrintExtensions(aHost, aPlugin);
  TFakeRef solution = aHost.NewSolution();
  TBstr path(Utf8ToString(aOutput));
  uint8_t result = 0;
  const HRESULT hr =
      aPlugin.Call(psBatchSaveResult, kHostWindow, stFile, path.Get(), solution.Get(), &result);
  // Printed before hr is looked at, so sheets exported ahead of a failure are still shown.
  Line("Exported sheets", ExportedText(aHost));
  if (Failed(hr)) {
    Line("BatchSaveResult", "failed with " + HexResult(hr));
    return false;
  }
  Line("Result", ResultName(result));
  // The call can succeed while result says otherwise, so both are needed: a failed hr returned
  // above, and here only vprOK counts as saved.
  return result == vprOK;
}

}  // namespace

// Answers the process exit code: 0 when the session reports success, 1 when it does not, and 2
// when the arguments or the solution file are refused before a session starts.
int RunExport(int aArgCount, char** aArgs) {
  std::optional<TExportArgs> args = ParseArgs(aArgCount, aArgs);
  if (!args) {
    std::fprintf(stderr, "usage: %s\n", ExportUsage);
    return 2;
  }
  TSolutionData solution;
  try {
    solution = LoadSolution(args->Solution);
  } catch (const ESolutionFormat& e) {
    std::fprintf(stderr, "sarvel-sim: %s: %s\n", args->Solution.c_str(), e.what());
    return 2;
  }
  THost host(std::move(solution));
  // Set before the session starts, so that code run in it finds the value; the 1 replaces a value
  // already in the environment.
  if (args->Registry) ::setenv("RK_REGISTRY_FILE", args->Registry->c_str(), 1);
  const bool ok = RunPluginSession(host, args->Library, args->LanguageId,
                                   [&](TRawInterface aPlugin) { return Export(host, aPlugin, args->Output); });
  return ok ? 0 : 1;
}

}  // namespace hostsim
