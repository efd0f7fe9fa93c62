#pragma once
// The registry class of the base library: reads that fall back to a default, the choice of
// a version subkey, and deleting a key tree.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/Registry.h"

class THxRegistry : public TRegistry {
public:
  using TRegistry::TRegistry;

  // The value of the current key, or aDefault when it is missing or unreadable.
  int32_t ReadIntegerDef(std::u16string_view aKey, int32_t aDefault);
  double ReadFloatDef(std::u16string_view aKey, double aDefault);
  bool ReadBoolDef(std::u16string_view aKey, bool aDefault);
  std::u16string ReadStringDef(std::u16string_view aKey, std::u16string_view aDefault);
  int64_t ReadInt64Def(std::u16string_view aKey, int64_t aDefault);

  // Opens the version subkey below aAppBaseRootKey for the running module (see
  // OpenVersionKey); a name with a point whose parts are not integers raises EConvertError.
  bool OpenAppRootKey(std::u16string_view aAppBaseRootKey, std::u16string& aVersion);
  // A key beginning with "\" is taken from the root key, any other from the current key.
  bool DeleteTree(std::u16string_view aKey);

  struct TVersionKeyQuery {
    std::u16string_view BaseKey;   // a path from the root that begins with "\"
    std::u16string_view SubKey;    // below the version key; may be empty
    std::u16string_view ReqValue;  // a value the key must hold; may be empty
    uint16_t Major = 0;            // the running version
    uint16_t Minor = 0;
    bool SkipBadNames = true;      // else a name "a.b" with a part not an integer raises
  };
  // The version key to use below aQuery.BaseKey: the running version's "major.minor" when it
  // exists, else the newest older one (numeric order). aVersion gets its name (the running
  // version's when none is found); on success the key is left open.
  bool OpenVersionKey(const TVersionKeyQuery& aQuery, std::u16string& aVersion);
};
