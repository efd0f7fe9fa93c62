// The plotter description: its stream form against an independent writer, every file
// version's layout, and its slots as the host calls them.

#include "plugin/SvPlotterInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "hostsim/HostAbi.h"
#include "hostsim/RawInterface.h"
#include "lib/hx/HxTypedStream.h"
#include "platform/ole/ComObj.h"
#include "tests/support/TestSupport.h"

namespace {

using nlohmann::json;

std::string FixturePath(const std::string& aName) {
  return RK_SOURCE_DIR "/tests/oracle/fixtures/" + aName;
}

TComPtr<ISvPlotterInfo> NewInfo() { return TComPtr<ISvPlotterInfo>(new TSvPlotterInfo()); }

std::vector<uint8_t> Saved(ISvPlotterInfo* aInfo) {
  TMemoryStream stream;
  TSvPlotterInfo::SaveToStream(stream, aInfo);
  return stream.Bytes();
}

// Every field by name, as the fixtures name them.
std::map<std::string, json> Fields(const TSvPlotterValues& v) {
  return {
      {"PlotterType", static_cast<int>(v.PlotterType)}, {"MaterialKinds", v.MaterialKinds},
      {"AxisX", static_cast<int>(v.AxisX)},             {"AxisY", static_cast<int>(v.AxisY)},
      {"SizeX", v.SizeX},                               {"SizeY", v.SizeY},
      {"CanCrossCuts", v.CanCrossCuts},                 {"FullCutsOnly", v.FullCutsOnly},
      {"CanCutAnyShapes", v.CanCutAnyShapes},           {"StripCuts", static_cast<int>(v.StripCuts)},
      {"MaxStripeWidth", v.MaxStripeWidth},             {"CutsDepthOn", v.CutsDepthOn},
      {"CutsDepth", v.CutsDepth},                       {"CutsDepthIncMargins", v.CutsDepthIncMargins},
      {"TwoDimensionMoves", v.TwoDimensionMoves},       {"PrefferedDirection", static_cast<int>(v.PrefferedDirection)},
      {"MarginWest", v.MarginWest},                     {"MarginNorth", v.MarginNorth},
      {"MarginEast", v.MarginEast},                     {"MarginSouth", v.MarginSouth},
      {"BridgeMoveDirection", static_cast<int>(v.BridgeMoveDirection)},
      {"BridgeSize", v.BridgeSize},                     {"HeadSize", v.HeadSize},
      {"HeadKnifeSpace", v.HeadKnifeSpace},             {"DefaultRotation", v.DefaultRotation},
      {"DefaultMirror", v.DefaultMirror},
  };
}

const TSvPlotterValues& ValuesOf(const TComPtr<ISvPlotterInfo>& aInfo) {
  return static_cast<TSvPlotterInfo*>(aInfo.Get())->Values();
}

TEST(SvPlotterInfo, DefaultAndOneDimensionalDescriptionsWriteTheIndependentBytes) {
  auto info = NewInfo();
  EXPECT_EQ(Saved(info.Get()), rktest::ReadBytes(FixturePath("plotter_default.bin")));
  uint8_t kinds = 0;
  EXPECT_EQ(info->GetMaterialKinds(&kinds), S_OK);
  EXPECT_EQ(kinds, SetOf(TMaterialKind::mk1D) | SetOf(TMaterialKind::mk2D));
  ASSERT_EQ(info->SetMaterialKinds(SetOf(TMaterialKind::mk1D)), S_OK);
  EXPECT_EQ(Saved(info.Get()), rktest::ReadBytes(FixturePath("plotter_plugin.bin")));
}

TEST(SvPlotterInfo, EveryFileVersionReadsItsOwnLayoutExactly) {
  std::ifstream in(FixturePath("plotter_versions.json"));
  const json table = json::parse(in);
  ASSERT_FALSE(table.empty());
  for (const json& row : table) {
    const int32_t version = row["version"];
    SCOPED_TRACE("version " + std::to_string(version) + " " + row["hex"].get<std::string>());
    const auto bytes = rktest::FromHex(row["hex"]);
    TReadOnlyMemoryStream stream(bytes.data(), bytes.size());
    auto info = NewInfo();
    TSvPlotterInfo::LoadFromStream(version, stream, info.Get());
    EXPECT_EQ(stream.GetPosition(), static_cast<int64_t>(bytes.size())) << "consumed exactly";
    const auto fields = Fields(ValuesOf(info));
    for (const auto& [name, expected] : row["fields"].items()) EXPECT_EQ(fields.at(name), expected) << name;
  }
}

TEST(SvPlotterInfo, TheCurrentLayoutRoundTripsAllButTheShapeFlag) {
  auto source = NewInfo();
  int field = 0;
  // Distinct values, with enumeration bytes beyond their members: they stay as they are.
#define SV_SET(Name, Type) source->Set##Name(static_cast<Type>(200 + field++));
  SV_PLOTTER_INFO_FIELDS(SV_SET)
#undef SV_SET
  source->SetCanCrossCuts(true);
  source->SetCanCutAnyShapes(false);
  const auto bytes = Saved(source.Get());
  ASSERT_EQ(bytes.size(), 79u);
  for (int32_t version : {58, 59, 1000}) {
    TReadOnlyMemoryStream stream(bytes.data(), bytes.size());
    auto target = NewInfo();
    TSvPlotterInfo::LoadFromStream(version, stream, target.Get());
    auto expected = Fields(ValuesOf(source));
    expected["CanCutAnyShapes"] = true;  // not stored: the target keeps its own
    EXPECT_EQ(Fields(ValuesOf(target)), expected) << version;
  }
}

TEST(SvPlotterInfo, AShortStreamFailsAndKeepsWhatWasSet) {
  auto bytes = rktest::ReadBytes(FixturePath("plotter_plugin.bin"));
  bytes.resize(9);  // plot type, kinds, axis X
  TReadOnlyMemoryStream stream(bytes.data(), bytes.size());
  auto info = NewInfo();
  info->SetAxisY(TSvAxisDirection::adNorth);
  try {
    TSvPlotterInfo::LoadFromStream(58, stream, info.Get());
    ADD_FAILURE() << "no error";
  } catch (const EHxTypedStream& e) {
    EXPECT_EQ(e.Message(), u"Error reading file!");
  }
  EXPECT_EQ(ValuesOf(info).MaterialKinds, SetOf(TMaterialKind::mk1D));
  EXPECT_EQ(ValuesOf(info).AxisX, TSvAxisDirection::adEast);
  EXPECT_EQ(ValuesOf(info).AxisY, TSvAxisDirection::adNorth);
}

TEST(SvPlotterInfo, ATruncatedSaveIsAnError) {
  // A memory stream that takes 40 bytes, as a full disk.
  class TFull : public TMemoryStream {
  public:
    int64_t Write(const void* aBuffer, int64_t aCount) override {
      const int64_t n = TMemoryStream::Write(aBuffer, std::min<int64_t>(aCount, 40 - GetSize()));
      return n;
    }
  } stream;
  auto info = NewInfo();
  EXPECT_THROW(TSvPlotterInfo::SaveToStream(stream, info.Get()), EHxTypedStream);
}

TEST(SvPlotterInfo, NullDescriptionsAreRefused) {
  auto info = NewInfo();
  info->SetSizeX(77);
  EXPECT_EQ(info->Assign(nullptr), E_POINTER);
  EXPECT_EQ(ValuesOf(info).SizeX, 77u);
  ISvPlotterInfo* copy = reinterpret_cast<ISvPlotterInfo*>(1);
  EXPECT_EQ(TSvPlotterInfo::Copy(nullptr, &copy), E_POINTER);
  EXPECT_EQ(copy, reinterpret_cast<ISvPlotterInfo*>(1));
  TMemoryStream stream;
  EXPECT_THROW(TSvPlotterInfo::SaveToStream(stream, nullptr), EOleSysError);
  EXPECT_THROW(TSvPlotterInfo::LoadFromStream(58, stream, nullptr), EOleSysError);
  EXPECT_EQ(info->GetSizeX(nullptr), E_POINTER);
}

TEST(SvPlotterInfo, CopyTakesEveryValue) {
  auto source = NewInfo();
  source->SetHeadSize(4242);
  source->SetPlotterType(TSvPlotterType::ptCNC);
  source->SetCanCutAnyShapes(false);
  ISvPlotterInfo* raw = nullptr;
  ASSERT_EQ(TSvPlotterInfo::Copy(source.Get(), &raw), S_OK);
  auto copy = TComPtr<ISvPlotterInfo>::Attach(raw);
  EXPECT_EQ(Fields(ValuesOf(copy)), Fields(ValuesOf(source)));
}

// Through the host's view: slot 3 + 2k gets field k, 4 + 2k sets it, Assign sits at 55.
TEST(SvPlotterInfo, SlotsSetThenGetEveryFieldWithDistinctValues) {
  using namespace hostsim;
  auto info = NewInfo();
  const TRawInterface raw(info.Get());
  auto valueOf = [](int aField) { return static_cast<uint32_t>(100 + aField); };
  for (int k = 0; k < kPlotterFieldCount; ++k) {
    SCOPED_TRACE(kPlotterFields[k].Name);
    const uint32_t value = kPlotterFields[k].Type == TFieldType::Boolean ? (k % 2) : valueOf(k);
    HRESULT set = S_OK;
    switch (kPlotterFields[k].Type) {
      case TFieldType::Byte: set = raw.Call(PlotterSetterSlot(k), static_cast<uint8_t>(value)); break;
      case TFieldType::Boolean: set = raw.Call(PlotterSetterSlot(k), value != 0); break;
      case TFieldType::Int32: set = raw.Call(PlotterSetterSlot(k), static_cast<int32_t>(value)); break;
      case TFieldType::UInt32: set = raw.Call(PlotterSetterSlot(k), value); break;
    }
    EXPECT_EQ(set, S_OK);
  }
  const auto fields = Fields(ValuesOf(info));
  for (int k = 0; k < kPlotterFieldCount; ++k) {
    SCOPED_TRACE(kPlotterFields[k].Name);
    const bool boolean = kPlotterFields[k].Type == TFieldType::Boolean;
    const uint32_t expected = boolean ? (k % 2) : valueOf(k);
    uint32_t got = 0;  // every getter writes at most four bytes
    EXPECT_EQ(raw.Call(PlotterGetterSlot(k), &got), S_OK);
    const uint32_t width = kPlotterFields[k].Type == TFieldType::Byte || boolean ? 0xFF : 0xFFFFFFFF;
    EXPECT_EQ(got & width, expected);
    if (boolean)
      EXPECT_EQ(fields.at(kPlotterFields[k].Name), json(expected != 0));
    else
      EXPECT_EQ(fields.at(kPlotterFields[k].Name), json(expected));
  }
  auto target = NewInfo();
  EXPECT_EQ(TRawInterface(target.Get()).Call(kPlotterAssign, info.Get()), S_OK);
  EXPECT_EQ(Fields(ValuesOf(target)), fields);
  EXPECT_EQ(TRawInterface(target.Get()).Call(kPlotterAssign, static_cast<void*>(nullptr)), E_POINTER);
}

TEST(SvPlotterInfo, AnswersItsOwnIdentifierAndIUnknown) {
  auto info = NewInfo();
  void* object = nullptr;
  EXPECT_EQ(info->QueryInterface(IID_ISvPlotterInfo, &object), S_OK);
  EXPECT_EQ(object, info.Get());
  info->Release();
  EXPECT_EQ(info->QueryInterface(IID_IUnknown, &object), S_OK);
  info->Release();
  EXPECT_EQ(info->QueryInterface(hostsim::kIidSolution, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}

}  // namespace
