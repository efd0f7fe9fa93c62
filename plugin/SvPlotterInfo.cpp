/*
 * Keeps a plotter description behind a reference count and moves its values between ISvPlotterInfo
 * objects and streams. The field list SV_PLOTTER_INFO_FIELDS expands into the getters, the setters
 * and ReadValues, so these three stay in step. Copy, Assign and SaveToStream first gather a full
 * set of values in a local through ReadValues and act only when that succeeded; LoadFromStream
 * writes each value to its target as it comes. The stream order is spelled out by hand in the two
 * stream methods and must agree between them.
 */
#include "plugin/SvPlotterInfo.h"

#include "lib/hx/HxTypedStream.h"
#include "platform/ole/ComObj.h"

namespace {

// Works on any implementation of the interface, as it uses getters only. The first failure ends it
// with aValues partly filled, so callers must drop the values then.
HRESULT ReadValues(ISvPlotterInfo* aSource, TSvPlotterValues& aValues) {
  if (aSource == nullptr) return E_POINTER;
#define SV_READ_FIELD(Name, Type) \
  if (const HRESULT hr = aSource->Get##Name(&aValues.Name); Failed(hr)) return hr;
  SV_PLOTTER_INFO_FIELDS(SV_READ_FIELD)
#undef SV_READ_FIELD
  return S_OK;
}

// Enumerations one byte wide are stored as integers; only the low byte counts on reading, so 259
// (0x103) gives 3.
template <class T>
T LowByte(int32_t aValue) {
  return static_cast<T>(static_cast<uint8_t>(aValue));
}

}  // namespace

HRESULT TSvPlotterInfo::Copy(ISvPlotterInfo* aOther, ISvPlotterInfo** aResult) {
  if (aResult == nullptr) return E_POINTER;
  TSvPlotterValues values;
  if (const HRESULT hr = ReadValues(aOther, values); Failed(hr)) return hr;
  auto* copy = new TSvPlotterInfo();
  copy->theValues = values;
  // The count starts at 0, so this makes the one reference the caller owns and must release.
  copy->AddRef();
  *aResult = copy;
  return S_OK;
}

HRESULT SV_CALL TSvPlotterInfo::QueryInterface(const GUID& aIid, void** aObject) {
  if (aObject == nullptr) return E_POINTER;
  if (aIid == IID_IUnknown || aIid == IID_ISvPlotterInfo) {
    *aObject = static_cast<ISvPlotterInfo*>(this);
    AddRef();
    return S_OK;
  }
  *aObject = nullptr;
  return E_NOINTERFACE;
}

uint32_t SV_CALL TSvPlotterInfo::AddRef() { return ++theRefCount; }

uint32_t SV_CALL TSvPlotterInfo::Release() {
  // Kept in a local because the member is gone after delete this.
  const uint32_t count = --theRefCount;
  if (count == 0) delete this;
  return count;
}

// Setters store what they are given without a range check and answer S_OK; only getters can fail,
// on a null result pointer.
#define SV_IMPLEMENT_FIELD(Name, Type)                                  \
  HRESULT SV_CALL TSvPlotterInfo::Get##Name(Type* aResult) {            \
    if (aResult == nullptr) return E_POINTER;                           \
    *aResult = theValues.Name;                                          \
    return S_OK;                                                        \
  }                                                                     \
  HRESULT SV_CALL TSvPlotterInfo::Set##Name(Type aValue) {              \
    theValues.Name = aValue;                                            \
    return S_OK;                                                        \
  }
SV_PLOTTER_INFO_FIELDS(SV_IMPLEMENT_FIELD)
#undef SV_IMPLEMENT_FIELD

HRESULT SV_CALL TSvPlotterInfo::Assign(ISvPlotterInfo* aOther) {
  TSvPlotterValues values;
  if (const HRESULT hr = ReadValues(aOther, values); Failed(hr)) return hr;
  theValues = values;
  return S_OK;
}

