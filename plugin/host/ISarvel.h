#pragma once
// The host program's own object. The plug-in calls none of its methods; it holds it from
// Initialize to Finalize.

#include "platform/ole/OleTypes.h"

constexpr GUID IID_ISarvel = MakeGuid("{FF6C1A96-46C2-4E06-A779-43DAA36DFBE1}");

struct ISarvel : IUnknown {};
