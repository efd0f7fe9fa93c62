/*
 * Gives the binary layout through which the plug-in asks a material for its group, kind and
 * shortest waste length. Sheets and cut parts both hand out this interface, so a change of its
 * slots affects both paths.
 */
#pragma once
// A material of the host. Only the slots the plug-in calls are named; fillers keep them at
// their positions.

#include <cstdint>

#include "platform/ole/OleAuto.h"
#include "platform/ole/OleTypes.h"
#include "plugin/host/ICommon.h"

constexpr GUID IID_IMaterial = MakeGuid("{5C81D3A6-7E42-4B19-8F63-2D9B5A14C708}");

struct IMaterial : IUnknown {
  virtual HRESULT SV_CALL Reserved3() = 0;
  virtual HRESULT SV_CALL Reserved4() = 0;
  virtual HRESULT SV_CALL GetGroup(BSTR* aResult) = 0;  // 5
  virtual HRESULT SV_CALL Reserved6() = 0;
  // The host writes one byte here, so TMaterialKind has to keep its uint8_t base.
  virtual HRESULT SV_CALL GetKind(TMaterialKind* aResult) = 0;  // 7
// The number only makes each filler's name unique; the slot comes from the position, so the run
// from 8 to 57 must stay unbroken for GetMinWasteLength to land on 58.
#define RK_FILLER(n) virtual HRESULT SV_CALL Reserved##n() = 0;
  RK_FILLER(8) RK_FILLER(9) RK_FILLER(10) RK_FILLER(11) RK_FILLER(12) RK_FILLER(13)
  RK_FILLER(14) RK_FILLER(15) RK_FILLER(16) RK_FILLER(17) RK_FILLER(18) RK_FILLER(19)
  RK_FILLER(20) RK_FILLER(21) RK_FILLER(22) RK_FILLER(23) RK_FILLER(24) RK_FILLER(25)
  RK_FILLER(26) RK_FILLER(27) RK_FILLER(28) RK_FILLER(29) RK_FILLER(30) RK_FILLER(31)
  RK_FILLER(32) RK_FILLER(33) RK_FILLER(34) RK_FILLER(35) RK_FILLER(36) RK_FILLER(37)
  RK_FILLER(38) RK_FILLER(39) RK_FILLER(40) RK_FILLER(41) RK_FILLER(42) RK_FILLER(43)
  RK_FILLER(44) RK_FILLER(45) RK_FILLER(46) RK_FILLER(47) RK_FILLER(48) RK_FILLER(49)
  RK_FILLER(50) RK_FILLER(51) RK_FILLER(52) RK_FILLER(53) RK_FILLER(54) RK_FILLER(55)
  RK_FILLER(56) RK_FILLER(57)
#undef RK_FILLER
  virtual HRESULT SV_CALL GetMinWasteLength(uint32_t* aResult) = 0;  // 58
};
