#pragma once
// The library's exported entry: creates the plug-in and initialises it through ISvPlugin.

#include "plugin/host/ISvPlugin.h"

extern "C" HRESULT SV_CALL SvpInitializeV2(ISvPlugin** aPlugin, const char16_t* aRegRoot,
                                           int32_t aLanguageId, ISarvel* aSarvel) noexcept;
