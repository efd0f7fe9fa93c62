#include "plugin/PluginMain.h"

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

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT SV_CALL SvpInitializeV2(
    ISvPlugin** aPlugin, const char16_t* aRegRoot, int32_t aLanguageId, ISarvel* aSarvel) noexcept {
  if (aPlugin == nullptr) return E_POINTER;
  *aPlugin = nullptr;
  TSvpPlugin* object = nullptr;
  try {
    object = new TProvisionalPlugin();
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  return SvpStartPlugin(object, aPlugin, aRegRoot, aLanguageId, aSarvel);
}
