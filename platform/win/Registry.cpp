/*
 * Wraps the registry store's handle calls in an object that holds one root, at most one open key
 * and that key's path. Names pass through BaseKey or ValueKey, which choose the handle to work
 * from, and results pass through Status, which keeps the code for LastError. Typed reads meet in
 * ReadTyped and typed writes in Write, and those two raise the exceptions for values. The open
 * handle belongs to the object and is given back by CloseKey.
 */
#include "platform/win/Registry.h"

#include <cstring>

#include "platform/rtl/Format.h"
#include "platform/win/WinError.h"

using namespace win;

namespace {

TRegDataType DataTypeOf(uint32_t aType) {
  switch (aType) {
    case REG_SZ: return TRegDataType::rdString;
    case REG_EXPAND_SZ: return TRegDataType::rdExpandString;
    case REG_DWORD: return TRegDataType::rdInteger;
    case REG_BINARY: return TRegDataType::rdBinary;
    // REG_QWORD ends here too, so GetDataType reports rdUnknown for a value that ReadInt64 can
    // read.
    default: return TRegDataType::rdUnknown;
  }
}

}  // namespace

TRegistry::TRegistry(uint32_t aAccess) : theAccess(aAccess) {}

TRegistry::~TRegistry() { CloseKey(); }

// The current key lies under the old root, so a change of root closes it. Setting the same root
// again keeps it open.
void TRegistry::SetRootKey(HKEY aRootKey) {
  if (aRootKey == theRootKey) return;
  CloseKey();
  theRootKey = aRootKey;
}

bool TRegistry::Status(int32_t aStatus) {
  theLastError = aStatus;
  return aStatus == ERROR_SUCCESS;
}

// Strips one leading backslash: "\A\B" becomes "A\B" under the root key, while "A\B" is left alone
// and taken from the current key, if one is open.
HKEY TRegistry::BaseKey(std::u16string_view& aKey) const {
  if (!aKey.empty() && aKey.front() == u'\\') {
    aKey.remove_prefix(1);
    return theRootKey;
  }
  return ValueKey();
}

// The new key is opened before the old one is closed, because the old one may be its base. A
// failed open therefore leaves the current key and path as they were.
bool TRegistry::OpenKey(std::u16string_view aKey, bool aCanCreate) {
  const bool relative = aKey.empty() || aKey.front() != u'\\';
  std::u16string_view key = aKey;
  const HKEY base = BaseKey(key);
  HKEY opened = 0;
  const int32_t status = aCanCreate ? RegCreateKeyEx(base, key, theAccess, &opened)
                                    : RegOpenKeyEx(base, key, theAccess, &opened);
  if (!Status(status)) return false;
  // The path is put together before CloseKey empties theCurrentPath. With "A\B" open, "C" gives
  // "A\B\C", "\C" gives "C" and an empty key keeps "A\B".
  std::u16string path(key);
  if (relative && theCurrentKey && !theCurrentPath.empty())
    path = key.empty() ? theCurrentPath : theCurrentPath + u"\\" + path;
  CloseKey();
  theCurrentKey = opened;
  theCurrentPath = std::move(path);
  return true;
}

bool TRegistry::OpenKeyReadOnly(std::u16string_view aKey) {
  const uint32_t saved = theAccess;
  // OpenKey passes theAccess to the store, so it is switched for this one call. The handle keeps
  // KEY_READ, while later opens use the caller's access again.
  theAccess = KEY_READ;
  const bool opened = OpenKey(aKey, false);
  theAccess = saved;
  return opened;
}

void TRegistry::CloseKey() {
  if (theCurrentKey) RegCloseKey(theCurrentKey);
  theCurrentKey = 0;
  theCurrentPath.clear();
}

// Failure raises, so the return value is true whenever the call returns. The handle from the store
// is closed at once, and the current key does not change.
bool TRegistry::CreateKey(std::u16string_view aKey) {
  std::u16string_view key = aKey;
  const HKEY base = BaseKey(key);
  HKEY created = 0;
  if (!Status(RegCreateKeyEx(base, key, theAccess, &created)))
    throw ERegistryException(Format(u"Failed to create key %s", aKey));
  RegCloseKey(created);
  return true;
}

bool TRegistry::DeleteKey(std::u16string_view aKey) {
  std::u16string_view key = aKey;
  const HKEY base = BaseKey(key);
  return Status(SHDeleteKey(base, key));
}

bool TRegistry::KeyExists(std::u16string_view aKey) {
  std::u16string_view key = aKey;
  const HKEY base = BaseKey(key);
  HKEY opened = 0;
  // A missing key also sets theLastError, so LastError after this call describes the probe and not
  // an earlier operation.
  if (!Status(RegOpenKeyEx(base, key, KEY_READ, &opened))) return false;
  RegCloseKey(opened);
  return true;
}

bool TRegistry::HasSubKeys() { return !GetKeyNames().empty(); }

// A failed listing gives an empty list, as does a key without subkeys; LastError tells the two
// apart. HasSubKeys builds on this and returns false in both cases.
std::vector<std::u16string> TRegistry::GetKeyNames() {
  std::vector<std::u16string> names;
  Status(RegEnumKeyNames(ValueKey(), names));
  return names;
}

void TRegistry::MoveKey(std::u16string_view aOldName, std::u16string_view aNewName, bool aDelete) {
  // Does nothing when the old key is missing or the new one exists. There is no return value, so a
  // caller has to look for the new key to learn the outcome.
  if (!KeyExists(aOldName) || KeyExists(aNewName)) return;
  std::u16string_view oldKey = aOldName;
  const HKEY oldBase = BaseKey(oldKey);
  std::u16string_view newKey = aNewName;
  const HKEY newBase = BaseKey(newKey);
  HKEY dest = 0;
  if (!Status(RegCreateKeyEx(newBase, newKey, theAccess, &dest))) return;
  const bool copied = Status(RegCopyTree(oldBase, oldKey, dest));
  RegCloseKey(dest);
  // The old tree is deleted after a complete copy, so a failed copy loses nothing.
  if (copied && aDelete) DeleteKey(aOldName);
}

