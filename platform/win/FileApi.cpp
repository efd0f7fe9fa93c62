/*
 * Carries out file calls on POSIX descriptors, with the descriptor itself as the handle. Names
 * must convert strictly to UTF-8, or the call fails before it reaches the disk. Errors go through
 * Fail, which turns an errno into the last error. FileFaults is asked before files are opened,
 * written or renamed, so that failures can be simulated.
 */
#include "platform/win/FileApi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/rtl/FileFaults.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/WinError.h"

namespace win {
namespace {

// Always answers false, so callers can write "call succeeded || Fail(errno)".
bool Fail(int aErrno) {
  SetLastError(ErrorFromErrno(aErrno));
  return false;
}

int OpenFlags(uint32_t aAccess, uint32_t aDisposition) {
  int flags = O_CLOEXEC;
  const bool read = aAccess & GENERIC_READ, write = aAccess & GENERIC_WRITE;
  // Without GENERIC_WRITE the file opens read-only, even if GENERIC_READ is missing too.
  flags |= read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
  switch (aDisposition) {
    case CREATE_NEW: return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS: return flags | O_CREAT | O_TRUNC;
    case OPEN_ALWAYS: return flags | O_CREAT;
    case TRUNCATE_EXISTING: return flags | O_TRUNC;
    default: return flags;
  }
}

}  // namespace

HANDLE CreateFileW(const std::u16string& aFileName, uint32_t aDesiredAccess, uint32_t /*aShareMode*/,
                   uint32_t aCreationDisposition, uint32_t /*aFlagsAndAttributes*/) {
  if (aCreationDisposition < CREATE_NEW || aCreationDisposition > TRUNCATE_EXISTING) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (FileFaults::CreateFails()) return Fail(EACCES), INVALID_HANDLE_VALUE;
  const auto name = StringToUtf8Strict(aFileName);
  if (!name) return Fail(EINVAL), INVALID_HANDLE_VALUE;
  const int fd = ::open(name->c_str(), OpenFlags(aDesiredAccess, aCreationDisposition), 0644);
  if (fd < 0) return Fail(errno), INVALID_HANDLE_VALUE;
  struct stat info {};
  // POSIX lets a directory be opened for reading, so it is refused here, after the descriptor is
  // closed.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return Fail(EISDIR), INVALID_HANDLE_VALUE;
  }
  SetLastError(ERROR_SUCCESS);
  return fd;
}

bool WriteFile(HANDLE aFile, const void* aBuffer, uint32_t aCount, uint32_t* aWritten) {
  if (aWritten) *aWritten = 0;
  // The allowance may be smaller than aCount: if 40 of 100 bytes are granted, at most 40 are
  // written and the answer is still true. Callers must compare *aWritten with aCount. An empty
  // write skips the allowance.
  const int64_t allowed = aCount > 0 ? FileFaults::AllowWrite(aCount) : 0;
  if (aCount > 0 && allowed <= 0) return Fail(ENOSPC);
  const ssize_t written = ::write(static_cast<int>(aFile), aBuffer, static_cast<size_t>(allowed));
  if (written < 0) return Fail(errno);
  if (aWritten) *aWritten = static_cast<uint32_t>(written);
  return true;
}

bool ReadFile(HANDLE aFile, void* aBuffer, uint32_t aCount, uint32_t* aRead) {
  if (aRead) *aRead = 0;
  const ssize_t got = ::read(static_cast<int>(aFile), aBuffer, aCount);
  if (got < 0) return Fail(errno);
  // At the end of the file this is 0, and the call still succeeds.
  if (aRead) *aRead = static_cast<uint32_t>(got);
  return true;
}

bool SetFilePointerEx(HANDLE aFile, int64_t aDistance, int64_t* aNewPosition, uint32_t aMoveMethod) {
  // Indexed by the move method, so the order matters; the check below keeps the index inside.
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (aMoveMethod > FILE_END) return Fail(EINVAL);
  const off_t position = ::lseek(static_cast<int>(aFile), aDistance, kWhence[aMoveMethod]);
  if (position < 0) return Fail(errno);
  if (aNewPosition) *aNewPosition = position;
  return true;
}

bool FlushFileBuffers(HANDLE aFile) { return ::fsync(static_cast<int>(aFile)) == 0 || Fail(errno); }

bool CloseHandle(HANDLE aFile) { return ::close(static_cast<int>(aFile)) == 0 || Fail(errno); }

bool DeleteFileW(const std::u16string& aFileName) {
  const auto name = StringToUtf8Strict(aFileName);
  if (!name) return Fail(EINVAL);
  return ::unlink(name->c_str()) == 0 || Fail(errno);
}

bool MoveFileW(const std::u16string& aExisting, const std::u16string& aNew) {
  const auto from = StringToUtf8Strict(aExisting), to = StringToUtf8Strict(aNew);
  if (!from || !to) return Fail(EINVAL);
  if (FileFaults::RenameFails()) return Fail(EIO);
  struct stat info {};
  // rename would replace an existing target, so that is ruled out first. lstat does not follow
  // links, so even a dangling link counts as existing.
  if (::lstat(to->c_str(), &info) == 0) return Fail(EEXIST);
  return ::rename(from->c_str(), to->c_str()) == 0 || Fail(errno);
}

}  // namespace win
