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

}  // namespace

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

bool THxWindows::SetLayeredWindowAttributes(void*, uint32_t, uint8_t, uint32_t) { return false; }
