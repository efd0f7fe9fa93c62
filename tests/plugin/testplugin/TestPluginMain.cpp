// The entry of a test library built with product version 1.2.3.4: the test plug-in,
// started the way the library's own entry starts its plug-in.

#include "plugin/PluginMain.h"
#include "tests/plugin/TestPlugin.h"

extern "C" __attribute__((visibility("default"))) HRESULT SV_CALL SvpInitializeV2(
    ISvPlugin** aPlugin, const char16_t* aRegRoot, int32_t aLanguageId, ISarvel* aSarvel) noexcept {
  if (aPlugin == nullptr) return E_POINTER;
  try {
    return SvpStartPlugin(new rktest::TTestPlugin(), aPlugin, aRegRoot, aLanguageId, aSarvel);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}
