#pragma once
// Class operations over the system interface: language-id arithmetic, deleting a registry
// tree and the user's and computer's names. Operations that can fail report through an
// optional error holder instead of raising.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/RegistryStore.h"
#include "platform/win/Windows.h"

class THxError;

class THxWindows {
public:
  static uint16_t PRIMARYLANGID(uint16_t aLgid) { return aLgid & 0x3FF; }
  static uint16_t SUBLANGID(uint16_t aLgid) { return aLgid >> 10; }
  static uint16_t MAKELANGID(uint16_t aPrimaryLanguage, uint16_t aSubLanguage) {
    return static_cast<uint16_t>((aSubLanguage << 10) | aPrimaryLanguage);
  }

  // The mouse-tracking request of the common controls.
  static bool TrackMouseEvent(win::TRACKMOUSEEVENT& aEventTrack) { return win::TrackMouseEvent(&aEventTrack); }

  // Deletes aSubKey below the open key aKey with all its subkeys and values. On failure
  // aError (when given) takes the system's code; on success it is left as it was.
  static bool SHDeleteKey(win::HKEY aKey, std::u16string_view aSubKey, THxError* aError = nullptr);

  // Brings a top-level window to the foreground, past the system's restriction on who may
  // change it; answers whether it is the foreground window afterwards.
  static bool ForceForegroundWindow(win::HWND aWindow);

  // The account name as "DOMAIN\user"; empty on failure.
  static std::u16string GetUserName(THxError* aError = nullptr);
  // The user's unique id in its braced GUID form; empty on failure.
  static std::u16string GetUserGUID(THxError* aError = nullptr);
  // The computer's short name; empty on failure.
  static std::u16string GetComputerName(THxError* aError = nullptr);

  // The desktop offers no layered windows: always false.
  static bool SetLayeredWindowAttributes(win::HWND aWindow, uint32_t aColorKey, uint8_t aAlpha, uint32_t aFlags);
};
