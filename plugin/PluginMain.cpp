#include "plugin/PluginMain.h"

#include <cstdio>
#include <exception>

#include "platform/ole/ComObj.h"
#include "plugin/SvPlotterInfo.h"
#include "plugin/SvpPlugin.h"

namespace {

// Stands in for the concrete plug-in until it exists: the base with the plug-in's name,
// title, features and its one-dimensional plotter description.
class TProvisionalPlugin : public TSvpPlugin {
public:
  TProvisionalPlugin()
      : TSvpPlugin(u"RendalKoviant", u"Rendal Koviant", false,
                   SetOf(TSvpFeature::feBatchSaveResultToFile) | SetOf(TSvpFeature::feAbout)) {}

protected:
  TSvpResult DoInitialize(const std::u16string& aRegRoot, int32_t aLanguageId,
                          ISarvel* aSarvel) override {
    thePlotterInfo = TComPtr<ISvPlotterInfo>(new TSvPlotterInfo());
    check(thePlotterInfo->SetMaterialKinds(SetOf(TMaterialKind::mk1D)));
    return TSvpPlugin::DoInitialize(aRegRoot, aLanguageId, aSarvel);
  }
  TSvpResult DoFinalize() override {
    thePlotterInfo.Reset();
    return TSvpPlugin::DoFinalize();
  }
  TComPtr<ISvPlotterInfo> DoGetPlotterInfo() override { return thePlotterInfo; }

private:
  TComPtr<ISvPlotterInfo> thePlotterInfo;
};

void Complain(const char* aText) { std::fprintf(stderr, "RendalKoviant: %s\n", aText); }

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT SV_CALL SvpInitializeV2(
    ISvPlugin** aPlugin, const char16_t* aRegRoot, int32_t aLanguageId, ISarvel* aSarvel) noexcept {
  if (aPlugin == nullptr) return E_POINTER;
  *aPlugin = nullptr;
  try {
    TComPtr<ISvPlugin> plugin(new TProvisionalPlugin());
    // The host receives its reference before the plug-in is initialised and keeps it on failure.
    *aPlugin = TComPtr<ISvPlugin>(plugin).Detach();
    const TBstr regRoot(aRegRoot != nullptr ? std::u16string_view(aRegRoot) : std::u16string_view());
    TSvpResult result = TSvpResult::vprFailed;
    const HRESULT hr = plugin->Initialize(regRoot.Get(), aLanguageId, aSarvel, &result);
    if (Failed(hr)) {
      Complain("Failed to initialize the plugin!");
      return hr;
    }
    if (result != TSvpResult::vprOK) {
      Complain("Failed to initialize the plugin!");
      return E_FAIL;
    }
    return S_OK;
  } catch (const std::exception& e) {
    Complain(e.what());
    return E_FAIL;
  } catch (...) {
    Complain("Failed to initialize the plugin!");
    return E_FAIL;
  }
}
