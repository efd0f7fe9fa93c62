#pragma once
// Stand-in for the run-time library's variant: a value tagged with its type. The tags keep
// the platform's numbering; a by-reference string holds its own copy of the text.

#include <cstdint>
#include <string>

enum class TVarType : uint16_t {
  varEmpty = 0x0000,
  varNull = 0x0001,
  varSmallint = 0x0002,
  varInteger = 0x0003,
  varSingle = 0x0004,
  varDouble = 0x0005,
  varCurrency = 0x0006,
  varDate = 0x0007,
  varOleStr = 0x0008,
  varError = 0x000A,
  varBoolean = 0x000B,
  varShortInt = 0x0010,
  varByte = 0x0011,
  varWord = 0x0012,
  varLongWord = 0x0013,
  varInt64 = 0x0014,
  varUInt64 = 0x0015,
  varString = 0x0100,
  varUString = 0x0102,
};

class TVariant {
public:
  // Empty.
  TVariant() = default;
  TVariant(bool aValue);
  TVariant(int32_t aValue);
  TVariant(int64_t aValue);
  TVariant(double aValue);
  TVariant(std::u16string aValue);
  TVariant(const char16_t* aValue);

  static TVariant Null();
  // aType one of the signed or unsigned integer tags up to 32 bits, or varInt64; the value is
  // cut to the tag's width.
  static TVariant FromInteger(TVarType aType, int64_t aValue);
  static TVariant FromUInt64(uint64_t aValue);
  // varSingle keeps single precision.
  static TVariant FromSingle(float aValue);
  // Fixed point with four decimals, as the platform's currency.
  static TVariant FromCurrency(double aValue);
  static TVariant FromDate(double aDateTime);
  // aType varOleStr, varString or varUString.
  static TVariant FromString(TVarType aType, std::u16string aValue, bool aByRef = false);
  static TVariant FromError(int32_t aCode);

  TVarType VarType() const { return theType; }
  bool IsByRef() const { return theByRef; }
  bool IsEmpty() const { return theType == TVarType::varEmpty; }
  bool IsInteger() const;
  bool IsFloat() const;
  bool IsString() const;

  // The value of a Boolean; of a number, whether it is not 0; false for anything else.
  bool AsBoolean() const;
  // A number (integers, floats, currency, date); 0 for anything else.
  double AsDouble() const;
  int64_t AsInt64() const;
  uint64_t AsUInt64() const { return theUnsigned; }
  // The text of a string; empty for anything else.
  const std::u16string& AsString() const { return theText; }

private:
  TVarType theType = TVarType::varEmpty;
  bool theByRef = false;
  union {
    bool theBoolean;
    int64_t theInteger;
    uint64_t theUnsigned = 0;
    double theFloat;
  };
  std::u16string theText;
};
