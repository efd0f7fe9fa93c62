/*
 * Runs one job against a plug-in library: loads it, finds its entry function, starts the plug-in
 * with a new host object, passes it to the job, finalizes and releases it, and then checks that
 * nothing of the host is still referenced. The answer is true only when the job, Finalize and that
 * check all succeed. Failures noticed here are printed to stderr.
 */
#include "hostsim/PluginSession.h"

#include <dlfcn.h>

#include <cstdio>

#include "hostsim/HostAbi.h"

namespace hostsim {

namespace {

// The library, loaded for the length of a session.
class TLibrary {
public:
  explicit TLibrary(const std::string& aPath) : theHandle(::dlopen(aPath.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~TLibrary() {
    if (theHandle != nullptr) ::dlclose(theHandle);
  }
  TLibrary(const TLibrary&) = delete;
  TLibrary& operator=(const TLibrary&) = delete;
  bool Loaded() const { return theHandle != nullptr; }
  void* Symbol(const char* aName) const { return ::dlsym(theHandle, aName); }

private:
  void* theHandle;
};

bool Finalize(TRawInterface aPlugin) {
  // Starts as something other than vprOK, so a call that succeeds without writing a result counts
  // as a failure.
  uint8_t result = 0;
  const HRESULT finalized = aPlugin.Call(psFinalize, &result);
  if (Failed(finalized) || result != vprOK) {
    std::fprintf(stderr, "sarvel-sim: Finalize answered %s, %s\n", HexResult(finalized).c_str(),
                 ResultName(result));
    return false;
  }
  return true;
}

// After the plug-in is gone only the host object itself may be alive, held once by us.
bool HostObjectsReleased(const THost& aHost, const TFakeRef& aSarvel) {
  bool ok = true;
  if (aSarvel.RefCount() != 1) {
    std::fprintf(stderr, "sarvel-sim: the plug-in still holds the host object\n");
    ok = false;
  }
  // The host object itself is one of the live ones: with 3 alive, 2 are reported as left.
  if (aHost.LiveObjects() != 1) {
    std::fprintf(stderr, "sarvel-sim: %d host objects were left referenced\n", aHost.LiveObjects() - 1);
    ok = false;
  }
  for (const std::string& what : aHost.Unexpected()) {
    std::fprintf(stderr, "sarvel-sim: %s\n", what.c_str());
    ok = false;
  }
  return ok;
}

}  // namespace

std::string HexResult(HRESULT aResult) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(aResult));
  return text;
}

bool RunPluginSession(THost& aHost, const std::string& aLibrary, int32_t aLanguageId,
                      const std::function<bool(TRawInterface aPlugin)>& aJob) {
  // Declared first and so unloaded last: the plug-in's code must still be mapped when its
  // reference is released.
  TLibrary library(aLibrary);
  if (!library.Loaded()) {
    std::fprintf(stderr, "sarvel-sim: cannot load %s: %s\n", aLibrary.c_str(), ::dlerror());
    return false;
  }
  auto entry = reinterpret_cast<TInitializeEntry>(library.Symbol(kEntryName));
  if (entry == nullptr) {
    std::fprintf(stderr, "sarvel-sim: %s does not export %s\n", aLibrary.c_str(), kEntryName);
    return false;
  }
  TFakeRef sarvel = aHost.NewSarvel();
  TRawRef plugin;
  const HRESULT hr = entry(plugin.Out(), kRegRoot, aLanguageId, sarvel.Get());
  if (Failed(hr)) {
    std::fprintf(stderr, "sarvel-sim: %s failed with %s\n", kEntryName, HexResult(hr).c_str());
    return false;
  }
  std::printf("%-20s %s\n", "Library:", aLibrary.c_str());
  bool ok = aJob(plugin.Raw());
  // Finalize stands before ok so that it runs even when the job failed.
  ok = Finalize(plugin.Raw()) && ok;
  // Has to precede the check, since the plug-in may keep the host object until it is gone itself.
  plugin.Reset();
  return HostObjectsReleased(aHost, sarvel) && ok;
}

}  // namespace hostsim
