#pragma once
// The description of the cutting machine (plotter) a plug-in serves. For the k-th field the
// getter sits at slot 3 + 2k and the setter at 4 + 2k; Assign follows at 55.

#include <cstdint>

#include "platform/ole/OleTypes.h"
#include "plugin/host/ICommon.h"

constexpr GUID IID_ISvPlotterInfo = MakeGuid("{6706EAE7-3E78-4841-AAD0-7B2D3F85551E}");

// X(Name, Type) for every field, in slot order.
#define SV_PLOTTER_INFO_FIELDS(X)            \
  X(PlotterType, TSvPlotterType)             \
  X(MaterialKinds, TMaterialKinds)           \
  X(AxisX, TSvAxisDirection)                 \
  X(AxisY, TSvAxisDirection)                 \
  X(SizeX, uint32_t)                         \
  X(SizeY, uint32_t)                         \
  X(CanCrossCuts, bool)                      \
  X(FullCutsOnly, bool)                      \
  X(CanCutAnyShapes, bool)                   \
  X(StripCuts, TStripCutting)                \
  X(MaxStripeWidth, int32_t)                 \
  X(CutsDepthOn, bool)                       \
  X(CutsDepth, uint32_t)                     \
  X(CutsDepthIncMargins, bool)               \
  X(TwoDimensionMoves, bool)                 \
  X(PrefferedDirection, TSvMoveDirection)    \
  X(MarginWest, uint32_t)                    \
  X(MarginNorth, uint32_t)                   \
  X(MarginEast, uint32_t)                    \
  X(MarginSouth, uint32_t)                   \
  X(BridgeMoveDirection, TSvMoveDirection)   \
  X(BridgeSize, uint32_t)                    \
  X(HeadSize, uint32_t)                      \
  X(HeadKnifeSpace, uint32_t)                \
  X(DefaultRotation, int32_t)                \
  X(DefaultMirror, TMirrors)

struct ISvPlotterInfo : IUnknown {
#define SV_DECLARE_FIELD(Name, Type)                                \
  virtual HRESULT SV_CALL Get##Name(Type* aResult) = 0;             \
  virtual HRESULT SV_CALL Set##Name(Type aValue) = 0;
  SV_PLOTTER_INFO_FIELDS(SV_DECLARE_FIELD)
#undef SV_DECLARE_FIELD
  virtual HRESULT SV_CALL Assign(ISvPlotterInfo* aOther) = 0;  // 55
};
