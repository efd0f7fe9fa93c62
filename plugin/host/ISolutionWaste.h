#pragma once
// A waste piece left on a solution sheet.

#include <cstdint>

#include "platform/ole/OleTypes.h"

constexpr GUID IID_ISolutionWaste = MakeGuid("{653C0065-1BD3-419F-94F2-CA6DED234CE8}");

struct ISolutionWaste : IUnknown {
  virtual HRESULT SV_CALL Reserved3() = 0;
  virtual HRESULT SV_CALL Reserved4() = 0;
  virtual HRESULT SV_CALL GetLength(uint32_t* aResult) = 0;  // 5
};