bool TRegistry::Query(std::u16string_view aName, uint32_t& aType, std::vector<uint8_t>& aData) {
  return Status(RegQueryValueEx(ValueKey(), aName, &aType, &aData));
}

bool TRegistry::ValueExists(std::u16string_view aName) {
  uint32_t type = REG_NONE;
  std::vector<uint8_t> data;
  return Query(aName, type, data);
}

bool TRegistry::DeleteValue(std::u16string_view aName) { return Status(RegDeleteValue(ValueKey(), aName)); }

std::vector<std::u16string> TRegistry::GetValueNames() {
  std::vector<std::u16string> names;
  Status(RegEnumValueNames(ValueKey(), names));
  return names;
}

bool TRegistry::GetDataInfo(std::u16string_view aName, TRegDataInfo& aInfo) {
  uint32_t type = REG_NONE;
  std::vector<uint8_t> data;
  // Reset first, so a failed query leaves rdUnknown and size 0. GetDataType relies on this and
  // ignores the result.
  aInfo = TRegDataInfo();
  if (!Query(aName, type, data)) return false;
  aInfo.RegData = DataTypeOf(type);
  aInfo.DataSize = static_cast<int32_t>(data.size());
  return true;
}

TRegDataType TRegistry::GetDataType(std::u16string_view aName) {
  TRegDataInfo info;
  GetDataInfo(aName, info);
  return info.RegData;
}

int32_t TRegistry::GetDataSize(std::u16string_view aName) {
  TRegDataInfo info;
  return GetDataInfo(aName, info) ? info.DataSize : -1;
}

std::vector<uint8_t> TRegistry::ReadTyped(std::u16string_view aName, std::initializer_list<uint32_t> aTypes,
                                          int32_t aSize) {
  uint32_t type = REG_NONE;
  std::vector<uint8_t> data;
  // A negative aSize accepts any length. The query's success has to count on its own: for a
  // missing value type is still REG_NONE, which ReadBinaryData lists as a wanted type.
  bool fits = Query(aName, type, data) && (aSize < 0 || data.size() == static_cast<size_t>(aSize));
  bool typed = false;
  for (uint32_t wanted : aTypes) typed = typed || wanted == type;
  if (!fits || !typed) throw ERegistryException(Format(u"Invalid data type for '%s'", aName));
  return data;
}

int32_t TRegistry::ReadInteger(std::u16string_view aName) {
  // ReadTyped has checked the length, so the copy of 4 bytes stays inside data. ReadFloat and
  // ReadInt64 rely on the same check with 8.
  const auto data = ReadTyped(aName, {REG_DWORD}, 4);
  uint32_t value = 0;
  std::memcpy(&value, data.data(), 4);
  return static_cast<int32_t>(value);
}

bool TRegistry::ReadBool(std::u16string_view aName) { return ReadInteger(aName) != 0; }

std::u16string TRegistry::ReadString(std::u16string_view aName) {
  // No size is given, as text varies in length. RegDataString ends the text at the first NUL, and
  // the names inside an expandable string are returned unexpanded.
  return RegDataString(ReadTyped(aName, {REG_SZ, REG_EXPAND_SZ}));
}

double TRegistry::ReadFloat(std::u16string_view aName) {
  const auto data = ReadTyped(aName, {REG_BINARY}, 8);
  double value = 0;
  std::memcpy(&value, data.data(), 8);
  return value;
}

int64_t TRegistry::ReadInt64(std::u16string_view aName) {
  const auto data = ReadTyped(aName, {REG_QWORD}, 8);
  int64_t value = 0;
  std::memcpy(&value, data.data(), 8);
  return value;
}

std::vector<uint8_t> TRegistry::ReadBinaryData(std::u16string_view aName) {
  return ReadTyped(aName, {REG_BINARY, REG_NONE});
}

// The typed writers come through here; aData needs to live just until the store call returns, so
// they pass addresses of their own parameters.
void TRegistry::Write(std::u16string_view aName, uint32_t aType, const void* aData, uint32_t aSize) {
  if (!Status(RegSetValueEx(ValueKey(), aName, aType, aData, aSize)))
    throw ERegistryException(Format(u"Failed to set data for '%s'", aName));
}

void TRegistry::WriteInteger(std::u16string_view aName, int32_t aValue) {
  Write(aName, REG_DWORD, &aValue, sizeof aValue);
}

void TRegistry::WriteBool(std::u16string_view aName, bool aValue) { WriteInteger(aName, aValue ? 1 : 0); }

void TRegistry::WriteString(std::u16string_view aName, std::u16string_view aValue) {
  // The stored bytes include the terminating NUL: "A" takes 4 bytes.
  const auto bytes = RegStringData(aValue);
  Write(aName, REG_SZ, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void TRegistry::WriteExpandString(std::u16string_view aName, std::u16string_view aValue) {
  const auto bytes = RegStringData(aValue);
  Write(aName, REG_EXPAND_SZ, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

void TRegistry::WriteFloat(std::u16string_view aName, double aValue) {
  Write(aName, REG_BINARY, &aValue, sizeof aValue);
}

void TRegistry::WriteInt64(std::u16string_view aName, int64_t aValue) {
  Write(aName, REG_QWORD, &aValue, sizeof aValue);
}

void TRegistry::WriteBinaryData(std::u16string_view aName, const void* aBuffer, uint32_t aSize) {
  Write(aName, REG_BINARY, aBuffer, aSize);
}
