#pragma once
// Declarations every part of the multi-language pack shares: the pack's control messages and
// the window states.

#include <cstdint>

#include "platform/vcl/Controls.h"

constexpr uint32_t QDWM_BASE = WM_USER + 256;
constexpr uint32_t QDWM_CONTROLCHANGE = QDWM_BASE + 5;
constexpr uint32_t QDWM_UPDATELANGUAGE = QDWM_BASE + 7;
// A pack control answers this message with its own number.
constexpr uint32_t QDWM_ISQDWCONTROL = QDWM_BASE + 8;

enum class TQdwWindowState : uint8_t { sEdit, sInsert, sBrowse, sSelect, sReset };
constexpr int kQdwWindowStateCount = 5;
