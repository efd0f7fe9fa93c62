#include "workbook/model/ExportCellNumberKinds.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

namespace {

// aText without blanks and without any occurrence of aRemoved in any letter case.
std::u16string WithoutBlanksAnd(std::u16string_view aText, std::u16string_view aRemoved) {
  const std::u16string upper = UpperCase(aText);
  const std::u16string removed = UpperCase(aRemoved);
  std::u16string result;
  for (size_t i = 0; i < aText.size();) {
    if (!removed.empty() && upper.compare(i, removed.size(), removed) == 0) {
      i += removed.size();
      continue;
    }
    if (aText[i] != u' ') result += aText[i];
    ++i;
  }
  return result;
}

std::optional<double> ReadNumber(std::u16string_view aText) { return TryStrToFloat(aText, FormatSettings()); }

}  // namespace

// ---------------------------------------------------------------------------------------
// TExportCellPercent

std::u16string TExportCellPercent::GetFormattedText() const {
  if (IsEmptyValue()) return {};
  const std::u16string text = FormatValue(Value() * 100);
  return text.empty() ? text : text + u"%";
}

void TExportCellPercent::SetFormattedText(const std::u16string& aText) {
  if (const std::optional<double> value = ReadNumber(WithoutBlanksAnd(aText, u"%"))) {
    SetValue(*value / 100);
    return;
  }
  SetValue(0);
  SetValueAssigned(false);
}

// ---------------------------------------------------------------------------------------
// TExportCellCurrency

void TExportCellCurrency::DoCreate() {
  TExportCellNumber::DoCreate();
  SetThousandSep(true);
}

TExportCellCurrency* TExportCellCurrency::SetCurrencyStr(std::u16string_view aValue) {
  theCurrencyStr.clear();
  for (const char16_t c : aValue)
    if (c != u'\'' && c != u'"') theCurrencyStr += c;
  return this;
}

TExportCellCurrency* TExportCellCurrency::SetCurrencyPos(TExportCellCurrencyPosition aValue) {
  theCurrencyPos = aValue;
  return this;
}

std::u16string TExportCellCurrency::FormatCurrencyPart() const {
  if (theCurrencyPos == TExportCellCurrencyPosition::ecpAfter) return {};
  std::u16string part = u"\"" + theCurrencyStr + u"\"\\ ";
  if (theCurrencyPos == TExportCellCurrencyPosition::ecpBeforeFill) part += u"* ";
  return part;
}

std::u16string TExportCellCurrency::GetFormatPrefix(bool aNegative) const {
  std::u16string prefix;
  if (aNegative) prefix = (NegativeRed() ? u"[Red]" : u"") + FormatCurrencyPart() + u"\\-";
  else prefix = FormatCurrencyPart();
  if (ThousandSep()) prefix += u"#,##";
  return prefix;
}

std::u16string TExportCellCurrency::GetFormatSuffix() const {
  if (theCurrencyPos != TExportCellCurrencyPosition::ecpAfter) return {};
  return u"\\ \"" + theCurrencyStr + u"\"";
}

void TExportCellCurrency::AssignNumberFormatRec(const TNumberFormatRec& aRec) {
  TExportCellNumber::AssignNumberFormatRec(aRec);
  SetCurrencyStr(aRec.CurrencyStr);
  SetCurrencyPos(aRec.CurrencyPos);
}

std::u16string TExportCellCurrency::GetFormattedText() const {
  const std::u16string text = FormatValue(Value());
  if (text.empty() || theCurrencyStr.empty()) return text;
  if (theCurrencyPos == TExportCellCurrencyPosition::ecpAfter) return text + u" " + theCurrencyStr;
  return theCurrencyStr + u" " + text;
}

void TExportCellCurrency::SetFormattedText(const std::u16string& aText) {
  if (const std::optional<double> value = ReadNumber(WithoutBlanksAnd(aText, theCurrencyStr))) {
    SetValue(*value);
    return;
  }
  SetValue(0);
  SetValueAssigned(false);
}

void TExportCellCurrency::AssignTo(TPersistent* aDest) const {
  if (auto* dest = dynamic_cast<TExportCellCurrency*>(aDest); dest && dest != this) {
    dest->theCurrencyStr = theCurrencyStr;
    dest->theCurrencyPos = theCurrencyPos;
  }
  TExportCellNumber::AssignTo(aDest);
}

// ---------------------------------------------------------------------------------------
// TExportCellScientific

TExportCellScientific* TExportCellScientific::SetExponentDigits(int aValue) {
  theExponentDigits = static_cast<TExponentDigits>(std::clamp(aValue, 1, 3));
  return this;
}

