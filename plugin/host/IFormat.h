/*
 * Gives the binary layout through which the plug-in reads a cut part and walks the parts of one
 * sheet. GetCount bounds the index for GetItem, each item leads through GetFormat to its part, and
 * the part answers its description, material and length.
 */
#pragma once
// A cut part (format) of the host, and the solution's list of the parts cut from one sheet.

#include <cstdint>

#include "platform/ole/OleAuto.h"
#include "platform/ole/OleTypes.h"
#include "plugin/host/IMaterial.h"

constexpr GUID IID_IFormat = MakeGuid("{9B47E250-1F63-4A8D-97C2-6E05B3D81A94}");
constexpr GUID IID_ISolutionFormats = MakeGuid("{4F98B50C-4007-40A1-A228-15D778F5EDBD}");

// IUnknown fills slots 0 to 2, so Reserved3 lands on slot 3 and GetLength on 60. Declaration order
// is the contract with the host: adding, dropping or moving one method shifts the later ones, and
// a call would then reach a different method.
struct IFormat : IUnknown {
#define RK_FILLER(n) virtual HRESULT SV_CALL Reserved##n() = 0;
  RK_FILLER(3) RK_FILLER(4) RK_FILLER(5) RK_FILLER(6) RK_FILLER(7) RK_FILLER(8)
  RK_FILLER(9) RK_FILLER(10) RK_FILLER(11) RK_FILLER(12) RK_FILLER(13) RK_FILLER(14)
  RK_FILLER(15) RK_FILLER(16) RK_FILLER(17) RK_FILLER(18)
  virtual HRESULT SV_CALL GetDescription(BSTR* aResult) = 0;  // 19
  RK_FILLER(20) RK_FILLER(21) RK_FILLER(22) RK_FILLER(23) RK_FILLER(24) RK_FILLER(25)
  RK_FILLER(26) RK_FILLER(27) RK_FILLER(28)
  virtual HRESULT SV_CALL GetMaterial(IMaterial** aResult) = 0;  // 29
  RK_FILLER(30) RK_FILLER(31) RK_FILLER(32) RK_FILLER(33) RK_FILLER(34) RK_FILLER(35)
  RK_FILLER(36) RK_FILLER(37) RK_FILLER(38) RK_FILLER(39) RK_FILLER(40) RK_FILLER(41)
  RK_FILLER(42) RK_FILLER(43) RK_FILLER(44) RK_FILLER(45) RK_FILLER(46) RK_FILLER(47)
  RK_FILLER(48) RK_FILLER(49) RK_FILLER(50) RK_FILLER(51) RK_FILLER(52) RK_FILLER(53)
  RK_FILLER(54) RK_FILLER(55) RK_FILLER(56) RK_FILLER(57) RK_FILLER(58) RK_FILLER(59)
#undef RK_FILLER
  virtual HRESULT SV_CALL GetLength(uint32_t* aResult) = 0;  // 60
};

// One cut part of a solution sheet (declared without an identifier).
struct ISolutionFormat : IUnknown {
  virtual HRESULT SV_CALL GetFormat(IFormat** aResult) = 0;  // 3
};

struct ISolutionFormats : IUnknown {
  virtual HRESULT SV_CALL GetCount(int32_t* aResult) = 0;                        // 3
  virtual HRESULT SV_CALL GetItem(int32_t aIndex, ISolutionFormat** aResult) = 0;  // 4
};
