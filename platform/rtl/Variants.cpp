/*
 * Builds tagged values and converts them to Boolean, floating-point or integer form. theType
 * decides which field holds the value, so each factory sets the tag and its field together and
 * each reader checks the tag first. AsDouble is the common path: AsBoolean and AsInt64 fall back
 * on it for the types they do not handle themselves.
 */
#include "platform/rtl/Variants.h"

#include <cmath>
#include <utility>

#include "platform/rtl/SysUtils.h"

namespace {

constexpr double kCurrencyScale = 10000.0;

// Keeps just the low bits that fit aType and reads them with its sign: 300 as varByte becomes 44,
// 200 as varShortInt becomes -56. Types outside the list raise EArgumentException, varUInt64 among
// them, which has its own factory.
int64_t CutToWidth(TVarType aType, int64_t aValue) {
  switch (aType) {
    case TVarType::varShortInt: return static_cast<int8_t>(aValue);
    case TVarType::varSmallint: return static_cast<int16_t>(aValue);
    case TVarType::varInteger: return static_cast<int32_t>(aValue);
    case TVarType::varByte: return static_cast<uint8_t>(aValue);
    case TVarType::varWord: return static_cast<uint16_t>(aValue);
    case TVarType::varLongWord: return static_cast<uint32_t>(aValue);
    case TVarType::varInt64: return aValue;
    default: throw EArgumentException(u"TVariant.FromInteger: not an integer type.");
  }
}

}  // namespace

TVariant::TVariant(bool aValue) : theType(TVarType::varBoolean) { theBoolean = aValue; }

TVariant::TVariant(int32_t aValue) : theType(TVarType::varInteger) { theInteger = aValue; }

TVariant::TVariant(int64_t aValue) : theType(TVarType::varInt64) { theInteger = aValue; }

TVariant::TVariant(double aValue) : theType(TVarType::varDouble) { theFloat = aValue; }

TVariant::TVariant(std::u16string aValue) : theType(TVarType::varUString), theText(std::move(aValue)) {}

// aValue must point to a zero-terminated text; a null pointer is not allowed.
TVariant::TVariant(const char16_t* aValue) : TVariant(std::u16string(aValue)) {}

TVariant TVariant::Null() {
  TVariant result;
  result.theType = TVarType::varNull;
  return result;
}

TVariant TVariant::FromInteger(TVarType aType, int64_t aValue) {
  TVariant result;
  result.theInteger = CutToWidth(aType, aValue);
  result.theType = aType;
  return result;
}

TVariant TVariant::FromUInt64(uint64_t aValue) {
  TVariant result;
  result.theType = TVarType::varUInt64;
  result.theUnsigned = aValue;
  return result;
}

TVariant TVariant::FromSingle(float aValue) {
  // Widening is exact, so the value keeps the precision of a float: 0.1f reads back as about
  // 0.100000001.
  TVariant result(static_cast<double>(aValue));
  result.theType = TVarType::varSingle;
  return result;
}

TVariant TVariant::FromCurrency(double aValue) {
  TVariant result;
  result.theType = TVarType::varCurrency;
  // The platform's currency holds whole ten-thousandths; out-of-range values saturate.
  const double scaled = std::nearbyint(aValue * kCurrencyScale);
  // Casting a NaN or an out-of-range double to int64_t is undefined, so both are caught first;
  // 9.2e18 lies just below the limit of about 9.223e18. For 1.23456 the scaled 12345.6 is stored
  // as 12346 and read back as 1.2346.
  result.theInteger = std::isnan(scaled) ? 0
                      : scaled >= 9.2e18  ? INT64_MAX
                      : scaled <= -9.2e18 ? INT64_MIN
                                          : static_cast<int64_t>(scaled);
  return result;
}

TVariant TVariant::FromDate(double aDateTime) {
  TVariant result(aDateTime);
  result.theType = TVarType::varDate;
  return result;
}

TVariant TVariant::FromString(TVarType aType, std::u16string aValue, bool aByRef) {
  if (aType != TVarType::varOleStr && aType != TVarType::varString && aType != TVarType::varUString)
    throw EArgumentException(u"TVariant.FromString: not a string type.");
  // Goes through the string constructor, which tags varUString; the requested type then replaces
  // that tag.
  TVariant result(std::move(aValue));
  result.theType = aType;
  result.theByRef = aByRef;
  return result;
}

TVariant TVariant::FromError(int32_t aCode) {
  TVariant result;
  result.theType = TVarType::varError;
  result.theInteger = aCode;
  return result;
}

// Lists exactly the types that FromInteger can make. Currency and error codes also use theInteger
// but mean something else there, and varUInt64 uses theUnsigned.
bool TVariant::IsInteger() const {
  switch (theType) {
    case TVarType::varShortInt:
    case TVarType::varSmallint:
    case TVarType::varInteger:
    case TVarType::varByte:
    case TVarType::varWord:
    case TVarType::varLongWord:
    case TVarType::varInt64: return true;
    default: return false;
  }
}

bool TVariant::IsFloat() const { return theType == TVarType::varSingle || theType == TVarType::varDouble; }

bool TVariant::IsString() const {
  return theType == TVarType::varOleStr || theType == TVarType::varString || theType == TVarType::varUString;
}

bool TVariant::AsBoolean() const {
  if (theType == TVarType::varBoolean) return theBoolean;
  return AsDouble() != 0;
}

// Strings are not parsed: they give 0, as do null values and error codes.
double TVariant::AsDouble() const {
  if (IsInteger()) return static_cast<double>(theInteger);
  if (IsFloat() || theType == TVarType::varDate) return theFloat;
  if (theType == TVarType::varCurrency) return static_cast<double>(theInteger) / kCurrencyScale;
  if (theType == TVarType::varUInt64) return static_cast<double>(theUnsigned);
  if (theType == TVarType::varBoolean) return theBoolean ? 1 : 0;
  return 0;
}

int64_t TVariant::AsInt64() const {
  // Integers return directly because a double cannot hold every value beyond 2^53 exactly.
  if (IsInteger()) return theInteger;
  // Drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
  const double value = std::trunc(AsDouble());
  // Written as a negated "less than" so that NaN, for which every comparison is false, also ends
  // in 0.
  if (!(std::fabs(value) < 9.2e18)) return 0;
  return static_cast<int64_t>(value);
}
