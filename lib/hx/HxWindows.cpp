#include "lib/hx/HxWindows.h"

#include <cstring>

#include "lib/hx/HxError.h"
#include "platform/win/WinBase.h"
#include "platform/win/WinError.h"

namespace {

constexpr uint32_t kNameBufferSize = 512;

void SetOK(THxError* aError) {
  if (aError) aError->SetOK();
}

void SetLastError(THxError* aError) {
  if (aError) aError->SetWindowsLastError();
}

template <typename TQuery>
std::u16string AskName(TQuery aQuery, THxError* aError) {
  char16_t buffer[kNameBufferSize] = {};
  uint32_t size = kNameBufferSize;
  if (!aQuery(buffer, &size)) {
    SetLastError(aError);
    return {};
  }
  SetOK(aError);
  return std::u16string(buffer, std::char_traits<char16_t>::length(buffer));
}

bool RestrictsForeground() {
  win::OSVERSIONINFO info;
  if (!win::GetVersionEx(&info)) return false;
  if (info.dwPlatformId == win::VER_PLATFORM_WIN32_NT) return info.dwMajorVersion > 4;
  return info.dwMajorVersion > 4 || (info.dwMajorVersion == 4 && info.dwMinorVersion > 0);
}

void BringToFront(win::HWND aWindow) {
  win::BringWindowToTop(aWindow);
  win::SetForegroundWindow(aWindow);
}

// Joins the window's thread to the input of the foreground window's thread for the change.
bool ForegroundByAttaching(win::HWND aWindow) {
  const uint32_t foreThread = win::GetWindowThreadProcessId(win::GetForegroundWindow(), nullptr);
  const uint32_t ownThread = win::GetWindowThreadProcessId(aWindow, nullptr);
  win::AttachThreadInput(ownThread, foreThread, true);
  BringToFront(aWindow);
  win::AttachThreadInput(ownThread, foreThread, false);
  return win::GetForegroundWindow() == aWindow;
}

// Lifts the foreground lock for the change and puts it back.
void ForegroundWithoutLock(win::HWND aWindow) {
  uint32_t timeout = 0;
  win::SystemParametersInfo(win::SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0);
  win::SystemParametersInfo(win::SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, win::SPIF_SENDCHANGE);
  BringToFront(aWindow);
  win::SystemParametersInfo(win::SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(uintptr_t{timeout}),
                            win::SPIF_SENDCHANGE);
}

}  // namespace

bool THxWindows::ForceForegroundWindow(win::HWND aWindow) {
  if (win::IsIconic(aWindow)) win::ShowWindow(aWindow, win::SW_RESTORE);
  if (win::GetForegroundWindow() == aWindow) return true;
  if (RestrictsForeground()) {
    if (!ForegroundByAttaching(aWindow)) ForegroundWithoutLock(aWindow);
  } else {
    BringToFront(aWindow);
  }
  return win::GetForegroundWindow() == aWindow;
}

bool THxWindows::SHDeleteKey(win::HKEY aKey, std::u16string_view aSubKey, THxError* aError) {
  const win::LSTATUS status = win::SHDeleteKey(aKey, aSubKey);
  if (status == win::ERROR_SUCCESS) return true;
  if (aError) aError->SetWindowsError(static_cast<uint32_t>(status));
  return false;
}

std::u16string THxWindows::GetUserName(THxError* aError) {
  return AskName([](char16_t* b, uint32_t* s) { return win::GetUserNameExW(win::NameSamCompatible, b, s); }, aError);
}

std::u16string THxWindows::GetComputerName(THxError* aError) {
  return AskName(win::GetComputerNameW, aError);
}

std::u16string THxWindows::GetUserGUID(THxError* aError) {
  char16_t wide[kNameBufferSize] = {};
  uint32_t size = kNameBufferSize;
  if (win::GetUserNameExW(win::NameUniqueId, wide, &size) && wide[0] != 0) {
    SetOK(aError);
    return std::u16string(wide, std::char_traits<char16_t>::length(wide));
  }
  char narrow[kNameBufferSize] = {};
  size = kNameBufferSize;
  const bool asked = win::GetUserNameExA(win::NameUniqueId, narrow, &size);
  if (asked && narrow[0] != 0) {
    SetOK(aError);
    return std::u16string(narrow, narrow + std::strlen(narrow));
  }
  if (aError) {
    if (asked)
      aError->SetError(THxErrorCode::hxeFailed);
    else
      aError->SetWindowsLastError();
  }
  return {};
}

bool THxWindows::SetLayeredWindowAttributes(win::HWND, uint32_t, uint8_t, uint32_t) { return false; }
