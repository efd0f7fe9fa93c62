// The entry of a test library built with product version 1.2.3.4: the test plug-in,
// initialised the way the library's own entry does it.

#include "plugin/PluginMain.h"
#include "tests/plugin/TestPlugin.h"

extern "C" __attribute__((visibility("default"))) HRESULT SV_CALL SvpInitializeV2(
    ISvPlugin** aPlugin, const char16_t* aRegRoot, int32_t aLanguageId, ISarvel* aSarvel) noexcept {
  if (aPlugin == nullptr) return E_POINTER;
  try {
    auto* plugin = new rktest::TTestPlugin();
    plugin->AddRef();
    *aPlugin = plugin;
    const TBstr regRoot(aRegRoot != nullptr ? std::u16string_view(aRegRoot) : std::u16string_view());
    TSvpResult result = TSvpResult::vprFailed;
    const HRESULT hr = plugin->Initialize(regRoot.Get(), aLanguageId, aSarvel, &result);
    if (Failed(hr)) return hr;
    return result == TSvpResult::vprOK ? S_OK : E_FAIL;
  } catch (...) {
    return E_FAIL;
  }
}
