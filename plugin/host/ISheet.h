/*
 * Gives the binary layout through which the plug-in reads a stock sheet's identifier, length and
 * material, with fillers holding the slots between them.
 */
#pragma once
// A stock sheet of the host.

#include <cstdint>

#include "platform/ole/OleTypes.h"
#include "plugin/host/IMaterial.h"

constexpr GUID IID_ISheet = MakeGuid("{3D92A70F-6B18-45C4-A8E1-7C204F6B9D35}");

struct ISheet : IUnknown {
  // The identifier is signed and 64 bits wide, so negative values are valid and a 32-bit variable
  // is too small.
  virtual HRESULT SV_CALL GetId(int64_t* aResult) = 0;  // 3
  virtual HRESULT SV_CALL Reserved4() = 0;
  virtual HRESULT SV_CALL Reserved5() = 0;
  virtual HRESULT SV_CALL Reserved6() = 0;
  virtual HRESULT SV_CALL GetLength(uint32_t* aResult) = 0;  // 7
#define RK_FILLER(n) virtual HRESULT SV_CALL Reserved##n() = 0;
  RK_FILLER(8) RK_FILLER(9) RK_FILLER(10) RK_FILLER(11) RK_FILLER(12) RK_FILLER(13)
  RK_FILLER(14) RK_FILLER(15) RK_FILLER(16) RK_FILLER(17) RK_FILLER(18)
#undef RK_FILLER
  virtual HRESULT SV_CALL GetMaterial(IMaterial** aResult) = 0;  // 19
};
