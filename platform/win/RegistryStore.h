#pragma once
// Stand-in for the system registry: the HKEY_CURRENT_USER tree, kept in a text file in the
// registry editor's export format. The file is named by RK_REGISTRY_FILE, else it is
// $XDG_CONFIG_HOME/rendalkoviant/registry.reg ($HOME/.config when XDG_CONFIG_HOME is unset).
//
// Every call reads the file afresh; every change is written to a temporary file beside it
// and renamed over it, and a change that cannot be saved is undone and fails with
// ERROR_REGISTRY_IO_FAILED. A file that cannot be read or parsed is never touched: it reads
// as an empty tree and every change fails with ERROR_BADDB.
//
// Key names fold A-Z only; "\" separates keys, empty parts and control characters are
// refused with ERROR_INVALID_PARAMETER. The functions answer a system error code
// (ERROR_SUCCESS on success) and leave the thread's last error alone, as the system does.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win {

using HKEY = uintptr_t;
using LSTATUS = int32_t;

constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;

constexpr uint32_t REG_NONE = 0;
constexpr uint32_t REG_SZ = 1;
constexpr uint32_t REG_EXPAND_SZ = 2;
constexpr uint32_t REG_BINARY = 3;
constexpr uint32_t REG_DWORD = 4;
constexpr uint32_t REG_MULTI_SZ = 7;
constexpr uint32_t REG_QWORD = 11;

constexpr uint32_t KEY_QUERY_VALUE = 0x0001;
constexpr uint32_t KEY_SET_VALUE = 0x0002;
constexpr uint32_t KEY_CREATE_SUB_KEY = 0x0004;
constexpr uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr uint32_t KEY_NOTIFY = 0x0010;
constexpr uint32_t KEY_READ = 0x20019;
constexpr uint32_t KEY_WRITE = 0x20006;
constexpr uint32_t KEY_ALL_ACCESS = 0xF003F;

constexpr uint32_t REG_CREATED_NEW_KEY = 1;
constexpr uint32_t REG_OPENED_EXISTING_KEY = 2;

// Limits of the store; the reader refuses a file beyond them as corrupt.
constexpr size_t kMaxRegistryFileSize = 16u << 20;
constexpr size_t kMaxValueDataSize = 1u << 20;
constexpr size_t kMaxKeyNameLength = 255;
constexpr size_t kMaxValueNameLength = 16383;
constexpr size_t kMaxKeyDepth = 512;

// A string value's data: UTF-16LE with its terminating NUL, and back up to the first NUL
// (an odd last byte is no character).
std::vector<uint8_t> RegStringData(std::u16string_view aText);
std::u16string RegDataString(const std::vector<uint8_t>& aData);

// The store file of the moment (from the environment).
std::u16string RegistryFileName();

// aKey is HKEY_CURRENT_USER or a handle from these functions; other roots do not exist.
LSTATUS RegOpenKeyEx(HKEY aKey, std::u16string_view aSubKey, uint32_t aSamDesired, HKEY* aResult);
LSTATUS RegCreateKeyEx(HKEY aKey, std::u16string_view aSubKey, uint32_t aSamDesired, HKEY* aResult,
                       uint32_t* aDisposition = nullptr);
LSTATUS RegCloseKey(HKEY aKey);

LSTATUS RegQueryValueEx(HKEY aKey, std::u16string_view aValueName, uint32_t* aType,
                        std::vector<uint8_t>* aData);
LSTATUS RegSetValueEx(HKEY aKey, std::u16string_view aValueName, uint32_t aType, const void* aData,
                      uint32_t aSize);
LSTATUS RegDeleteValue(HKEY aKey, std::u16string_view aValueName);

// Deletes a key without subkeys (ERROR_ACCESS_DENIED when it has some).
LSTATUS RegDeleteKey(HKEY aKey, std::u16string_view aSubKey);
// Deletes a key with all its subkeys and values.
LSTATUS SHDeleteKey(HKEY aKey, std::u16string_view aSubKey);
// Copies the values and subkeys of aSubKey below aSrcKey into aDestKey.
LSTATUS RegCopyTree(HKEY aSrcKey, std::u16string_view aSubKey, HKEY aDestKey);

// Names in the order they were created.
LSTATUS RegEnumKeyNames(HKEY aKey, std::vector<std::u16string>& aNames);
LSTATUS RegEnumValueNames(HKEY aKey, std::vector<std::u16string>& aNames);

}  // namespace win
