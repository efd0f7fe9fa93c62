#include "platform/win/WinBase.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/rtl/SysUtils.h"
#include "platform/win/WinError.h"

namespace win {

namespace {

std::optional<std::u16string> ComputerName() {
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') return std::nullopt;
  std::string name(host);
  name = name.substr(0, name.find('.')).substr(0, MAX_COMPUTERNAME_LENGTH);
  return UpperCase(Utf8ToString(name));
}

std::optional<std::u16string> LoginName() {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) != 0 || !found || !found->pw_name[0])
    return std::nullopt;
  return Utf8ToString(found->pw_name);
}

// The 128 bits of the machine id with the user id folded into its last four bytes, in the
// braced, lower-case form of a unique-id name.
std::optional<std::u16string> UniqueId() {
  std::ifstream file("/etc/machine-id");
  std::string id;
  if (!std::getline(file, id) || id.size() != 32) return std::nullopt;
  for (char c : id)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  const uint32_t uid = ::geteuid();
  const uint32_t tail = static_cast<uint32_t>(std::strtoul(id.substr(24).c_str(), nullptr, 16)) ^ uid;
  id = id.substr(0, 24) + StringToUtf8(IntToHex(tail, 8));
  std::string text = "{" + id.substr(0, 8) + "-" + id.substr(8, 4) + "-" + id.substr(12, 4) + "-" +
                     id.substr(16, 4) + "-" + id.substr(20, 12) + "}";
  return LowerCase(Utf8ToString(text));
}

std::optional<std::u16string> NameOf(uint32_t aNameFormat) {
  switch (aNameFormat) {
    case NameSamCompatible: {
      const auto computer = ComputerName();
      const auto login = LoginName();
      if (!computer || !login) return std::nullopt;
      return *computer + u"\\" + *login;
    }
    case NameUniqueId: return UniqueId();
    default: return std::nullopt;
  }
}

template <typename TChar>
bool CopyOut(const std::optional<std::u16string>& aText, TChar* aBuffer, uint32_t* aSize) {
  if (!aSize || (!aBuffer && *aSize > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (!aText) {
    SetLastError(ERROR_NONE_MAPPED);
    return false;
  }
  const auto needed = static_cast<uint32_t>(aText->size() + 1);
  if (*aSize < needed) {
    *aSize = needed;
    SetLastError(ERROR_MORE_DATA);
    return false;
  }
  for (size_t i = 0; i < aText->size(); ++i) {
    const char16_t c = (*aText)[i];
    aBuffer[i] = sizeof(TChar) == 1 && c > 0x7F ? TChar('?') : static_cast<TChar>(c);
  }
  aBuffer[aText->size()] = 0;
  *aSize = needed - 1;
  return true;
}

}  // namespace

int32_t MulDiv(int32_t aNumber, int32_t aNumerator, int32_t aDenominator) {
  if (aDenominator == 0) return -1;
  const int64_t product = static_cast<int64_t>(aNumber) * aNumerator;
  int64_t quotient = product / aDenominator;
  const int64_t remainder = product % aDenominator;
  if (2 * std::llabs(remainder) >= std::llabs(static_cast<int64_t>(aDenominator)))
    quotient += (product < 0) != (aDenominator < 0) ? -1 : 1;
  if (quotient < INT32_MIN || quotient > INT32_MAX) return -1;
  return static_cast<int32_t>(quotient);
}

bool GetComputerNameW(char16_t* aBuffer, uint32_t* aSize) { return CopyOut(ComputerName(), aBuffer, aSize); }

bool GetUserNameExW(uint32_t aNameFormat, char16_t* aBuffer, uint32_t* aSize) {
  return CopyOut(NameOf(aNameFormat), aBuffer, aSize);
}

bool GetUserNameExA(uint32_t aNameFormat, char* aBuffer, uint32_t* aSize) {
  return CopyOut(NameOf(aNameFormat), aBuffer, aSize);
}

}  // namespace win
