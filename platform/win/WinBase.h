#pragma once
// Stand-in for the system's arithmetic helper and the account and computer name queries.
// The names come from the host: the computer name is the host name in capitals up to the
// first "." (at most 15 characters), the account name is "COMPUTER\login", and the user's
// unique id is a braced GUID derived from /etc/machine-id and the user id.

#include <cstdint>

namespace win {

// aNumber * aNumerator / aDenominator in 64 bits, rounded half away from zero; -1 for a
// zero denominator or a result outside 32 bits.
int32_t MulDiv(int32_t aNumber, int32_t aNumerator, int32_t aDenominator);

constexpr uint32_t MAX_COMPUTERNAME_LENGTH = 15;

enum EXTENDED_NAME_FORMAT : uint32_t { NameSamCompatible = 2, NameUniqueId = 6 };

// aSize holds the buffer's capacity in characters; on success the length without the NUL.
// A buffer too small fails with ERROR_MORE_DATA and aSize the capacity needed. Failures
// set the last error.
bool GetComputerNameW(char16_t* aBuffer, uint32_t* aSize);
bool GetUserNameExW(uint32_t aNameFormat, char16_t* aBuffer, uint32_t* aSize);
// The 8-bit form; characters outside ASCII become "?".
bool GetUserNameExA(uint32_t aNameFormat, char* aBuffer, uint32_t* aSize);

}  // namespace win
