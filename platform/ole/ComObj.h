#pragma once
// Stand-in for the class library's COM helpers: the exception that a failed call of another
// object becomes, and the checks that raise it.

#include <string>

#include "platform/ole/OleTypes.h"
#include "platform/rtl/SysUtils.h"

class EOleError : public Exception {
public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EOleError"; }
};

class EOleSysError : public EOleError {
public:
  EOleSysError(std::u16string aMessage, HRESULT aErrorCode);
  const char* ClassName() const noexcept override { return "EOleSysError"; }
  HRESULT ErrorCode() const noexcept { return theErrorCode; }

private:
  HRESULT theErrorCode;
};

// The system's text for a result code, or "Error 0x…" for codes it does not name.
std::u16string OleErrorMessage(HRESULT aResult);

// Raises EOleSysError for a failing result; answers a succeeding one unchanged.
HRESULT check(HRESULT aResult);

// A host getter that answers success with no object is a failure as well (E_POINTER).
template <class T>
T* checkAssigned(T* aInterface) {
  if (aInterface == nullptr) check(E_POINTER);
  return aInterface;
}
