/*
 * Classifies UTF-16 code units for XML, splits and joins qualified names, and converts numbers to
 * and from XML text. The single-unit tests build up to whole-string checks: names go through
 * IsXmlNameStartChar and IsXmlNameChar, text through IsXmlForbiddenChar and HasLoneSurrogate.
 * AppendFloatXMLText tries two quick formatters before a general two-pass conversion; each of the
 * two leaves aOut untouched when it declines, and where it accepts, its text has to match the
 * general one. Reading goes through TryXMLTextToFloat, on which the variants with a default rest.
 * No function keeps state between calls.
 */
#include "workbook/xml/WbXmlUtils.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/rtl/SysUtils.h"

#include "workbook/xml/WbXmlLng.h"

namespace {

bool InRange(char16_t c, char16_t aLow, char16_t aHigh) { return c >= aLow && c <= aHigh; }

// A double preserves a decimal of up to 15 significant digits, so rounding there removes binary
// noise such as the tail of 0.1 + 0.2.
constexpr int SignificantDigits = 15;

// Digits without trailing zeros (and without a dot left alone).
std::string_view StripZeros(std::string_view aText) {
  // Without a dot the zeros belong to the whole number: 100 must not become 1.
  if (aText.find('.') == std::string_view::npos) return aText;
  while (aText.back() == '0') aText.remove_suffix(1);
  if (aText.back() == '.') aText.remove_suffix(1);
  return aText;
}

// A value that is a whole number of ten-thousandths of at most 15 digits, as most numbers
// of a sheet are: that decimal D reads as aValue exactly when dividing its digits by 10^4
// gives aValue, and a double read from a decimal of 15 digits or fewer rounds to it again.
bool AppendFewDecimalsXMLText(std::string& aOut, double aValue) {
  constexpr double kScale = 10000;
  // The negated test declines NaN as well. The limit keeps scaled at 1e14 or less, which is within
  // 15 digits and far from overflowing int64_t.
  if (!(std::fabs(aValue) < 1e10)) return false;
  const int64_t scaled = std::llround(aValue * kScale);
  // 0.00001 rounds to zero ten-thousandths and 0.12345 has a fifth decimal, so both are left to
  // the next formatter.
  if (scaled == 0 || static_cast<double>(scaled) / kScale != aValue) return false;
  std::array<char, 24> digits;
  const uint64_t magnitude = scaled < 0 ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude);
  std::string_view text(digits.data(), static_cast<size_t>(result.ptr - digits.data()));
  if (scaled < 0) aOut += '-';
  // The last four digits are the decimals. 0.05 gives 500, padded to 0.0500 and stripped to 0.05;
  // 1234.5 gives 12345000, split into 1234 and 5000.
  if (text.size() <= 4) {
    aOut += "0.";
    aOut.append(4 - text.size(), '0');
  } else {
    aOut += text.substr(0, text.size() - 4);
    text.remove_prefix(text.size() - 4);
    // Returning here avoids a dot with nothing after it and guarantees the loop below a non-zero
    // digit to stop at.
    if (text == "0000") return true;
    aOut += '.';
  }
  while (text.back() == '0') text.remove_suffix(1);
  aOut += text;
  return true;
}

// The shortest text that reads back as aValue, when it has at most 15 significant digits:
// a normal double read from such a text gives those digits again when rounded to 15, so it
// is the text of the general way below, found in one conversion instead of two.
bool AppendShortFloatXMLText(std::string& aOut, double aValue) {
  // Declines zero, NaN and subnormals, which have too few bits to hold 15 digits. Infinity would
  // pass, so the caller must have dealt with it.
  if (!(std::fabs(aValue) >= std::numeric_limits<double>::min())) return false;
  std::array<char, 32> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), aValue, std::chars_format::scientific);
  const std::string_view text(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
  const size_t e = text.find('e');
  std::string_view mantissa = text.substr(0, e);
  const bool negative = mantissa.front() == '-';
  if (negative) mantissa.remove_prefix(1);
  std::array<char, 17> digits;
  size_t count = 0;
  for (const char c : mantissa) {
    if (c == '.') continue;
    // A 16th digit means the shortest text is too long for this way.
    if (count == SignificantDigits) return false;
    digits[count++] = c;
  }
  const char* exponentText = text.data() + e + 1;
  if (*exponentText == '+') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, result.ptr, exponent);
  if (negative) aOut += '-';
  // Going through an int drops the plus sign and leading zeros of the exponent: 1.5e+20 becomes
  // 1.5E20 and 1e-07 becomes 1E-7.
  if (exponent < -5 || exponent >= 15) {
    aOut += mantissa;
    aOut += 'E';
    aOut += std::to_string(exponent);
  } else if (exponent < 0) {
    aOut += "0.";
    // 0.00012345 has exponent -4, so three zeros stand between the dot and 12345.
    aOut.append(static_cast<size_t>(-exponent - 1), '0');
    aOut.append(digits.data(), count);
  } else {
    const size_t whole = static_cast<size_t>(exponent) + 1;
    aOut.append(digits.data(), std::min(whole, count));
    // 1.2e12 has the two digits 12 but 13 whole places, so 11 zeros follow.
    if (count < whole) aOut.append(whole - count, '0');
    if (count > whole) {
      aOut += '.';
      aOut.append(digits.data() + whole, count - whole);
    }
  }
  return true;
}

}  // namespace

