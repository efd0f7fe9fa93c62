#pragma once
// Stand-in for the basic types of the component object model: the calling convention of
// the binary interface, HRESULT, GUID and IUnknown.

#include <compare>
#include <cstdint>
#include <string_view>

#if defined(__i386__)
#define SV_CALL __attribute__((stdcall))
#else
#define SV_CALL
#endif

using HRESULT = int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

constexpr bool Succeeded(HRESULT aResult) { return aResult >= 0; }
constexpr bool Failed(HRESULT aResult) { return aResult < 0; }

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];

  friend constexpr bool operator==(const GUID&, const GUID&) = default;
  friend constexpr auto operator<=>(const GUID&, const GUID&) = default;
};
static_assert(sizeof(GUID) == 16);

namespace ole_detail {
constexpr uint32_t HexDigit(char aChar) {
  if (aChar >= '0' && aChar <= '9') return static_cast<uint32_t>(aChar - '0');
  if (aChar >= 'A' && aChar <= 'F') return static_cast<uint32_t>(aChar - 'A' + 10);
  if (aChar >= 'a' && aChar <= 'f') return static_cast<uint32_t>(aChar - 'a' + 10);
  throw "not a hexadecimal digit";  // not a constant expression: a compile error
}
constexpr uint32_t Hex(std::string_view aText, size_t aFrom, size_t aDigits) {
  uint32_t value = 0;
  for (size_t i = 0; i < aDigits; ++i) value = value * 16 + HexDigit(aText[aFrom + i]);
  return value;
}
}  // namespace ole_detail

// A GUID from its registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", checked at
// compile time.
constexpr GUID MakeGuid(std::string_view aText) {
  using ole_detail::Hex;
  if (aText.size() != 38 || aText[0] != '{' || aText[9] != '-' || aText[14] != '-' ||
      aText[19] != '-' || aText[24] != '-' || aText[37] != '}')
    throw "malformed GUID";
  GUID guid{Hex(aText, 1, 8), static_cast<uint16_t>(Hex(aText, 10, 4)),
            static_cast<uint16_t>(Hex(aText, 15, 4)), {}};
  constexpr size_t kBytes[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (size_t i = 0; i < 8; ++i) guid.Data4[i] = static_cast<uint8_t>(Hex(aText, kBytes[i], 2));
  return guid;
}

constexpr GUID GUID_NULL{};
constexpr GUID IID_IUnknown = MakeGuid("{00000000-0000-0000-C000-000000000046}");

// Interfaces declare no destructor: it would take vtable slots.
struct IUnknown {
  virtual HRESULT SV_CALL QueryInterface(const GUID& aIid, void** aObject) = 0;
  virtual uint32_t SV_CALL AddRef() = 0;
  virtual uint32_t SV_CALL Release() = 0;

protected:
  ~IUnknown() = default;
};
