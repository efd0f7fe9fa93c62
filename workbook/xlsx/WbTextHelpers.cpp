#include "workbook/xlsx/WbTextHelpers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"
#include "workbook/xml/WbXmlLng.h"
#include "workbook/xml/WbXmlPDOM.h"
#include "workbook/xml/WbXmlUtils.h"
#include "workbook/xml/WbXmlEscape.h"
#include "workbook/xml/WbXmlWriter.h"

namespace {

constexpr int SignificantDigits = 15;

std::u16string Ascii(std::string_view aText) { return std::u16string(aText.begin(), aText.end()); }

// Digits without trailing zeros (and without a dot left alone).
std::string_view StripZeros(std::string_view aText) {
  if (aText.find('.') == std::string_view::npos) return aText;
  while (aText.back() == '0') aText.remove_suffix(1);
  if (aText.back() == '.') aText.remove_suffix(1);
  return aText;
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

int HexPair(char16_t aHigh, char16_t aLow) {
  const int high = HexValue(aHigh), low = HexValue(aLow);
  return high < 0 || low < 0 ? 0 : high * 16 + low;
}

int HexSingle(char16_t c) { return std::max(HexValue(c), 0) * 17; }

// A value that is a whole number of ten-thousandths of at most 15 digits, as most numbers
// of a sheet are: that decimal D reads as aValue exactly when dividing its digits by 10^4
// gives aValue, and a double read from a decimal of 15 digits or fewer rounds to it again.
bool AppendFewDecimalsXMLText(std::string& aOut, double aValue) {
  constexpr double kScale = 10000;
  if (!(std::fabs(aValue) < 1e10)) return false;
  const int64_t scaled = std::llround(aValue * kScale);
  if (scaled == 0 || static_cast<double>(scaled) / kScale != aValue) return false;
  std::array<char, 24> digits;
  const uint64_t magnitude = scaled < 0 ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude);
  std::string_view text(digits.data(), static_cast<size_t>(result.ptr - digits.data()));
  if (scaled < 0) aOut += '-';
  if (text.size() <= 4) {
    aOut += "0.";
    aOut.append(4 - text.size(), '0');
  } else {
    aOut += text.substr(0, text.size() - 4);
    text.remove_prefix(text.size() - 4);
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
    if (count == SignificantDigits) return false;
    digits[count++] = c;
  }
  const char* exponentText = text.data() + e + 1;
  if (*exponentText == '+') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, result.ptr, exponent);
  if (negative) aOut += '-';
  if (exponent < -5 || exponent >= 15) {
    aOut += mantissa;
    aOut += 'E';
    aOut += std::to_string(exponent);
  } else if (exponent < 0) {
    aOut += "0.";
    aOut.append(static_cast<size_t>(-exponent - 1), '0');
    aOut.append(digits.data(), count);
  } else {
    const size_t whole = static_cast<size_t>(exponent) + 1;
    aOut.append(digits.data(), std::min(whole, count));
    if (count < whole) aOut.append(whole - count, '0');
    if (count > whole) {
      aOut += '.';
      aOut.append(digits.data() + whole, count - whole);
    }
  }
  return true;
}

}  // namespace

void AppendFloatXMLText(std::string& aOut, double aValue) {
  if (std::isnan(aValue)) return void(aOut += "NAN");
  if (std::isinf(aValue)) return void(aOut += aValue > 0 ? "INF" : "-INF");
  if (aValue == 0) return void(aOut += '0');
  if (AppendFewDecimalsXMLText(aOut, aValue) || AppendShortFloatXMLText(aOut, aValue)) return;
  std::array<char, 64> buffer{};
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
  return Ascii(text);
}

