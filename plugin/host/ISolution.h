#pragma once
// A finished cutting solution: the stock sheets used, each with its cut parts and wastes.

#include <cstdint>

#include "platform/ole/OleTypes.h"
#include "plugin/host/IFormat.h"
#include "plugin/host/ISheet.h"
#include "plugin/host/ISolutionWastes.h"

constexpr GUID IID_ISolution = MakeGuid("{AF96B222-66C9-4D99-B061-4C086BA10182}");

// One used stock sheet of a solution (declared without an identifier).
struct ISolutionSheet : IUnknown {
  virtual HRESULT SV_CALL GetSheet(ISheet** aResult) = 0;               // 3
  virtual HRESULT SV_CALL GetFormats(ISolutionFormats** aResult) = 0;   // 4
  virtual HRESULT SV_CALL GetWastes(ISolutionWastes** aResult) = 0;     // 5
#define RK_FILLER(n) virtual HRESULT SV_CALL Reserved##n() = 0;
  RK_FILLER(6) RK_FILLER(7) RK_FILLER(8) RK_FILLER(9) RK_FILLER(10) RK_FILLER(11)
  RK_FILLER(12) RK_FILLER(13) RK_FILLER(14)
#undef RK_FILLER
  virtual HRESULT SV_CALL SetExported(bool aValue) = 0;  // 15
};

struct ISolution : IUnknown {
  virtual HRESULT SV_CALL GetCount(int32_t* aResult) = 0;                       // 3
  virtual HRESULT SV_CALL GetItem(int32_t aIndex, ISolutionSheet** aResult) = 0;  // 4
};
