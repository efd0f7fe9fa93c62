#pragma once
// The plug-in's configuration as the host's configuration calls reach it. It holds no
// settings of its own: the registry key the host names is opened (and on saving created)
// and nothing is read or written in it; the backup object stays empty.

#include <string>

class TJSONObject;

class TSvRkConfig {
public:
  // Opens aKey below HKEY_CURRENT_USER for reading; a missing key is no error.
  void Load(const std::u16string& aKey, const std::u16string& aVersion);
  // Opens aKey below HKEY_CURRENT_USER for writing, creating it when missing. A registry that
  // refuses is no error either.
  void Save(const std::u16string& aKey);
  // True, whatever it is given (none when the host's text was no JSON).
  bool LoadFromJson(TJSONObject* aJson);
  void SaveToJson(TJSONObject& aJson);
};
