#pragma once
// Stand-in for the run-time library's format settings and the number texts that follow them.
// The settings are fixed defaults, never the process locale, so that every machine writes
// the same texts; tests may replace them.

#include <optional>
#include <string>
#include <string_view>

struct TFormatSettings {
  char16_t DecimalSeparator = u'.';
  char16_t ThousandSeparator = u',';  // 0 for none
  std::u16string ShortDateFormat = u"dd/mm/yyyy";
  std::u16string LongTimeFormat = u"hh:nn:ss";
  std::u16string ShortTimeFormat = u"hh:nn";
};

// The settings in effect; writable.
TFormatSettings& FormatSettings();
// The defaults again.
void ResetFormatSettings();

// The shortest text of a value with at most 15 significant digits, in exponent form
// ("1E-5", "1.5E20") where the plain form would be longer than 15 digits.
std::u16string FloatToStr(double aValue, const TFormatSettings& aSettings);
// Fixed-point text with aDecimals decimals; with aThousands a separator every three digits.
std::u16string FloatToStrFixed(double aValue, int aDecimals, bool aThousands, const TFormatSettings& aSettings);
// Strict reading of a decimal number with the settings' decimal separator: an optional sign,
// digits, an optional fraction and exponent; no blanks, no infinity, no NaN, no hexadecimal.
std::optional<double> TryStrToFloat(std::u16string_view aText, const TFormatSettings& aSettings);
