#include "platform/win/WinError.h"

#include <cerrno>
#include <string_view>

#include "platform/rtl/Format.h"

namespace win {

namespace {

thread_local uint32_t tLastError = ERROR_SUCCESS;

struct TMessage {
  uint32_t code;
  std::u16string_view text;
};

// The codes this platform layer reports, with the system's English texts.
constexpr TMessage kMessages[] = {
    {ERROR_SUCCESS, u"The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, u"The system cannot find the path specified."},
    {ERROR_ACCESS_DENIED, u"Access is denied."},
    {ERROR_INVALID_HANDLE, u"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, u"Not enough memory resources are available to process this command."},
    {ERROR_WRITE_FAULT, u"The system cannot write to the specified device."},
    {ERROR_FILE_EXISTS, u"The file exists."},
    {ERROR_INVALID_PARAMETER, u"The parameter is incorrect."},
    {ERROR_DISK_FULL, u"There is not enough space on the disk."},
    {ERROR_INSUFFICIENT_BUFFER, u"The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, u"The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_ALREADY_EXISTS, u"Cannot create a file when that file already exists."},
    {ERROR_MORE_DATA, u"More data is available."},
    {ERROR_NO_MORE_ITEMS, u"No more data is available."},
    {ERROR_BADDB, u"The configuration registry database is corrupt."},
    {ERROR_BADKEY, u"The configuration registry key is invalid."},
    {ERROR_CANTOPEN, u"The configuration registry key could not be opened."},
    {ERROR_CANTREAD, u"The configuration registry key could not be read."},
    {ERROR_CANTWRITE, u"The configuration registry key could not be written."},
    {ERROR_REGISTRY_IO_FAILED,
     u"An I/O operation initiated by the registry failed unrecoverably. The registry could not "
     u"read in, or write out, or flush, one of the files that contain the system's image of the "
     u"registry."},
    {ERROR_KEY_DELETED, u"Illegal operation attempted on a registry key that has been marked for deletion."},
    {ERROR_NONE_MAPPED, u"No mapping between account names and security IDs was done."},
};

}  // namespace

uint32_t GetLastError() { return tLastError; }

void SetLastError(uint32_t aErrCode) { tLastError = aErrCode; }

uint32_t ErrorFromErrno(int aErrno) {
  switch (aErrno) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_INVALID_NAME;
    default: return ERROR_WRITE_FAULT;
  }
}

bool FormatSystemMessage(uint32_t aErrCode, uint16_t /*aLanguageId*/, std::u16string& aText) {
  for (const auto& message : kMessages) {
    if (message.code == aErrCode) {
      aText = std::u16string(message.text) + u"\r\n";
      return true;
    }
  }
  return false;
}

void RaiseLastOSError(uint32_t aErrCode) {
  std::u16string text;
  FormatSystemMessage(aErrCode, 0x400, text);
  while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n')) text.pop_back();
  throw EOSError(Format(u"System Error.  Code: %d.\r\n%s", static_cast<int32_t>(aErrCode), text), aErrCode);
}

}  // namespace win
