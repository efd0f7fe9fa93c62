#pragma once
// The binary interface as the host sees it, declared here again slot by slot (on purpose
// not shared with the plug-in's declarations): a slot or width mistake on one side then
// fails a test instead of being repeated on both. Objects are addressed as raw pointers to
// a vtable pointer; slot N is entry N of the table.

#include <cstdint>
#include <iterator>

#include "platform/ole/OleAuto.h"
#include "platform/ole/OleTypes.h"

namespace hostsim {

// Interface identifiers of the host objects.
constexpr GUID kIidSarvel = MakeGuid("{FF6C1A96-46C2-4E06-A779-43DAA36DFBE1}");
constexpr GUID kIidSolution = MakeGuid("{AF96B222-66C9-4D99-B061-4C086BA10182}");
constexpr GUID kIidSheet = MakeGuid("{3D92A70F-6B18-45C4-A8E1-7C204F6B9D35}");
constexpr GUID kIidMaterial = MakeGuid("{5C81D3A6-7E42-4B19-8F63-2D9B5A14C708}");
constexpr GUID kIidSolutionFormats = MakeGuid("{4F98B50C-4007-40A1-A228-15D778F5EDBD}");
constexpr GUID kIidFormat = MakeGuid("{9B47E250-1F63-4A8D-97C2-6E05B3D81A94}");
constexpr GUID kIidSolutionWastes = MakeGuid("{FF78D6B0-32F7-4999-83D3-C1B7142105F3}");
constexpr GUID kIidSolutionWaste = MakeGuid("{653C0065-1BD3-419F-94F2-CA6DED234CE8}");
constexpr GUID kIidEnumExtensionsCallback = MakeGuid("{B17490F3-F2DA-4179-8D56-39B921D9C73A}");
constexpr GUID kIidPlotterInfo = MakeGuid("{6706EAE7-3E78-4841-AAD0-7B2D3F85551E}");
constexpr GUID kIidUnknown = MakeGuid("{00000000-0000-0000-C000-000000000046}");

// IUnknown, common to every object.
constexpr int kSlotQueryInterface = 0;
constexpr int kSlotAddRef = 1;
constexpr int kSlotRelease = 2;

// Host objects: the slots the plug-in may call.
constexpr int kSolutionGetCount = 3, kSolutionGetItem = 4;
constexpr int kSolutionSheetGetSheet = 3, kSolutionSheetGetFormats = 4,
              kSolutionSheetGetWastes = 5, kSolutionSheetSetExported = 15;
constexpr int kSheetGetId = 3, kSheetGetLength = 7, kSheetGetMaterial = 19;
constexpr int kMaterialGetGroup = 5, kMaterialGetKind = 7, kMaterialGetMinWasteLength = 58;
constexpr int kSolutionFormatsGetCount = 3, kSolutionFormatsGetItem = 4;
constexpr int kSolutionFormatGetFormat = 3;
constexpr int kFormatGetDescription = 19, kFormatGetMaterial = 29, kFormatGetLength = 60;
constexpr int kSolutionWastesGetCount = 3, kSolutionWastesGetItem = 4;
constexpr int kSolutionWasteGetLength = 5;
constexpr int kEnumExtensionsAddExtension = 3;

// ISvPlugin, implemented by the plug-in.
enum TPluginSlot : int {
  psGetApiVersion = 3, psGetName, psGetVersion, psGetTitle, psReserved, psGetRegRoot,
  psGetLanguageId, psSetLanguageId, psGetFormScale, psSetFormScale, psGetSarvel, psGetFeatures,
  psGetPlotterInfo, psInitialize, psFinalize, psConfigure, psAbout, psLoadConfig, psSaveConfig,
  psBackupConfig, psRestoreConfig, psEnumExtensions, psIsMyFile, psLoadFile, psSaveFile,
  psSaveResult, psBatchSaveResult, psPlot, psBatchPlot, psSavePlot, psBatchSavePlot,
  psCount  // the table's width
};

// ISvPlotterInfo: field k has its getter at 3 + 2k, its setter at 4 + 2k; Assign at 55.
enum class TFieldType : uint8_t { Byte, Boolean, Int32, UInt32 };
struct TPlotterField {
  const char* Name;
  TFieldType Type;
};
constexpr TPlotterField kPlotterFields[] = {
    {"PlotterType", TFieldType::Byte},          {"MaterialKinds", TFieldType::Byte},
    {"AxisX", TFieldType::Byte},                {"AxisY", TFieldType::Byte},
    {"SizeX", TFieldType::UInt32},              {"SizeY", TFieldType::UInt32},
    {"CanCrossCuts", TFieldType::Boolean},      {"FullCutsOnly", TFieldType::Boolean},
    {"CanCutAnyShapes", TFieldType::Boolean},   {"StripCuts", TFieldType::Byte},
    {"MaxStripeWidth", TFieldType::Int32},      {"CutsDepthOn", TFieldType::Boolean},
    {"CutsDepth", TFieldType::UInt32},          {"CutsDepthIncMargins", TFieldType::Boolean},
    {"TwoDimensionMoves", TFieldType::Boolean}, {"PrefferedDirection", TFieldType::Byte},
    {"MarginWest", TFieldType::UInt32},         {"MarginNorth", TFieldType::UInt32},
    {"MarginEast", TFieldType::UInt32},         {"MarginSouth", TFieldType::UInt32},
    {"BridgeMoveDirection", TFieldType::Byte},  {"BridgeSize", TFieldType::UInt32},
    {"HeadSize", TFieldType::UInt32},           {"HeadKnifeSpace", TFieldType::UInt32},
    {"DefaultRotation", TFieldType::Int32},     {"DefaultMirror", TFieldType::Byte},
};
constexpr int kPlotterFieldCount = static_cast<int>(std::size(kPlotterFields));
constexpr int PlotterGetterSlot(int aField) { return 3 + 2 * aField; }
constexpr int PlotterSetterSlot(int aField) { return 4 + 2 * aField; }
constexpr int kPlotterAssign = 55;

// Host enumerations, as bytes.
const char* ResultName(uint8_t aResult);         // "vprOK", or the number
const char* ExtensionTypeName(uint8_t aType);    // "etExportResults", or the number
const char* FeatureName(int aBit);               // "feAbout", or nullptr
constexpr uint8_t etImport = 0, etExport = 1, etExportResults = 2;
constexpr uint8_t vprOK = 1, vprNotImplemented = 2, vprException = 3;

// The entry the host looks up in the library.
using TInitializeEntry = HRESULT(SV_CALL*)(void** aPlugin, const char16_t* aRegRoot,
                                           int32_t aLanguageId, void* aSarvel);
constexpr const char* kEntryName = "SvpInitializeV2";

}  // namespace hostsim
