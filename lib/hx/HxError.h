#pragma once
// The outcome of an operation that reports failure by value: a library code, the system's
// error code when the failure came from the system, and a readable description.

#include <cstdint>
#include <string>

enum class THxErrorCode : uint8_t {
  hxeWindows,  // a system error, see WinErrCode
  hxeOK,
  hxeFailed,
  hxeCannotInitialize,
  hxeCannotRead,
  hxeCannotWrite,
  hxeCannotGetHostName,
  hxeCannotSelect,
  hxeCannotSetOption,
  hxeCannotCreate,
  hxeCannotGetHostByName,
  hxeCannotConnect,
  hxeCannotBind,
  hxeCannotListen,
  hxeConnectionClosed,
};

class THxError {
public:
  THxError() = default;

  THxErrorCode ErrCode() const { return theErrCode; }
  uint32_t WinErrCode() const { return theWinErrCode; }
  // For a system error the system's message text of the code, fetched anew on every read
  // and kept exactly as the system gives it; else empty.
  const std::u16string& Description();

  void SetWindowsError(uint32_t aErrCode);
  // The calling thread's last system error.
  void SetWindowsLastError();
  // The system code keeps its value.
  void SetError(THxErrorCode aError);
  void SetOK();
  bool IsError() const;

private:
  THxErrorCode theErrCode = THxErrorCode::hxeOK;
  uint32_t theWinErrCode = 0;
  std::u16string theDescription;
  bool theDescriptionValid = true;
};
