#pragma once
// The plotter description: a reference-counted value object behind ISvPlotterInfo, and the
// class operations that store any ISvPlotterInfo on a stream and read it back by the file
// version of the host file that holds it.

#include <cstdint>

#include "platform/ole/ComPtr.h"
#include "platform/rtl/Classes.h"
#include "plugin/host/ISvPlotterInfo.h"

// The 26 values of a description, with the defaults of a new one.
struct TSvPlotterValues {
  TSvPlotterType PlotterType = TSvPlotterType::ptUnknown;
  TMaterialKinds MaterialKinds = SetOf(TMaterialKind::mk1D) | SetOf(TMaterialKind::mk2D);
  TSvAxisDirection AxisX = TSvAxisDirection::adEast;
  TSvAxisDirection AxisY = TSvAxisDirection::adSouth;
  uint32_t SizeX = 133;
  uint32_t SizeY = 100;
  bool CanCrossCuts = false;
  bool FullCutsOnly = true;
  bool CanCutAnyShapes = true;
  TStripCutting StripCuts = TStripCutting::scNone;
  int32_t MaxStripeWidth = 120000;
  bool CutsDepthOn = false;
  uint32_t CutsDepth = 0;
  bool CutsDepthIncMargins = false;
  bool TwoDimensionMoves = true;
  TSvMoveDirection PrefferedDirection = TSvMoveDirection::mdAny;
  uint32_t MarginWest = 5;
  uint32_t MarginNorth = 5;
  uint32_t MarginEast = 5;
  uint32_t MarginSouth = 5;
  TSvMoveDirection BridgeMoveDirection = TSvMoveDirection::mdAlongX;
  uint32_t BridgeSize = 10;
  uint32_t HeadSize = 10;
  uint32_t HeadKnifeSpace = 5;
  int32_t DefaultRotation = 0;
  TMirrors DefaultMirror = 0;
};

class TSvPlotterInfo : public ISvPlotterInfo {
public:
  TSvPlotterInfo() = default;
  virtual ~TSvPlotterInfo() = default;
  TSvPlotterInfo(const TSvPlotterInfo&) = delete;
  TSvPlotterInfo& operator=(const TSvPlotterInfo&) = delete;

  // A new description with every value of aOther, read through its getters. E_POINTER for a
  // null aOther, or the failure of a getter; *aResult is untouched then.
  static HRESULT Copy(ISvPlotterInfo* aOther, ISvPlotterInfo** aResult);

  // Every value but CanCutAnyShapes, through a typed stream (79 bytes). Raises EOleSysError
  // when a getter fails and EHxTypedStream when the stream takes fewer bytes.
  static void SaveToStream(TStream& aStream, ISvPlotterInfo* aPlotterInfo);
  // Reads the layout of aFileVersion through the target's setters. A short stream raises
  // EHxTypedStream; values set before it stay set.
  static void LoadFromStream(int32_t aFileVersion, TStream& aStream, ISvPlotterInfo* aPlotterInfo);

  HRESULT SV_CALL QueryInterface(const GUID& aIid, void** aObject) final;
  uint32_t SV_CALL AddRef() final;
  uint32_t SV_CALL Release() final;

#define SV_DECLARE_FIELD(Name, Type)                     \
  HRESULT SV_CALL Get##Name(Type* aResult) final;        \
  HRESULT SV_CALL Set##Name(Type aValue) final;
  SV_PLOTTER_INFO_FIELDS(SV_DECLARE_FIELD)
#undef SV_DECLARE_FIELD
  // Copies all 26 values, or none when aOther is null (E_POINTER) or a getter fails.
  HRESULT SV_CALL Assign(ISvPlotterInfo* aOther) final;

  const TSvPlotterValues& Values() const { return theValues; }

private:
  TSvPlotterValues theValues;
  uint32_t theRefCount = 0;
};

// The file version from which on the stream holds what SaveToStream writes.
constexpr int32_t SvPlotterInfoCurrentFileVersion = 58;
