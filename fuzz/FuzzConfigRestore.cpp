// The configuration's Restore, through the plug-in's boundary: one initialised plug-in for
// the whole run, as the host holds it, and every input handed to RestoreConfig as the
// host's backup text. Byte 0: bit 0 set takes the rest as UTF-16LE code units (lone
// surrogates included), else as UTF-8; the other bits are the configuration parts. The call
// must answer S_OK with a result the plug-in defines, and must not report a crash.

#include <sys/stat.h>

#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "hostsim/FakeHost.h"
#include "hostsim/PluginSession.h"
#include "hostsim/RawInterface.h"
#include "platform/ole/OleAuto.h"
#include "platform/rtl/SysUtils.h"
#include "plugin/PluginMain.h"

namespace {

using namespace hostsim;

struct TSession {
  std::string CrashLog = StringToUtf8(rkfuzz::ScratchFileName("crash.log"));
  THost Host;
  TFakeRef Sarvel;
  TRawRef Plugin;

  TSession() {
    setenv("RK_REGISTRY_FILE", StringToUtf8(rkfuzz::ScratchFileName("registry.reg")).c_str(), 1);
    setenv("RK_CRASH_LOG", CrashLog.c_str(), 1);
    Sarvel = Host.NewSarvel();
    // The entry as the host finds it in the library.
    const auto entry = reinterpret_cast<TInitializeEntry>(&SvpInitializeV2);
    rkfuzz::Check(entry(Plugin.Out(), kRegRoot, kHostLanguageId, Sarvel.Get()) == S_OK, "the plug-in did not start");
  }
  // As the host ends a session: finalised and released before the library's own objects go.
  void End() {
    uint8_t result = 0;
    Plugin.Raw().Call(psFinalize, &result);
    Plugin.Reset();
    Sarvel.Reset();
  }
};

TSession* gSession = nullptr;

TSession& Session() {
  if (!gSession) {
    gSession = new TSession();
    std::atexit([] {
      gSession->End();
      delete gSession;
    });
  }
  return *gSession;
}

std::u16string Text(const uint8_t* aData, size_t aSize, bool aUtf16) {
  if (!aUtf16) return Utf8ToString(std::string_view(reinterpret_cast<const char*>(aData), aSize));
  std::u16string text(aSize / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(aData[2 * i] | (aData[2 * i + 1] << 8));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  TSession& session = Session();
  if (aSize == 0) return 0;
  const TBstr backup(Text(aData + 1, aSize - 1, (aData[0] & 1) != 0));
  uint8_t result = 0xFF;
  const HRESULT hr = session.Plugin.Raw().Call(psRestoreConfig, backup.Get(), static_cast<uint8_t>(aData[0] >> 1), &result);
  rkfuzz::Check(hr == S_OK, "RestoreConfig did not answer S_OK");
  rkfuzz::Check(result == vprOK || result == vprException, "RestoreConfig answered a result it never gives");
  struct stat info {};
  rkfuzz::Check(stat(session.CrashLog.c_str(), &info) != 0, "RestoreConfig reported a crash");
  return 0;
}
