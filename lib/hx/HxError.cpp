#include "lib/hx/HxError.h"

#include "lib/hx/HxWindows.h"
#include "platform/win/WinError.h"

namespace {

constexpr uint16_t LANG_NEUTRAL = 0x00;
constexpr uint16_t SUBLANG_DEFAULT = 0x01;

}  // namespace

const std::u16string& THxError::Description() {
  if (theDescriptionValid) return theDescription;
  theDescription.clear();
  if (theErrCode == THxErrorCode::hxeWindows &&
      !win::FormatSystemMessage(theWinErrCode, THxWindows::MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), theDescription))
    theDescription.clear();
  return theDescription;
}

void THxError::SetWindowsError(uint32_t aErrCode) {
  theErrCode = THxErrorCode::hxeWindows;
  theWinErrCode = aErrCode;
  theDescriptionValid = false;
}

void THxError::SetWindowsLastError() { SetWindowsError(win::GetLastError()); }

void THxError::SetError(THxErrorCode aError) {
  theErrCode = aError;
  theDescriptionValid = false;
}

void THxError::SetOK() { SetError(THxErrorCode::hxeOK); }

bool THxError::IsError() const {
  switch (theErrCode) {
    case THxErrorCode::hxeWindows: return theWinErrCode != 0;
    case THxErrorCode::hxeOK: return false;
    default: return true;
  }
}
