#pragma once
// Stand-in for the system's file handles: open with access, sharing and disposition, write,
// flush, seek and close. A handle is the descriptor of the C library; file creation honours
// the fault injection of platform/rtl/FileFaults. Failures set the last error.

#include <cstdint>
#include <string>

namespace win {

using HANDLE = intptr_t;
constexpr HANDLE INVALID_HANDLE_VALUE = -1;

constexpr uint32_t GENERIC_READ = 0x80000000;
constexpr uint32_t GENERIC_WRITE = 0x40000000;
constexpr uint32_t FILE_SHARE_READ = 1;
constexpr uint32_t FILE_SHARE_WRITE = 2;

constexpr uint32_t CREATE_NEW = 1;
constexpr uint32_t CREATE_ALWAYS = 2;
constexpr uint32_t OPEN_EXISTING = 3;
constexpr uint32_t OPEN_ALWAYS = 4;
constexpr uint32_t TRUNCATE_EXISTING = 5;

constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;

constexpr uint32_t FILE_BEGIN = 0;
constexpr uint32_t FILE_CURRENT = 1;
constexpr uint32_t FILE_END = 2;

// Sharing is not enforced: the system here has no mandatory locks.
HANDLE CreateFileW(const std::u16string& aFileName, uint32_t aDesiredAccess, uint32_t aShareMode,
                   uint32_t aCreationDisposition, uint32_t aFlagsAndAttributes);
bool WriteFile(HANDLE aFile, const void* aBuffer, uint32_t aCount, uint32_t* aWritten);
bool ReadFile(HANDLE aFile, void* aBuffer, uint32_t aCount, uint32_t* aRead);
bool SetFilePointerEx(HANDLE aFile, int64_t aDistance, int64_t* aNewPosition, uint32_t aMoveMethod);
bool FlushFileBuffers(HANDLE aFile);
bool CloseHandle(HANDLE aFile);
bool DeleteFileW(const std::u16string& aFileName);
// Fails when the target exists, as the system's plain move does; renames honour the fault
// injection of platform/rtl/FileFaults.
bool MoveFileW(const std::u16string& aExisting, const std::u16string& aNew);

}  // namespace win
