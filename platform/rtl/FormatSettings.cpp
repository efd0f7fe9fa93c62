#include "platform/rtl/FormatSettings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/rtl/SysUtils.h"

TFormatSettings& FormatSettings() {
  static TFormatSettings theSettings;
  return theSettings;
}

void ResetFormatSettings() { FormatSettings() = TFormatSettings(); }

namespace {

std::u16string Ascii(const std::string& aText) { return std::u16string(aText.begin(), aText.end()); }

}  // namespace

std::u16string FloatToStr(double aValue, const TFormatSettings& aSettings) {
  if (std::isnan(aValue)) return u"NAN";
  if (std::isinf(aValue)) return aValue > 0 ? u"INF" : u"-INF";
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15G", aValue);
  std::string text = buffer;
  // "1.5E+20" -> "1.5E20", "1E-05" -> "1E-5".
  if (const auto e = text.find('E'); e != std::string::npos) {
    std::string mantissa = text.substr(0, e);
    const bool negative = text[e + 1] == '-';
    std::string digits = text.substr(e + 2);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    text = mantissa + "E" + (negative ? "-" : "") + digits;
  }
  std::u16string result = Ascii(text);
  for (char16_t& c : result)
    if (c == u'.') c = aSettings.DecimalSeparator;
  return result == u"-0" ? u"0" : result;
}

namespace {

// The digits of |aValue| with aDecimals decimals, from its 15 significant digits, rounded
// half away from zero: whole part and fraction.
std::pair<std::string, std::string> FixedDigits(double aValue, int aDecimals) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(aValue));
  const std::string text = buffer;
  std::string digits = text.substr(0, 1) + text.substr(2, 14);
  int point = std::atoi(text.c_str() + text.find('e') + 1) + 1;  // digits before the point
  if (point <= 0) {
    digits.insert(0, static_cast<size_t>(1 - point), '0');
    point = 1;
  }
  const size_t keep = static_cast<size_t>(point + aDecimals);
  if (digits.size() < keep + 1) digits.append(keep + 1 - digits.size(), '0');
  const bool up = digits[keep] >= '5';
  digits.resize(keep);
  for (size_t i = digits.size(); up && i-- > 0;) {
    if (digits[i] < '9') {
      ++digits[i];
      break;
    }
    digits[i] = '0';
    if (i == 0) {
      digits.insert(0, 1, '1');
      ++point;
    }
  }
  if (up && digits.empty()) {
    digits = "1";
    ++point;
  }
  std::string whole = digits.substr(0, static_cast<size_t>(point));
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  return {whole.empty() ? "0" : whole, digits.substr(static_cast<size_t>(point))};
}

}  // namespace

std::u16string FloatToStrFixed(double aValue, int aDecimals, bool aThousands, const TFormatSettings& aSettings) {
  if (!std::isfinite(aValue)) return FloatToStr(aValue, aSettings);
  const auto [whole, fraction] = FixedDigits(aValue, std::max(aDecimals, 0));
  std::u16string result = Ascii(whole);
  if (aThousands && aSettings.ThousandSeparator != 0)
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
      result.insert(result.begin() + i, aSettings.ThousandSeparator);
  if (!fraction.empty()) result += aSettings.DecimalSeparator + Ascii(fraction);
  const bool zero = (whole + fraction).find_first_not_of('0') == std::string::npos;
  return aValue < 0 && !zero ? u"-" + result : result;
}

std::optional<double> TryStrToFloat(std::u16string_view aText, const TFormatSettings& aSettings) {
  std::string text;
  size_t i = 0;
  auto digits = [&] {
    const size_t start = i;
    while (i < aText.size() && aText[i] >= u'0' && aText[i] <= u'9') text += static_cast<char>(aText[i++]);
    return i - start;
  };
  if (i < aText.size() && (aText[i] == u'+' || aText[i] == u'-')) text += static_cast<char>(aText[i++]);
  size_t count = digits();
  if (i < aText.size() && aText[i] == aSettings.DecimalSeparator) {
    ++i;
    text += '.';
    count += digits();
  }
  if (count == 0) return std::nullopt;
  if (i < aText.size() && (aText[i] == u'e' || aText[i] == u'E')) {
    text += 'E';
    ++i;
    if (i < aText.size() && (aText[i] == u'+' || aText[i] == u'-')) text += static_cast<char>(aText[i++]);
    if (digits() == 0) return std::nullopt;
  }
  if (i != aText.size()) return std::nullopt;
  const double value = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}