bool IsXmlNameStartChar(char16_t c) {
  // The gaps at 0xD7, 0xF7 and 0x37E are the multiplication sign, the division sign and the Greek
  // question mark. Surrogates lie in none of the ranges, so a name with a character beyond U+FFFF
  // is rejected.
  return c == u':' || c == u'_' || InRange(c, u'A', u'Z') || InRange(c, u'a', u'z') ||
         InRange(c, 0xC0, 0xD6) || InRange(c, 0xD8, 0xF6) || InRange(c, 0xF8, 0x2FF) ||
         InRange(c, 0x370, 0x37D) || InRange(c, 0x37F, 0x1FFF) || InRange(c, 0x200C, 0x200D) ||
         InRange(c, 0x2070, 0x218F) || InRange(c, 0x2C00, 0x2FEF) || InRange(c, 0x3001, 0xD7FF) ||
         InRange(c, 0xF900, 0xFDCF) || InRange(c, 0xFDF0, 0xFFFD);
}

bool IsXmlNameChar(char16_t c) {
  return IsXmlNameStartChar(c) || c == u'-' || c == u'.' || InRange(c, u'0', u'9') || c == 0xB7 ||
         InRange(c, 0x300, 0x36F) || InRange(c, 0x203F, 0x2040);
}

bool IsValidXmlName(std::u16string_view aName) {
  if (aName.empty() || !IsXmlNameStartChar(aName[0])) return false;
  for (char16_t c : aName.substr(1))
    if (!IsXmlNameChar(c)) return false;
  return true;
}

bool IsXmlWhiteSpace(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' '; }
bool IsDecimalDigit(char16_t c) { return InRange(c, u'0', u'9'); }
bool IsHexDigit(char16_t c) { return IsDecimalDigit(c) || InRange(c, u'A', u'F') || InRange(c, u'a', u'f'); }
bool IsSignChar(char16_t c) { return c == u'+' || c == u'-'; }