bool TryXMLTextToFloat(std::u16string_view aText, double& aValue) {
  std::string text;
  for (char16_t c : Trim(aText)) {
    if (c > 0x7F) return false;
    text += c == u',' ? '.' : static_cast<char>(c);
  }
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  // Only decimal numbers: no "inf", "nan" or hexadecimal forms.
  if (text.size() <= digits || !(std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.'))
    return false;
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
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
  if (!TryXMLTextToFloat(aText, value) || !(std::fabs(value) < 9.2e18)) return aDefault;
  return static_cast<int64_t>(std::trunc(value));
}

std::u16string BoolToXMLText(bool aValue) { return aValue ? u"1" : u"0"; }
bool XMLTextIsTrue(std::u16string_view aText) { return aText == u"1"; }
bool XMLTextToBoolDef(std::u16string_view aText, bool aDefault) { return aDefault ? aText != u"0" : aText == u"1"; }
bool TextIsTrue(std::u16string_view aText) {
  return !aText.empty() && (aText[0] == u'1' || aText[0] == u'T' || aText[0] == u't');
}

std::u16string ColorToHTML(TColor aColor, bool aHashPrefix) {
  const auto rgb = static_cast<uint32_t>(SystemColorToRGB(aColor));
  const uint32_t value = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
  return (aHashPrefix ? u"#" : u"") + IntToHex(value, 6);
}

std::u16string ColorToARGBText(TColor aColor, bool aAlphaPrefix) {
  return (aAlphaPrefix ? u"FF" : u"") + UpperCase(ColorToHTML(aColor, false));
}

TColor HTMLToColor(std::u16string_view aText) {
  if (aText.size() == 4 || aText.size() == 7) {
    if (aText[0] != u'#') return clNone;
    aText.remove_prefix(1);
  }
  if (aText.size() == 3) return RGB(HexSingle(aText[0]), HexSingle(aText[1]), HexSingle(aText[2]));
  if (aText.size() == 6)
    return RGB(HexPair(aText[0], aText[1]), HexPair(aText[2], aText[3]), HexPair(aText[4], aText[5]));
  return clNone;
}

std::u16string XMLEscapeText(std::u16string_view aText, bool aNbspEdges, bool aLineBreakEntities) {
  if (!IsValidXmlText(aText)) throw EXmlWriterInvalidString(Format(WbXmlLng::InvalidText, aText));
  TXmlEscapeRules rules = kXmlPartEscape;
  rules.CREntity = rules.LFEntity = aLineBreakEntities;
  std::u16string result = EscapedXml(aText, rules);
  if (aNbspEdges && !result.empty()) {
    if (result.front() == u' ') result.replace(0, 1, u"&nbsp;");
    if (result.back() == u' ') result.replace(result.size() - 1, 1, u"&nbsp;");
  }
  return result;
}

std::u16string ReplaceAllNoCase(std::u16string_view aText, std::u16string_view aOld, std::u16string_view aNew) {
  if (aOld.empty()) return std::u16string(aText);
  const std::u16string text = LowerCase(aText), old = LowerCase(aOld);
  std::u16string result;
  size_t from = 0;
  for (size_t at = text.find(old); at != std::u16string::npos; at = text.find(old, from)) {
    result += aText.substr(from, at - from);
    result += aNew;
    from = at + old.size();
  }
  result += aText.substr(from);
  return result;
}

char* WriteColLetters(char* aOut, int64_t aCol) {
  if (aCol < 0) return aOut;
  int count = 0;
  for (int64_t value = aCol + 1; value > 0; value = (value - 1) / 26) ++count;
  char* const end = aOut + count;
  char* letter = end;
  for (int64_t value = aCol + 1; value > 0; value = (value - 1) / 26)
    *--letter = static_cast<char>('A' + (value - 1) % 26);
  return end;
}

std::u16string ColIndexToLetters(int64_t aCol) {
  char letters[kMaxColLetters];
  return Ascii(std::string_view(letters, static_cast<size_t>(WriteColLetters(letters, aCol) - letters)));
}

std::u16string RangeRefText(int64_t aMaxColCount, int64_t aMaxRowCount, int64_t aCol, int64_t aRow,
                            int64_t aColSpan, int64_t aRowSpan) {
  const int64_t startCol = std::max<int64_t>(aCol, 0), startRow = std::max<int64_t>(aRow, 0);
  const int64_t endCol = aCol < 0 || aColSpan <= 0 ? aMaxColCount - 1 : aCol + aColSpan - 1;
  const int64_t endRow = aRow < 0 || aRowSpan < 0 ? aMaxRowCount : aRow + std::max<int64_t>(aRowSpan, 1);
  return ColIndexToLetters(startCol) + IntToStr(startRow + 1) + u":" + ColIndexToLetters(endCol) + IntToStr(endRow);
}

std::u16string BorderStyleToXLSXText(TCellBorderStyle aStyle) {
  switch (aStyle) {
    case TCellBorderStyle::ebThin: return u"thin";
    case TCellBorderStyle::ebMedium: return u"medium";
    case TCellBorderStyle::ebDashed: return u"dashed";
    case TCellBorderStyle::ebDotted: return u"dotted";
    case TCellBorderStyle::ebThick: return u"thick";
    case TCellBorderStyle::ebDouble: return u"double";
    case TCellBorderStyle::ebHair: return u"hair";
    case TCellBorderStyle::ebMediumDashed: return u"mediumDashed";
    case TCellBorderStyle::ebDashDotted: return u"dashDot";
    case TCellBorderStyle::ebMediumDashDotted: return u"mediumDashDot";
    case TCellBorderStyle::ebDashDotDotted: return u"dashDotDot";
    case TCellBorderStyle::ebMediumDashDotDotted: return u"mediumDashDotDot";
    case TCellBorderStyle::ebSlantedDashDotted: return u"slantDashDot";
    default: return u"none";
  }
}

std::u16string HAlignToXLSXText(TCellHAlignment aAlignment) {
  switch (aAlignment) {
    case TCellHAlignment::cahLeft: return u"left";
    case TCellHAlignment::cahCenter: return u"center";
    case TCellHAlignment::cahRight: return u"right";
    case TCellHAlignment::cahFilled: return u"fill";
    case TCellHAlignment::cahJustify: return u"justify";
    case TCellHAlignment::cahCenterContinuous: return u"centerContinuous";
    case TCellHAlignment::cahDistributed: return u"distributed";
    default: return u"";
  }
}

std::u16string PageOrientationText(TExportPageOrientation aOrientation) {
  return aOrientation == TExportPageOrientation::epoLandscape ? u"landscape" : u"portrait";
}

std::u16string PageOrderText(TExportFlowOrientation aOrder) {
  return aOrder == TExportFlowOrientation::efoTopToBottom ? u"downThenOver" : u"overThenDown";
}

void WritePatternFill(TColor aColor, bool aBgOnly, TXMLNode* aParent) {
  PXMLNode fill = aParent->AddChild(u"patternFill");
  if (aColor == clNone) {
    fill->SetAttribute(u"patternType", u"none");
  } else if (aColor == clBtnFace) {
    fill->SetAttribute(u"patternType", u"gray125");
  } else {
    fill->SetAttribute(u"patternType", u"solid");
    const std::u16string rgb = ColorToARGBText(aColor, true);
    if (aBgOnly) {
      fill->AddChild(u"bgColor")->SetAttribute(u"rgb", rgb);
    } else {
      fill->AddChild(u"fgColor")->SetAttribute(u"rgb", rgb);
      fill->AddChild(u"bgColor")->SetAttribute(u"indexed", u"64");
    }
  }
}
