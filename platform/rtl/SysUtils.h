#pragma once
// Stand-in for the class library's system unit: the exception base, string conversions
// and the small string routines every subsystem uses.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Base of every exception the system raises. The message is UTF-16 like every other text;
// what() gives it as UTF-8 for diagnostics.
class Exception : public std::exception {
public:
  explicit Exception(std::u16string aMessage);
  const std::u16string& Message() const noexcept { return theMessage; }
  void SetMessage(std::u16string aMessage);
  // The class name that a crash report shows.
  virtual const char* ClassName() const noexcept { return "Exception"; }
  const char* what() const noexcept override { return theWhat.c_str(); }

private:
  std::u16string theMessage;
  std::string theWhat;
};

// Declares an exception class that keeps its base's constructors and reports its own name.
#define RK_DECLARE_EXCEPTION(Name, Base)                                  \
  class Name : public Base {                                              \
  public:                                                                 \
    using Base::Base;                                                     \
    const char* ClassName() const noexcept override { return #Name; }     \
  }

RK_DECLARE_EXCEPTION(EConvertError, Exception);
RK_DECLARE_EXCEPTION(EArgumentException, Exception);
RK_DECLARE_EXCEPTION(EListError, Exception);
RK_DECLARE_EXCEPTION(EArgumentOutOfRangeException, EArgumentException);

// UTF-8 <-> UTF-16. Ill-formed input (overlong forms, surrogates, truncated sequences,
// lone surrogates on the UTF-16 side) becomes U+FFFD.
std::u16string Utf8ToString(std::string_view aText);
std::string StringToUtf8(std::u16string_view aText);
// The same bytes as StringToUtf8, appended to aOut.
void AppendStringUtf8(std::string& aOut, std::u16string_view aText);
// Strict form for texts that must round-trip, such as file names: no value when aText
// holds a lone surrogate.
std::optional<std::string> StringToUtf8Strict(std::u16string_view aText);

// Case folding of the letters A to Z only, as every case-insensitive key of the system.
char16_t UpCaseChar(char16_t aChar);
char16_t LoCaseChar(char16_t aChar);
std::u16string UpperCase(std::u16string_view aText);
std::u16string LowerCase(std::u16string_view aText);
bool SameText(std::u16string_view a, std::u16string_view b);
// <0, 0, >0 after folding A-Z.
int CompareText(std::u16string_view a, std::u16string_view b);

std::u16string IntToStr(int64_t aValue);
std::u16string UIntToStr(uint64_t aValue);
// Upper-case hexadecimal with at least aDigits digits.
std::u16string IntToHex(uint64_t aValue, int aDigits);
// Decimal integers with an optional sign and no blanks; no value on anything else or overflow.
std::optional<int64_t> TryStrToInt64(std::u16string_view aText);
// As TryStrToInt64, raising EConvertError "'%s' is not a valid integer value" on failure.
int64_t StrToInt64(std::u16string_view aText);

std::u16string Trim(std::u16string_view aText);

// The texts of Boolean-to-text conversions; an empty list stands for "True" and "False".
extern std::vector<std::u16string> TrueBoolStrs;
extern std::vector<std::u16string> FalseBoolStrs;
// With aUseBoolStrs the first text of TrueBoolStrs or FalseBoolStrs, else "-1" or "0".
std::u16string BoolToStr(bool aValue, bool aUseBoolStrs = false);
// An integer (not 0 is true) or, in any letter case, one of TrueBoolStrs or FalseBoolStrs
// ("True", "False" when empty); aDefault for anything else.
bool StrToBoolDef(std::u16string_view aText, bool aDefault);