void TSvPlotterInfo::SaveToStream(TStream& aStream, ISvPlotterInfo* aPlotterInfo) {
  TSvPlotterValues v;
  // Read in full before the first write, so a failing getter leaves the stream untouched.
  check(ReadValues(aPlotterInfo, v));
  THxTypedStream s(aStream);
  // Eighteen four-byte numbers and seven single bytes follow, which makes the 79 bytes. Any change
  // here needs a new file version and a matching test in LoadFromStream.
  s.WriteInteger(static_cast<uint8_t>(v.PlotterType));
  s.WriteByte(v.MaterialKinds);
  s.WriteInteger(static_cast<uint8_t>(v.AxisX));
  s.WriteInteger(static_cast<uint8_t>(v.AxisY));
  s.WriteCardinal(v.SizeX);
  s.WriteCardinal(v.SizeY);
  s.WriteBoolean(v.CanCrossCuts);
  s.WriteBoolean(v.FullCutsOnly);
  s.WriteByte(static_cast<uint8_t>(v.StripCuts));
  s.WriteInteger(v.MaxStripeWidth);
  s.WriteBoolean(v.CutsDepthOn);
  s.WriteCardinal(v.CutsDepth);
  s.WriteBoolean(v.CutsDepthIncMargins);
  s.WriteBoolean(v.TwoDimensionMoves);
  s.WriteInteger(static_cast<uint8_t>(v.PrefferedDirection));
  s.WriteCardinal(v.MarginWest);
  s.WriteCardinal(v.MarginNorth);
  s.WriteCardinal(v.MarginEast);
  s.WriteCardinal(v.MarginSouth);
  s.WriteInteger(static_cast<uint8_t>(v.BridgeMoveDirection));
  s.WriteCardinal(v.BridgeSize);
  s.WriteCardinal(v.HeadSize);
  s.WriteCardinal(v.HeadKnifeSpace);
  s.WriteInteger(v.DefaultRotation);
  s.WriteInteger(v.DefaultMirror);
}

// Each version test must consume exactly the bytes that version holds, or all later fields shift.
// A field the version lacks is mostly left as the target has it, and so is CanCutAnyShapes, which
// is not stored.
void TSvPlotterInfo::LoadFromStream(int32_t aFileVersion, TStream& aStream,
                                    ISvPlotterInfo* aPlotterInfo) {
  ISvPlotterInfo& p = *checkAssigned(aPlotterInfo);
  THxTypedStream s(aStream);
  check(p.SetPlotterType(LowByte<TSvPlotterType>(s.ReadInteger())));
  if (aFileVersion >= 42) check(p.SetMaterialKinds(s.ReadByte()));
  check(p.SetAxisX(LowByte<TSvAxisDirection>(s.ReadInteger())));
  check(p.SetAxisY(LowByte<TSvAxisDirection>(s.ReadInteger())));
  // Written as a cardinal and read as a signed integer; the cast restores the same 32 bits, so
  // 4294967295 comes in as -1 and goes out unchanged.
  check(p.SetSizeX(static_cast<uint32_t>(s.ReadInteger())));
  check(p.SetSizeY(static_cast<uint32_t>(s.ReadInteger())));
  check(p.SetCanCrossCuts(s.ReadBoolean()));
  if (aFileVersion >= 24) {
    check(p.SetFullCutsOnly(s.ReadBoolean()));
    // From version 45 on the byte is the enumeration itself. Versions 24 to 44 hold a Boolean,
    // true for scByLength and false for scByWidth, so scNone cannot come from them.
    if (aFileVersion >= 45)
      check(p.SetStripCuts(static_cast<TStripCutting>(s.ReadByte())));
    else
      check(p.SetStripCuts(s.ReadBoolean() ? TStripCutting::scByLength : TStripCutting::scByWidth));
    if (aFileVersion >= 58) check(p.SetMaxStripeWidth(s.ReadInteger()));
    check(p.SetCutsDepthOn(s.ReadBoolean()));
    check(p.SetCutsDepth(static_cast<uint32_t>(s.ReadInteger())));
    check(p.SetCutsDepthIncMargins(s.ReadBoolean()));
  }
  check(p.SetTwoDimensionMoves(s.ReadBoolean()));
  // Versions 45, 46 and 47 hold no preferred direction.
  if (aFileVersion < 45 || aFileVersion > 47)
    check(p.SetPrefferedDirection(LowByte<TSvMoveDirection>(s.ReadInteger())));
  check(p.SetMarginWest(static_cast<uint32_t>(s.ReadInteger())));
  check(p.SetMarginNorth(static_cast<uint32_t>(s.ReadInteger())));
  check(p.SetMarginEast(static_cast<uint32_t>(s.ReadInteger())));
  check(p.SetMarginSouth(static_cast<uint32_t>(s.ReadInteger())));
  check(p.SetBridgeMoveDirection(LowByte<TSvMoveDirection>(s.ReadInteger())));
  check(p.SetBridgeSize(static_cast<uint32_t>(s.ReadInteger())));
  check(p.SetHeadSize(static_cast<uint32_t>(s.ReadInteger())));
  check(p.SetHeadKnifeSpace(static_cast<uint32_t>(s.ReadInteger())));
  if (aFileVersion >= 7) {
    check(p.SetDefaultRotation(s.ReadInteger()));
    check(p.SetDefaultMirror(LowByte<TMirrors>(s.ReadInteger())));
  } else {
    // Unlike other absent fields these two are reset, so an older file does not inherit the
    // target's rotation and mirror.
    check(p.SetDefaultRotation(0));
    check(p.SetDefaultMirror(0));
  }
}