bool IsXmlForbiddenChar(char16_t c) {
  // Surrogates pass, because one code unit alone cannot tell half of a pair from a stray one;
  // IsValidXmlText looks at them separately.
  return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

size_t SurrogatePairAt(std::u16string_view aText, size_t aIndex) {
  return IsHighSurrogate(aText[aIndex]) && aIndex + 1 < aText.size() && IsLowSurrogate(aText[aIndex + 1]) ? 2 : 0;
}

char32_t SurrogatePairCodePoint(char16_t aHigh, char16_t aLow) {
  // Each half carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The
  // arguments must already be known to form a pair.
  return 0x10000 + ((char32_t(aHigh) - 0xD800) << 10) + (char32_t(aLow) - 0xDC00);
}

bool IsLoneSurrogateAt(std::u16string_view aText, size_t aIndex) {
  const char16_t c = aText[aIndex];
  if (IsHighSurrogate(c)) return SurrogatePairAt(aText, aIndex) == 0;
  if (IsLowSurrogate(c)) return aIndex == 0 || !IsHighSurrogate(aText[aIndex - 1]);
  return false;
}

bool HasLoneSurrogate(std::u16string_view aText) {
  for (size_t i = 0; i < aText.size(); ++i) {
    // Stepping over the second half keeps the low surrogate of a good pair from being reported as
    // lone.
    if (SurrogatePairAt(aText, i) != 0)
      ++i;
    else if (IsSurrogate(aText[i]))
      return true;
  }
  return false;
}

bool IsValidXmlText(std::u16string_view aText) {
  for (const char16_t c : aText)
    if (IsXmlForbiddenChar(c)) return false;
  return !HasLoneSurrogate(aText);
}

void SplitQName(std::u16string_view aName, std::u16string& aPrefix, std::u16string& aLocalName) {
  // a:b:c gives the prefix a and the local name b:c. aPrefix is assigned before aName is read
  // again, so aName must not view the text of aPrefix.
  aPrefix = PrefixOf(aName);
  aLocalName = LocalNameOf(aName);
}

std::u16string_view LocalNameOf(std::u16string_view aName) {
  const auto colon = aName.find(u':');
  return colon == std::u16string_view::npos ? aName : aName.substr(colon + 1);
}

std::u16string_view PrefixOf(std::u16string_view aName) {
  const auto colon = aName.find(u':');
  return colon == std::u16string_view::npos ? std::u16string_view() : aName.substr(0, colon);
}

bool NameHasPrefix(std::u16string_view aName, std::u16string_view aPrefix, std::u16string& aLocalName) {
  // The size test comes first so that the index of the expected colon exists. aLocalName changes
  // only on a match, and may then be empty.
  if (aName.size() <= aPrefix.size() || aName.substr(0, aPrefix.size()) != aPrefix || aName[aPrefix.size()] != u':')
    return false;
  aLocalName = aName.substr(aPrefix.size() + 1);
  return true;
}

std::u16string JoinQName(std::u16string_view aPrefix, std::u16string_view aLocalName) {
  // The colon is written only between two non-empty parts.
  if (aPrefix.empty()) return std::u16string(aLocalName);
  if (aLocalName.empty()) return std::u16string(aPrefix);
  std::u16string name(aPrefix);
  name += u':';
  name += aLocalName;
  return name;
}

std::u16string_view XmlLineBreakText(TXMLLineBreak aLineBreak) {
  switch (aLineBreak) {
    case TXMLLineBreak::lbLF: return u"\n";
    case TXMLLineBreak::lbCR: return u"\r";
    // lbDoNotProcess shares this text with lbCRLF.
    default: return u"\r\n";
  }
}

std::u16string_view XmlLineBreakEntity(TXMLLineBreak aLineBreak) {
  switch (aLineBreak) {
    case TXMLLineBreak::lbLF: return u"&#xA;";
    case TXMLLineBreak::lbCR: return u"&#xD;";
    default: return u"&#xD;&#xA;";
  }
}

int64_t TVirtualMemoryStream::Write(const void*, int64_t) {
  // Raises even for a count of zero, since neither argument is looked at.
  throw EStreamError(WbXmlLng::CannotWriteToVirtualMemoryStream);
}

void AppendFloatXMLText(std::string& aOut, double aValue) {
  if (std::isnan(aValue)) return void(aOut += "NAN");
  if (std::isinf(aValue)) return void(aOut += aValue > 0 ? "INF" : "-INF");
  // Negative zero compares equal too and so loses its sign.
  if (aValue == 0) return void(aOut += '0');
  if (AppendFewDecimalsXMLText(aOut, aValue) || AppendShortFloatXMLText(aOut, aValue)) return;
  std::array<char, 64> buffer{};
  // One digit before the dot and 14 after it. The exponent is then read from the rounded text, not
  // from aValue: 999999999999999.9 rounds up to 1.00000000000000e+15 and is written as 1E15.
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), aValue, std::chars_format::scientific,
                              SignificantDigits - 1);
  const std::string_view scientific(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
  const size_t e = scientific.find('e');
  const char* exponentText = scientific.data() + e + 1;
  if (*exponentText == '+') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, result.ptr, exponent);
  if (exponent >= -5 && exponent < 15) {
    std::array<char, 64> fixed{};
    // The precision keeps 15 significant digits in all: 0.1 + 0.2 has exponent -1, hence 15
    // decimals, giving 0.300000000000000 and after stripping 0.3.
    result = std::to_chars(fixed.data(), fixed.data() + fixed.size(), aValue, std::chars_format::fixed,
                           SignificantDigits - 1 - exponent);
    aOut += StripZeros(std::string_view(fixed.data(), static_cast<size_t>(result.ptr - fixed.data())));
    return;
  }
  aOut += StripZeros(scientific.substr(0, e));
  aOut += 'E';
  aOut += std::to_string(exponent);
}

std::u16string FloatToXMLText(double aValue) {
  std::string text;
  AppendFloatXMLText(text, aValue);
  return std::u16string(text.begin(), text.end());
}

bool TryXMLTextToFloat(std::u16string_view aText, double& aValue) {
  std::string text;
  for (char16_t c : Trim(aText)) {
    // Has to come before the cast below, which would cut a wider character down to an unrelated
    // one.
    if (c > 0x7F) return false;
    // A comma is a decimal mark and not a group separator: 1,5 reads as 1.5, while 1,234.5 turns
    // into 1.234.5 and fails at the second dot.
    text += c == u',' ? '.' : static_cast<char>(c);
  }
  // std::from_chars accepts a minus sign but no plus sign.
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  // Only decimal numbers: no "inf", "nan" or hexadecimal forms.
  if (text.size() <= digits || !(std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.'))
    return false;
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // Leftover characters, as in 12abc, and values out of range, as in 1e400, fail alike. aValue
  // keeps its old content on failure.
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
  aValue = value;
  return true;
}

double XMLTextToFloat(std::u16string_view aText, double aDefault) {
  double value = 0;
  return TryXMLTextToFloat(aText, value) ? value : aDefault;
}

int64_t XMLTextToInt(std::u16string_view aText, int64_t aDefault) {
  double value = 0;
  // 9.2e18 lies just below 2^63, so the cast cannot overflow; a larger number gives aDefault and
  // is not clamped.
  if (!TryXMLTextToFloat(aText, value) || !(std::fabs(value) < 9.2e18)) return aDefault;
  return static_cast<int64_t>(std::trunc(value));
}
