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

std::u16string FloatToStrFixed(double aValue, int aDecimals, bool aThousands, const TFormatSettings& aSettings) {
  if (!std::isfinite(aValue)) return FloatToStr(aValue, aSettings);
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", aDecimals, aValue);
  std::string text = buffer;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  const auto point = text.find('.');
  std::string whole = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  std::u16string result = Ascii(whole);
  if (aThousands && aSettings.ThousandSeparator != 0)
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
      result.insert(result.begin() + i, aSettings.ThousandSeparator);
  if (!fraction.empty()) result += aSettings.DecimalSeparator + Ascii(fraction);
  const bool zero = (whole + fraction).find_first_not_of('0') == std::string::npos;
  return negative && !zero ? u"-" + result : result;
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