void TExportCellScientific::AssignNumberFormatRec(const TNumberFormatRec& aRec) {
  TExportCellNumber::AssignNumberFormatRec(aRec);
  SetExponentDigits(aRec.ExponentDigits);
}

std::u16string TExportCellScientific::GetFormattedText() const {
  if (IsEmptyValue()) return {};
  double mantissa = Value();
  int exponent = 0;
  if (mantissa != 0) {
    for (; std::fabs(mantissa) >= 10; ++exponent) mantissa /= 10;
    for (; std::fabs(mantissa) < 1; --exponent) mantissa *= 10;
    // 9.996 shown with two decimals would read "10.00": the next power carries it.
    if (DecimalPlaces() >= 0) {
      const double scale = std::pow(10.0, DecimalPlaces());
      if (std::round(std::fabs(mantissa) * scale) / scale >= 10) {
        mantissa /= 10;
        ++exponent;
      }
    }
  }
  const std::u16string text = FormatValue(mantissa);
  if (text.empty()) return text;
  std::u16string digits = IntToStr(std::abs(exponent));
  if (digits.size() < theExponentDigits) digits.insert(0, theExponentDigits - digits.size(), u'0');
  return text + u"E" + (exponent < 0 ? u"-" : u"+") + digits;
}

void TExportCellScientific::AssignTo(TPersistent* aDest) const {
  if (auto* dest = dynamic_cast<TExportCellScientific*>(aDest); dest && dest != this)
    dest->theExponentDigits = theExponentDigits;
  TExportCellNumber::AssignTo(aDest);
}

// ---------------------------------------------------------------------------------------
// TExportCellFraction

TExportCellFraction* TExportCellFraction::SetFractionDigits(int aValue) {
  theFractionDigits = static_cast<TFractionDigits>(std::clamp(aValue, 1, 4));
  return this;
}

std::u16string TExportCellFraction::GetExportNumberFormat() const {
  const std::u16string& explicitFormat = ExcelNumberFormat();
  if (!explicitFormat.empty() && explicitFormat != u"@") return explicitFormat;
  const std::u16string marks(theFractionDigits, u'?');
  const std::u16string positive = (ThousandSep() ? u"#,##" : u"#") + std::u16string(u" ") + marks + u"/" + marks;
  return NegativeRed() ? positive + u";[Red]-" + positive : positive;
}

void TExportCellFraction::AssignNumberFormatRec(const TNumberFormatRec& aRec) {
  TExportCellNumber::AssignNumberFormatRec(aRec);
  SetFractionDigits(aRec.FractionDigits);
}

std::u16string TExportCellFraction::GetFormattedText() const {
  if (IsEmptyValue()) return {};
  static constexpr int32_t kMaxDenominators[] = {9, 99, 999, 9999};
  return FractionText(kMaxDenominators[theFractionDigits - 1], Value());
}

void TExportCellFraction::SetFormattedText(const std::u16string& aText) {
  const auto unreadable = [this] {
    SetValue(0);
    SetValueAssigned(false);
  };
  // A plain number keeps its decimals: "1.5" is one and a half, not fifteen.
  if (aText.find_first_of(u" /") == std::u16string::npos) {
    if (const std::optional<double> value = ReadNumber(aText)) SetValue(*value);
    else unreadable();
    return;
  }
  std::u16string text;
  for (const char16_t c : aText)
    if (c != u'.' && c != u',') text += c;
  int64_t whole = 0;
  std::u16string_view rest = text;
  if (const size_t blank = text.find(u' '); blank != std::u16string::npos) {
    whole = TryStrToInt64(rest.substr(0, blank)).value_or(0);
    rest = rest.substr(blank + 1);
  }
  const size_t slash = rest.find(u'/');
  if (slash == std::u16string_view::npos) {
    if (rest.empty()) SetValue(static_cast<double>(whole));
    else unreadable();
    return;
  }
  const std::optional<int64_t> numerator = TryStrToInt64(rest.substr(0, slash));
  const std::optional<int64_t> denominator = TryStrToInt64(rest.substr(slash + 1));
  if (!numerator || !denominator || *denominator == 0) {
    unreadable();
    return;
  }
  const double part = static_cast<double>(*numerator) / static_cast<double>(*denominator);
  SetValue(whole >= 0 ? static_cast<double>(whole) + part : static_cast<double>(whole) - part);
}

void TExportCellFraction::AssignTo(TPersistent* aDest) const {
  if (auto* dest = dynamic_cast<TExportCellFraction*>(aDest); dest && dest != this)
    dest->theFractionDigits = theFractionDigits;
  TExportCellNumber::AssignTo(aDest);
}
