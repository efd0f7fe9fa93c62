#pragma once
// The one formatter of the system. Texts from language files and message tables are
// formats, so the formatter accepts only what it can fill from the given arguments and
// raises EConvertError on anything else instead of reading past them.
//
// Specifier: "%" [index ":"] ["-"] [width] ["." precision] type, with the types
//   s  a text (precision = most characters taken)
//   d  a signed integer (precision = least digits)
//   u  an unsigned integer, negative values as their two's complement of the argument's width
//   x  upper-case hexadecimal, as u
// and "%%" for a percent sign. An index picks an argument (from 0); the next specifier
// without one takes the argument after it.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class TFormatArg {
public:
  enum class TKind { fkInteger, fkUnsigned, fkText };

  TFormatArg(int32_t aValue) : theKind(TKind::fkInteger), theInteger(aValue), theBits(32) {}
  TFormatArg(int64_t aValue) : theKind(TKind::fkInteger), theInteger(aValue), theBits(64) {}
  TFormatArg(uint32_t aValue) : theKind(TKind::fkUnsigned), theUnsigned(aValue), theBits(32) {}
  TFormatArg(uint64_t aValue) : theKind(TKind::fkUnsigned), theUnsigned(aValue), theBits(64) {}
  TFormatArg(long long aValue) : TFormatArg(static_cast<int64_t>(aValue)) {}
  TFormatArg(unsigned long long aValue) : TFormatArg(static_cast<uint64_t>(aValue)) {}
  TFormatArg(std::u16string_view aText) : theKind(TKind::fkText), theText(aText) {}
  TFormatArg(const std::u16string& aText) : theKind(TKind::fkText), theText(aText) {}
  TFormatArg(const char16_t* aText) : theKind(TKind::fkText), theText(aText) {}

  TKind Kind() const { return theKind; }
  int64_t Integer() const { return theInteger; }
  uint64_t Unsigned() const { return theUnsigned; }
  int Bits() const { return theBits; }
  std::u16string_view Text() const { return theText; }

private:
  TKind theKind;
  int64_t theInteger = 0;
  uint64_t theUnsigned = 0;
  int theBits = 0;
  std::u16string_view theText;
};

std::u16string Format(std::u16string_view aFormat, std::initializer_list<TFormatArg> aArgs);

template <typename... TArgs>
std::u16string Format(std::u16string_view aFormat, const TArgs&... aArgs) {
  return Format(aFormat, std::initializer_list<TFormatArg>{TFormatArg(aArgs)...});
}
