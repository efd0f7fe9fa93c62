#pragma once
// Stand-in for the class library's registry class: a root key, one current key, and typed
// reads and writes of its values over the registry store.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/SysUtils.h"
#include "platform/win/RegistryStore.h"

RK_DECLARE_EXCEPTION(ERegistryException, Exception);

enum class TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegDataInfo {
  TRegDataType RegData = TRegDataType::rdUnknown;
  int32_t DataSize = 0;
};

class TRegistry {
public:
  // Root HKEY_CURRENT_USER; keys are opened with aAccess.
  explicit TRegistry(uint32_t aAccess = win::KEY_ALL_ACCESS);
  virtual ~TRegistry();
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  win::HKEY RootKey() const { return theRootKey; }
  void SetRootKey(win::HKEY aRootKey);
  // 0 while no key is open.
  win::HKEY CurrentKey() const { return theCurrentKey; }
  const std::u16string& CurrentPath() const { return theCurrentPath; }
  uint32_t Access() const { return theAccess; }
  void SetAccess(uint32_t aAccess) { theAccess = aAccess; }
  // The system error of the last call on the store.
  int32_t LastError() const { return theLastError; }

  // A key beginning with "\" is taken from the root key, any other from the current key
  // when one is open, else from the root key.
  bool OpenKey(std::u16string_view aKey, bool aCanCreate);
  bool OpenKeyReadOnly(std::u16string_view aKey);
  void CloseKey();
  // Creates a key without opening it; raises ERegistryException "Failed to create key %s".
  bool CreateKey(std::u16string_view aKey);
  // Deletes a key with its subkeys.
  bool DeleteKey(std::u16string_view aKey);
  bool KeyExists(std::u16string_view aKey);
  bool HasSubKeys();
  std::vector<std::u16string> GetKeyNames();
  // Copies a key tree to a new name unless that exists; aDelete removes the old one.
  void MoveKey(std::u16string_view aOldName, std::u16string_view aNewName, bool aDelete);

  bool ValueExists(std::u16string_view aName);
  bool DeleteValue(std::u16string_view aName);
  std::vector<std::u16string> GetValueNames();
  bool GetDataInfo(std::u16string_view aName, TRegDataInfo& aInfo);
  TRegDataType GetDataType(std::u16string_view aName);
  // -1 when the value does not exist.
  int32_t GetDataSize(std::u16string_view aName);

  // A missing value or one of another type raises ERegistryException
  // "Invalid data type for '%s'".
  int32_t ReadInteger(std::u16string_view aName);
  bool ReadBool(std::u16string_view aName);
  std::u16string ReadString(std::u16string_view aName);
  double ReadFloat(std::u16string_view aName);
  int64_t ReadInt64(std::u16string_view aName);
  std::vector<uint8_t> ReadBinaryData(std::u16string_view aName);

  // A failed write raises ERegistryException "Failed to set data for '%s'".
  void WriteInteger(std::u16string_view aName, int32_t aValue);
  void WriteBool(std::u16string_view aName, bool aValue);
  void WriteString(std::u16string_view aName, std::u16string_view aValue);
  void WriteExpandString(std::u16string_view aName, std::u16string_view aValue);
  void WriteFloat(std::u16string_view aName, double aValue);
  void WriteInt64(std::u16string_view aName, int64_t aValue);
  void WriteBinaryData(std::u16string_view aName, const void* aBuffer, uint32_t aSize);

protected:
  // The key a name is taken from, and the name without a leading "\".
  win::HKEY BaseKey(std::u16string_view& aKey) const;

private:
  win::HKEY ValueKey() const { return theCurrentKey ? theCurrentKey : theRootKey; }
  bool Query(std::u16string_view aName, uint32_t& aType, std::vector<uint8_t>& aData);
  std::vector<uint8_t> ReadTyped(std::u16string_view aName, std::initializer_list<uint32_t> aTypes,
                                 int32_t aSize = -1);
  void Write(std::u16string_view aName, uint32_t aType, const void* aData, uint32_t aSize);
  bool Status(int32_t aStatus);

  win::HKEY theRootKey = win::HKEY_CURRENT_USER;
  win::HKEY theCurrentKey = 0;
  std::u16string theCurrentPath;
  uint32_t theAccess;
  int32_t theLastError = 0;
};
