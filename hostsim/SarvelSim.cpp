// sarvel-sim: loads a plug-in library the way the host does and drives it through its
// binary interface only.
//
//   sarvel-sim info PATH-TO-LIBRARY   name, title, version, API version, features, the
//                                     plotter description and the extension list
//   sarvel-sim export SOLUTION.json OUT.xlsx ...   the result export (ExportCommand.h)
//   sarvel-sim --help                 the commands and the JSON form of a solution

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "hostsim/ExportCommand.h"
#include "hostsim/FakeHost.h"
#include "hostsim/HostAbi.h"
#include "hostsim/PluginSession.h"
#include "hostsim/RawInterface.h"
#include "hostsim/SolutionJson.h"
#include "platform/rtl/SysUtils.h"

namespace {

using namespace hostsim;

constexpr const char* kInfoUsage =
    "sarvel-sim info PATH-TO-LIBRARY\n"
    "    loads the library and shows what the host sees of the plug-in";
constexpr const char* kAboutUsage =
    "sarvel-sim about PATH-TO-LIBRARY [--language ID]\n"
    "    shows the plug-in's About box in that language (the host's, 1033, by default),\n"
    "    which prints its line to standard error";

// Exit status 2 marks a wrong command line, apart from the 1 that info and about give for a failed
// session.
int Usage() {
  std::fprintf(stderr, "usage: %s\n       %s\n       %s\n       sarvel-sim --help\n", kInfoUsage, kAboutUsage,
               ExportUsage);
  return 2;
}

// Goes to standard output with status 0, since help that was asked for is not an error.
int Help() {
  std::printf("usage: %s\n       %s\n       %s\n\n%s", kInfoUsage, kAboutUsage, ExportUsage, SolutionFormatHelp);
  return 0;
}

std::string Utf8(const std::u16string& aText) { return StringToUtf8(aText); }

std::string VersionText(int64_t aVersion) {
  // Shifted as unsigned, so a negative version brings in zeros and its first part stays within 0
  // to 65535.
  const auto v = static_cast<uint64_t>(aVersion);
  return std::to_string(v >> 48) + "." + std::to_string((v >> 32) & 0xFFFF) + "." +
         std::to_string((v >> 16) & 0xFFFF) + "." + std::to_string(v & 0xFFFF) + " (" +
         std::to_string(aVersion) + ")";
}

// 0x0801 has bits 0 and 11 set and gives "feImport, feAbout (0x0801)"; 0 gives "none (0x0000)". A
// set bit without a name is still listed by its number.
std::string FeaturesText(uint16_t aFeatures) {
  std::string text;
  for (int bit = 0; bit < 16; ++bit) {
    if ((aFeatures & (1u << bit)) == 0) continue;
    if (!text.empty()) text += ", ";
    const char* name = FeatureName(bit);
    text += name != nullptr ? name : "bit " + std::to_string(bit);
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%04X", aFeatures);
  return (text.empty() ? std::string("none") : text) + " (" + hex + ")";
}

// Each step prints its line or the failing HRESULT; answers whether the plug-in behaved.
class TInfo {
public:
  explicit TInfo(TRawInterface aPlugin) : thePlugin(aPlugin) {}

  // A failing step does not end the run: it clears theOk and the next step goes on, so one run
  // shows as much of the plug-in as can be read.
  bool Run() {
    Text("Name", psGetName);
    Text("Title", psGetTitle);
    int64_t version = 0;
    if (Value("Version", psGetVersion, &version)) Line("Version", VersionText(version));
    int32_t api = 0;
    if (Value("API version", psGetApiVersion, &api)) Line("API version", std::to_string(api));
    uint16_t features = 0;
    if (Value("Features", psGetFeatures, &features)) Line("Features", FeaturesText(features));
    PlotterInfo();
    Extensions();
    return theOk;
  }

private:
  void Line(const char* aLabel, const std::string& aValue) {
    std::printf("%-20s %s\n", (std::string(aLabel) + ":").c_str(), aValue.c_str());
  }
  void Failure(const char* aWhat, HRESULT aResult) {
    std::printf("%-20s failed with %s\n", (std::string(aWhat) + ":").c_str(),
                HexResult(aResult).c_str());
    theOk = false;
  }
  // T must be exactly the type the slot's getter writes, because Call builds the function's
  // signature from the argument. *aValue is meant to be used only when this answers true.
  template <class T>
  bool Value(const char* aLabel, int aSlot, T* aValue) {
    const HRESULT hr = thePlugin.Call(aSlot, aValue);
    if (Failed(hr)) Failure(aLabel, hr);
    return Succeeded(hr);
  }
  void Text(const char* aLabel, int aSlot) {
    HRESULT hr = S_OK;
    const std::u16string text = thePlugin.Text(aSlot, &hr);
    if (Failed(hr))
      Failure(aLabel, hr);
    else
      Line(aLabel, Utf8(text));
  }

  void PlotterInfo() {
    // The TRawRef releases the description on each way out of this method, the early returns
    // included.
    TRawRef info;
    const HRESULT hr = thePlugin.Call(psGetPlotterInfo, info.Out());
    if (Failed(hr)) return Failure("Plotter description", hr);
    // A success with no object is a valid answer and leaves theOk as it is.
    if (info.Get() == nullptr) return Line("Plotter description", "none");
    std::printf("Plotter description:\n");
    for (int field = 0; field < kPlotterFieldCount; ++field) PlotterField(info.Raw(), field);
  }

  // The field's type picks the width of the variable handed to the getter. The getter writes
  // through a bare pointer, so a variable narrower than what it writes would be overrun.
  void PlotterField(TRawInterface aInfo, int aField) {
    const TPlotterField& f = kPlotterFields[aField];
    const int slot = PlotterGetterSlot(aField);
    std::string value;
    HRESULT hr = S_OK;
    switch (f.Type) {
      case TFieldType::Byte: {
        uint8_t v = 0;
        hr = aInfo.Call(slot, &v);
        value = std::to_string(v);
        break;
      }
      case TFieldType::Boolean: {
        uint8_t v = 0;  // read as its byte: a Boolean of the interface is one byte
        hr = aInfo.Call(slot, &v);
        value = v != 0 ? "True" : "False";
        break;
      }
      case TFieldType::Int32: {
        int32_t v = 0;
        hr = aInfo.Call(slot, &v);
        value = std::to_string(v);
        break;
      }
      case TFieldType::UInt32: {
        uint32_t v = 0;
        hr = aInfo.Call(slot, &v);
        value = std::to_string(v);
        break;
      }
    }
    // The value was turned into text before the result was known; on failure that text is dropped
    // unprinted.
    if (Failed(hr)) return Failure(f.Name, hr);
    std::printf("  %-22s %s\n", f.Name, value.c_str());
  }

  void Extensions() {
    std::printf("Extensions:\n");
    // A host of its own, apart from the session's, gathers the extensions; that is why its list of
    // unexpected calls is checked at the end of this method.
    THost host;
    int listed = 0;
    for (uint8_t type : {etImport, etExport, etExportResults}) {
      TFakeRef callback = host.NewEnumExtensionsCallback();
      uint8_t result = 0;
      // The host's list grows over the three calls, so this mark separates the current call's
      // entries: if the first type added two, listing for the second starts at index 2.
      const size_t before = host.Extensions().size();
      const HRESULT hr = thePlugin.Call(psEnumExtensions, type, callback.Get(), &result);
      if (Failed(hr)) {
        Failure(ExtensionTypeName(type), hr);
        continue;
      }
      for (size_t i = before; i < host.Extensions().size(); ++i, ++listed) {
        const TExtension& e = host.Extensions()[i];
        // Shows the type stored with the entry, not the type asked for, so a plug-in that mixes
        // them up can be noticed.
        std::printf("  %-16s %-8s %s\n", ExtensionTypeName(e.Type), Utf8(e.Extension).c_str(),
                    Utf8(e.Title).c_str());
      }
      // vprNotImplemented is an ordinary answer for a type the plug-in does not offer. Other
      // results are shown for information and do not clear theOk.
      if (result != vprOK && result != vprNotImplemented) {
        std::printf("  %-16s %s\n", ExtensionTypeName(type), ResultName(result));
      }
      // The one reference expected is the one held by callback itself. Another count means that
      // the plug-in kept a reference or released one too many.
      if (callback.RefCount() != 1) {
        std::printf("  the callback of %s was left with %u references\n", ExtensionTypeName(type),
                    callback.RefCount());
        theOk = false;
      }
    }
    if (listed == 0) std::printf("  none\n");
    theOk = theOk && host.Unexpected().empty();
  }

  TRawInterface thePlugin;
  bool theOk = true;
};

// The session's success becomes the exit status: 0 when the session and TInfo both succeeded,
// otherwise 1.
int Info(const char* aPath) {
  THost host;
  return RunPluginSession(host, aPath, kHostLanguageId, [](TRawInterface aPlugin) { return TInfo(aPlugin).Run(); })
             ? 0
             : 1;
}

// The result is told when it is not OK.
int About(int aArgc, char** aArgv) {
  int32_t languageId = kHostLanguageId;
  // aArgv starts at the library path, so three arguments are the path, the option and its value.
  if (aArgc == 3 && std::strcmp(aArgv[1], "--language") == 0) {
    char* end = nullptr;
    const long id = std::strtol(aArgv[2], &end, 10);
    // An empty value also leaves end at a terminating zero, hence its own test. The range test
    // comes before the cast, which would otherwise cut a wider long down to some other language.
    if (*aArgv[2] == '\0' || *end != '\0' || id < INT32_MIN || id > INT32_MAX) return Usage();
    languageId = static_cast<int32_t>(id);
  } else if (aArgc != 1) {
    return Usage();
  }
  THost host;
  return RunPluginSession(host, aArgv[0], languageId,
                          [](TRawInterface aPlugin) {
                            uint8_t result = 0;
                            // The argument is spelled uint32_t{0} because its type becomes part of
                            // the signature the slot is called with.
                            const HRESULT hr = aPlugin.Call(psAbout, uint32_t{0}, &result);
                            // Stricter than Failed: a success code other than S_OK counts as a
                            // failure here too.
                            if (hr != S_OK || result != vprOK)
                              std::fprintf(stderr, "About: %s %s\n", HexResult(hr).c_str(), ResultName(result));
                            return hr == S_OK && result == vprOK;
                          })
             ? 0
             : 1;
}

}  // namespace

// info and --help need an exact argument count, while about and export receive what follows the
// command word and check it themselves. No match ends in Usage.
int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "info") == 0) return Info(argv[2]);
  if (argc >= 3 && std::strcmp(argv[1], "about") == 0) return About(argc - 2, argv + 2);
  if (argc >= 2 && std::strcmp(argv[1], "export") == 0) return RunExport(argc - 2, argv + 2);
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) return Help();
  return Usage();
}
