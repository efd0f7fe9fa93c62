/*
 * Lists a sheet's waste pieces by index, from 0 to GetCount less one; a count of 0 means no
 * GetItem call.
 */
#pragma once
// The waste pieces of one solution sheet.

#include <cstdint>

#include "platform/ole/OleTypes.h"
#include "plugin/host/ISolutionWaste.h"

constexpr GUID IID_ISolutionWastes = MakeGuid("{FF78D6B0-32F7-4999-83D3-C1B7142105F3}");

struct ISolutionWastes : IUnknown {
  virtual HRESULT SV_CALL GetCount(int32_t* aResult) = 0;                       // 3
  virtual HRESULT SV_CALL GetItem(int32_t aIndex, ISolutionWaste** aResult) = 0;  // 4
};
