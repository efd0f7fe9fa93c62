#include "platform/ole/OleAuto.h"

#include <cstdlib>
#include <cstring>

#include "platform/ole/ComObj.h"

namespace {

constexpr size_t kPrefix = sizeof(uint32_t);
// Keeps the byte length within the 32-bit prefix.
constexpr uint32_t kMaxLength = (UINT32_MAX - kPrefix - sizeof(char16_t)) / sizeof(char16_t);

uint8_t* BlockOf(const char16_t* aString) {
  return reinterpret_cast<uint8_t*>(const_cast<char16_t*>(aString)) - kPrefix;
}

uint32_t TextLength(const char16_t* aText) {
  uint32_t length = 0;
  while (aText[length] != u'\0') ++length;
  return length;
}

}  // namespace

BSTR SysAllocStringLen(const char16_t* aText, uint32_t aLength) {
  if (aLength > kMaxLength) return nullptr;
  const uint32_t bytes = aLength * static_cast<uint32_t>(sizeof(char16_t));
  auto* block = static_cast<uint8_t*>(std::malloc(kPrefix + bytes + sizeof(char16_t)));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &bytes, kPrefix);
  auto* text = reinterpret_cast<char16_t*>(block + kPrefix);
  if (aText != nullptr)
    std::memcpy(text, aText, bytes);
  else
    std::memset(text, 0, bytes);
  text[aLength] = u'\0';
  return text;
}

BSTR SysAllocString(const char16_t* aText) {
  if (aText == nullptr) return nullptr;
  return SysAllocStringLen(aText, TextLength(aText));
}

void SysFreeString(BSTR aString) {
  if (aString != nullptr) std::free(BlockOf(aString));
}

uint32_t SysStringByteLen(const char16_t* aString) {
  if (aString == nullptr) return 0;
  uint32_t bytes;
  std::memcpy(&bytes, BlockOf(aString), kPrefix);
  return bytes;
}

uint32_t SysStringLen(const char16_t* aString) {
  return SysStringByteLen(aString) / static_cast<uint32_t>(sizeof(char16_t));
}

bool SysReAllocString(BSTR* aString, const char16_t* aText) {
  if (aString == nullptr) return false;
  BSTR copy = nullptr;
  if (aText != nullptr) {
    copy = SysAllocString(aText);
    if (copy == nullptr) return false;
  }
  SysFreeString(*aString);
  *aString = copy;
  return true;
}

std::u16string BstrToString(const char16_t* aString) {
  if (aString == nullptr) return {};
  return std::u16string(aString, SysStringLen(aString));
}

BSTR StringToBstr(std::u16string_view aText) {
  if (aText.size() > kMaxLength) check(E_OUTOFMEMORY);
  BSTR result = SysAllocStringLen(aText.data(), static_cast<uint32_t>(aText.size()));
  if (result == nullptr) check(E_OUTOFMEMORY);
  return result;
}
