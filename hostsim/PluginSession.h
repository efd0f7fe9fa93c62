#pragma once
// One session of the host with a plug-in library, as sarvel-sim runs it: load the library,
// initialise the plug-in through its exported entry, run a job with it, finalise, release
// and unload, checking on the way that the plug-in left every host object as it found it.

#include <cstdint>
#include <functional>
#include <string>

#include "hostsim/FakeHost.h"
#include "hostsim/RawInterface.h"

namespace hostsim {

constexpr char16_t kRegRoot[] = u"Software\\Sarvel\\Plugins\\RendalKoviant";
constexpr int32_t kHostLanguageId = 1033;  // English (United States)

// "0x8000FFFF".
std::string HexResult(HRESULT aResult);

// Runs aJob with the initialised plug-in of aLibrary, whose host objects come from aHost.
// Every failure of the session (a library that does not load, a failing entry or Finalize, a
// host object left referenced, a call of a slot the plug-in must not use) is told on standard
// error. Answers whether the session and aJob succeeded.
bool RunPluginSession(THost& aHost, const std::string& aLibrary, int32_t aLanguageId,
                      const std::function<bool(TRawInterface aPlugin)>& aJob);

}  // namespace hostsim
