#pragma once
// Stand-in for the system's error codes: the calling thread's last error and the English
// message table behind the system-message query.

#include <cstdint>
#include <string>

#include "platform/rtl/SysUtils.h"

namespace win {

constexpr uint32_t ERROR_SUCCESS = 0;
constexpr uint32_t ERROR_FILE_NOT_FOUND = 2;
constexpr uint32_t ERROR_PATH_NOT_FOUND = 3;
constexpr uint32_t ERROR_ACCESS_DENIED = 5;
constexpr uint32_t ERROR_INVALID_HANDLE = 6;
constexpr uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr uint32_t ERROR_WRITE_FAULT = 29;
constexpr uint32_t ERROR_FILE_EXISTS = 80;
constexpr uint32_t ERROR_INVALID_PARAMETER = 87;
constexpr uint32_t ERROR_DISK_FULL = 112;
constexpr uint32_t ERROR_INSUFFICIENT_BUFFER = 122;
constexpr uint32_t ERROR_INVALID_NAME = 123;
constexpr uint32_t ERROR_ALREADY_EXISTS = 183;
constexpr uint32_t ERROR_MORE_DATA = 234;
constexpr uint32_t ERROR_NO_MORE_ITEMS = 259;
constexpr uint32_t ERROR_BADDB = 1009;
constexpr uint32_t ERROR_BADKEY = 1010;
constexpr uint32_t ERROR_CANTOPEN = 1011;
constexpr uint32_t ERROR_CANTREAD = 1012;
constexpr uint32_t ERROR_CANTWRITE = 1013;
constexpr uint32_t ERROR_REGISTRY_IO_FAILED = 1016;
constexpr uint32_t ERROR_KEY_DELETED = 1018;
constexpr uint32_t ERROR_NONE_MAPPED = 1332;

// Per thread, as the system keeps it.
uint32_t GetLastError();
void SetLastError(uint32_t aErrCode);

// The system's error from an errno value of the C library.
uint32_t ErrorFromErrno(int aErrno);

// The message-table text of aErrCode, ending in CR LF as the system gives it; false when
// the table has no text for the code. The table is English for every language id.
bool FormatSystemMessage(uint32_t aErrCode, uint16_t aLanguageId, std::u16string& aText);

// The class library's exception for a failed system call.
class EOSError : public Exception {
public:
  EOSError(std::u16string aMessage, uint32_t aErrorCode) : Exception(std::move(aMessage)), theErrorCode(aErrorCode) {}
  const char* ClassName() const noexcept override { return "EOSError"; }
  uint32_t ErrorCode() const noexcept { return theErrorCode; }

private:
  uint32_t theErrorCode;
};

// Raises EOSError "System Error.  Code: N." with the code's text on the next line.
[[noreturn]] void RaiseLastOSError(uint32_t aErrCode);

}  // namespace win
