/*
 * Turns failed registry reads into the caller's default and looks below a base key for the subkey
 * of the best matching version. OpenAppRootKey only builds a query from the application's version;
 * OpenVersionKey does the search. That search moves the object's current key many times and does
 * not restore the one that was open before, even when it finds nothing.
 */
#include "lib/hx/HxRegistry.h"

#include <algorithm>
#include <optional>

#include "lib/hx/HxApplication.h"
#include "lib/hx/HxWindows.h"
#include "platform/rtl/Format.h"

namespace {

// TResult comes from aDefault. Exceptions outside the Exception family are not caught.
template <typename TResult, typename TRead>
TResult ReadOr(TRead aRead, TResult aDefault) {
  try {
    return aRead();
  } catch (const Exception&) {
    return aDefault;
  }
}

// A version number: decimal digits only, within 32 bits.
std::optional<int64_t> VersionNumber(std::u16string_view aText) {
  // Nine digits end at 999999999, so the loop cannot overflow. A sign, a space or an empty part is
  // refused.
  if (aText.empty() || aText.size() > 9) return std::nullopt;
  int64_t value = 0;
  for (char16_t c : aText) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// Compares numbers, not text: 1.10 ranks above 1.9.
struct TVersion {
  int64_t major = 0, minor = 0;
  bool operator<(const TVersion& a) const { return major != a.major ? major < a.major : minor < a.minor; }
};

}  // namespace

int32_t THxRegistry::ReadIntegerDef(std::u16string_view aKey, int32_t aDefault) {
  return ReadOr([&] { return ReadInteger(aKey); }, aDefault);
}

double THxRegistry::ReadFloatDef(std::u16string_view aKey, double aDefault) {
  return ReadOr([&] { return ReadFloat(aKey); }, aDefault);
}

bool THxRegistry::ReadBoolDef(std::u16string_view aKey, bool aDefault) {
  return ReadOr([&] { return ReadBool(aKey); }, aDefault);
}

std::u16string THxRegistry::ReadStringDef(std::u16string_view aKey, std::u16string_view aDefault) {
  // ReadOr takes its result type from the default, so the view becomes an owning string first.
  return ReadOr([&] { return ReadString(aKey); }, std::u16string(aDefault));
}

int64_t THxRegistry::ReadInt64Def(std::u16string_view aKey, int64_t aDefault) {
  return ReadOr([&] { return ReadInt64(aKey); }, aDefault);
}

bool THxRegistry::OpenAppRootKey(std::u16string_view aAppBaseRootKey, std::u16string& aVersion) {
  const THxApplication& app = *HxApplication();
  return OpenVersionKey({aAppBaseRootKey, u"", u"", app.VersionMajor(), app.VersionMinor(), false}, aVersion);
}

bool THxRegistry::OpenVersionKey(const TVersionKeyQuery& aQuery, std::u16string& aVersion) {
  aVersion = Format(u"%d.%d", static_cast<int32_t>(aQuery.Major), static_cast<int32_t>(aQuery.Minor));
  if (!OpenKey(aQuery.BaseKey, false)) return false;
  const std::u16string sub = aQuery.SubKey.empty() ? std::u16string() : u"\\" + std::u16string(aQuery.SubKey);
  bool found = OpenKey(aVersion + sub, false) && (aQuery.ReqValue.empty() || ValueExists(aQuery.ReqValue));
  if (!found) {
    // The attempt above may have opened the version key and missed only the value, so return to
    // the base key before listing.
    OpenKey(aQuery.BaseKey, false);
    std::vector<std::u16string> names = GetKeyNames();
    // Key names are unique up to case, so the order is total.
    std::sort(names.begin(), names.end(),
              [](const std::u16string& a, const std::u16string& b) { return CompareText(a, b) < 0; });
    const TVersion running{aQuery.Major, aQuery.Minor};
    TVersion best;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
      if (!sub.empty() && !KeyExists(*name + sub)) continue;
      if (!OpenKey(*name + sub, false)) continue;
      const bool hasValue = aQuery.ReqValue.empty() || ValueExists(aQuery.ReqValue);
      // The next name is opened relative to the base key, so go back before any continue.
      OpenKey(aQuery.BaseKey, false);
      if (!hasValue) continue;
      // Splits at the first point: "1.2.3" gives "1" and "2.3", and the second is no number.
      const size_t point = name->find(u'.');
      if (point == std::u16string::npos) continue;
      const std::u16string_view parts[] = {std::u16string_view(*name).substr(0, point),
                                           std::u16string_view(*name).substr(point + 1)};
      const auto major = VersionNumber(parts[0]);
      const auto minor = VersionNumber(parts[1]);
      if (!major || !minor) {
        if (aQuery.SkipBadNames) continue;
        throw EConvertError(Format(u"'%s' is not a valid integer value", major ? parts[1] : parts[0]));
      }
      const TVersion version{*major, *minor};
      // Running 3.2 with keys 2.9, 2.10 and 3.5 picks 2.10. Of equal versions such as "1.2" and
      // "01.2" the first one visited stays.
      if (version < running && best < version) {
        best = version;
        aVersion = *name;
        found = true;
      }
    }
  }
  // The search ends on the base key, so the chosen key is opened by its full path.
  if (found) OpenKey(std::u16string(aQuery.BaseKey) + u"\\" + aVersion + sub, false);
  return found;
}

bool THxRegistry::DeleteTree(std::u16string_view aKey) {
  std::u16string_view key = aKey;
  const win::HKEY base = BaseKey(key);
  return THxWindows::SHDeleteKey(base, key);
}
