#pragma once
// Stand-in for the system's wide-string allocator. A BSTR points at UTF-16 code units with
// their byte length in the four bytes before and a NUL after; both sides of the binary
// interface allocate and free through these functions, so that a string made on one side
// can be freed on the other.

#include <cstdint>
#include <string>
#include <string_view>

using BSTR = char16_t*;

// Copies a NUL-terminated text; null for null or when memory runs out.
BSTR SysAllocString(const char16_t* aText);
// A string of aLength code units copied from aText, or zero-filled when aText is null.
BSTR SysAllocStringLen(const char16_t* aText, uint32_t aLength);
void SysFreeString(BSTR aString);
// Code units, from the prefix (embedded NULs count); 0 for null.
uint32_t SysStringLen(const char16_t* aString);
uint32_t SysStringByteLen(const char16_t* aString);
// Replaces *aString by a copy of aText; false, with *aString unchanged, when memory runs out.
bool SysReAllocString(BSTR* aString, const char16_t* aText);

// The text of a BSTR (null is the empty text).
std::u16string BstrToString(const char16_t* aString);
// A new BSTR of aText; raises EOleSysError E_OUTOFMEMORY when memory runs out.
BSTR StringToBstr(std::u16string_view aText);

// Owns one BSTR, such as the result of a host getter.
class TBstr {
public:
  TBstr() = default;
  explicit TBstr(std::u16string_view aText) : theString(StringToBstr(aText)) {}
  ~TBstr() { SysFreeString(theString); }
  TBstr(const TBstr&) = delete;
  TBstr& operator=(const TBstr&) = delete;

  BSTR Get() const { return theString; }
  // For an out argument: frees what is held and hands out the slot.
  BSTR* Out() {
    SysFreeString(theString);
    theString = nullptr;
    return &theString;
  }
  BSTR Detach() {
    BSTR result = theString;
    theString = nullptr;
    return result;
  }
  std::u16string Text() const { return BstrToString(theString); }

private:
  BSTR theString = nullptr;
};
