/*
 * Stores a date, a time or both as one number of days and lets the cell's number format decide
 * which it is. DateTimeFormat reduces that format to plain letters, DateTimeType reads the kind
 * from them, and the cell type, the value and both text forms follow from it. The format therefore
 * has to be in place before a text is read, and changing it later changes the kind without
 * touching the stored number.
 */
#include "workbook/model/ExportCellDateTime.h"

#include <cmath>
#include <optional>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "workbook/model/WbExport.h"

namespace {

using TTypes = TExportCellDateTimeTypeSet;
constexpr TExportCellDateTimeType dtDate = TExportCellDateTimeType::dtDate;
constexpr TExportCellDateTimeType dtTime = TExportCellDateTimeType::dtTime;

bool Has(std::u16string_view aText, std::u16string_view aPart) { return aText.find(aPart) != std::u16string_view::npos; }

// aFrom must not be empty, since a match moves the scan on by its length. Inserted text is not
// scanned again, which lets "h" be replaced by "[h]".
std::u16string ReplaceAll(std::u16string_view aText, std::u16string_view aFrom, std::u16string_view aTo) {
  std::u16string result;
  for (size_t i = 0; i < aText.size();) {
    if (aText.compare(i, aFrom.size(), aFrom) == 0) {
      result += aTo;
      i += aFrom.size();
    } else {
      result += aText[i++];
    }
  }
  return result;
}

// Every ":ss" in any letter case taken out.
std::u16string WithoutSeconds(std::u16string_view aFormat) {
  // The lower-case copy serves only for finding; characters are taken from the original at the
  // same positions, so "HH:mm:SS" gives "HH:mm".
  const std::u16string lower = LowerCase(aFormat);
  std::u16string result;
  for (size_t i = 0; i < aFormat.size();) {
    if (lower.compare(i, 3, u":ss") == 0) {
      i += 3;
      continue;
    }
    result += aFormat[i++];
  }
  return result;
}

std::u16string DateTimeNewCellFormat(const std::u16string& aDate, const std::u16string& aTime) {
  // Two system constants become the single date-time constant, which DateTimeFormat resolves when
  // it is needed. Otherwise both halves are resolved now.
  if (aDate == WBEXPORT_SYS_DATE && aTime == WBEXPORT_SYS_TIME) return std::u16string(WBEXPORT_SYS_DATETIME);
  return WbExportSysFormatToFormat(aDate) + u" " + WbExportSysFormatToFormat(aTime);
}

// aLength digits from aStart; no value for a short text or another character.
std::optional<int> DigitsAt(std::u16string_view aText, size_t aStart, size_t aLength) {
  if (aText.size() < aStart + aLength) return std::nullopt;
  int value = 0;
  for (size_t i = aStart; i < aStart + aLength; ++i) {
    if (aText[i] < u'0' || aText[i] > u'9') return std::nullopt;
    value = value * 10 + (aText[i] - u'0');
  }
  return value;
}

// "yyyy-mm-dd", with "hh:nn:ss" after a blank when aWithTime.
std::optional<double> ReadFixedDateTime(std::u16string_view aText, bool aWithTime) {
  // Only the digit positions are examined; the characters between them and any text after the last
  // digit read are not.
  const auto year = DigitsAt(aText, 0, 4), month = DigitsAt(aText, 5, 2), day = DigitsAt(aText, 8, 2);
  if (!year || !month || !day) return std::nullopt;
  if (!aWithTime) return TryEncodeDateTime(*year, *month, *day, 0, 0, 0);
  const auto hour = DigitsAt(aText, 11, 2), minute = DigitsAt(aText, 14, 2), second = DigitsAt(aText, 17, 2);
  if (!hour || !minute || !second) return std::nullopt;
  return TryEncodeDateTime(*year, *month, *day, *hour, *minute, *second);
}

// "h:m:s" as a fraction of a day; minutes or seconds of 60 or more give 0.
double ReadSqlTime(std::u16string_view aText) {
  // Missing parts stay 0, so "1:30" is 5400000 ms, or 0.0625 of a day. Hours may pass 24:
  // "36:00:00" gives 1.5.
  int64_t parts[3] = {0, 0, 0};
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t colon = aText.find(u':', start);
    const std::u16string_view part = aText.substr(start, colon == std::u16string_view::npos ? aText.size() - start : colon - start);
    const std::optional<int64_t> value = TryStrToInt64(part);
    if (!value || *value < 0 || *value > 100000000) return 0;
    parts[i] = *value;
    if (colon == std::u16string_view::npos) break;
    start = colon + 1;
  }
  if (parts[1] >= 60 || parts[2] >= 60) return 0;
  return static_cast<double>(parts[0] * 3600000 + parts[1] * 60000 + parts[2] * 1000) / 86400000.0;
}

}  // namespace

TExportCellType TExportCellDateTime::GetCellType() const {
  const TTypes types = DateTimeType();
  if (types == TTypes{dtTime}) return TExportCellType::ectTime;
  if (types == TTypes{dtDate}) return TExportCellType::ectDate;
  // Also the answer for a format that shows neither kind, such as "mm" alone.
  return TExportCellType::ectDateTime;
}

double TExportCellDateTime::DateTime() const {
  const TTypes types = DateTimeType();
  const double value = Value();
  // With 45000.75 stored, a date answers 45000 and a time 0.75. A time with "[h]" keeps its whole
  // days, so 1.5 stays 36 hours.
  if (types == TTypes{dtDate}) return std::trunc(value);
  if (types == TTypes{dtTime} && !AllowMoreThan24Hours()) return value - std::trunc(value);
  return value;
}

TExportCellDateTime* TExportCellDateTime::SetDateTime(double aValue) {
  SetValue(aValue);
  return this;
}

std::u16string TExportCellDateTime::DateTimeFormat() const {
  std::u16string format = LowerCase(WbExportSysFormatToFormat(ExcelNumberFormat()));
  // Only the section before the first ";" counts. "[h]" is unwrapped first, because the loop below
  // drops everything in brackets, along with backslashes: "[$-409]d\-mmm;@" ends as "d-mmm".
  format = ReplaceAll(format.substr(0, format.find(u';')), u"[h]", u"h");
  std::u16string result;
  bool inBrackets = false;
  for (const char16_t c : format) {
    if (c == u'[') inBrackets = true;
    else if (c == u']' && inBrackets) inBrackets = false;
    else if (!inBrackets && c != u'\\') result += c;
  }
  return result;
}

TExportCellDateTime* TExportCellDateTime::SetDateTimeFormat(std::u16string_view aDateTimeFormat) {
  // Minutes are stored as "m", so "HH:NN AMPM" becomes "hh:mm am/pm". Each "n" is replaced,
  // wherever it stands in the format.
  std::u16string format = ReplaceAll(LowerCase(aDateTimeFormat), u"n", u"m");
  format = ReplaceAll(ReplaceAll(format, u"ampm", u"am/pm"), u"a/p", u"am/pm");
  SetExcelNumberFormat(format, false);
  return this;
}

TExportCellDateTimeTypeSet TExportCellDateTime::DateTimeType() const {
  const std::u16string format = DateTimeFormat();
  TTypes types;
  // "m" decides nothing, as it can mean month or minute.
  if (Has(format, u"d") || Has(format, u"y")) types.Include(dtDate);
  if (Has(format, u"h") || Has(format, u"s")) types.Include(dtTime);
  return types;
}

// Looks at the stored format, because DateTimeFormat has already removed the brackets.
bool TExportCellDateTime::AllowMoreThan24Hours() const { return Has(LowerCase(ExcelNumberFormat()), u"[h]"); }

TExportCellDateTime* TExportCellDateTime::SetAllowMoreThan24Hours(bool aValue) {
  if (aValue == AllowMoreThan24Hours()) return this;
  // Each "h" gets brackets and neighbouring pairs then merge: "hh:mm:ss" turns into "[h][h]:mm:ss"
  // and then "[h]:mm:ss". Switching off needs only the bracket-free format.
  if (aValue) return SetDateTimeFormat(ReplaceAll(ReplaceAll(DateTimeFormat(), u"h", u"[h]"), u"[h][h]", u"[h]"));
  return SetDateTimeFormat(DateTimeFormat());
}

std::u16string TExportCellDateTime::GetFormattedText() const {
  if (IsEmptyValue()) return {};
  return FormatDateTime(DateTimeFormat(), DateTime(), FormatSettings());
}

void TExportCellDateTime::SetFormattedText(const std::u16string& aText) {
  const std::u16string format = DateTimeFormat();
  const TTypes types = DateTimeType();
  // The position of the year tells whether the time comes last; with the hours before the year, an
  // added ":00" would land behind the date.
  const size_t y = format.find(u'y');
  const size_t h = format.find(u'h');
  std::u16string text = aText;
  // A text without seconds reads as a full time.
  if (!Has(format, u"s") && h != std::u16string::npos && (y == std::u16string::npos || y < h)) text += u":00";
  std::optional<double> value;
  // ISO-like dates are read by position, independent of the format settings. With "yyyy-mm-dd
  // hh:mm", the text "2024-03-05 14:30" has gained ":00" by now, which supplies the seconds that
  // ReadFixedDateTime requires.
  if (!Has(format, u"yyyy-mm-dd")) {
    if (types == TTypes{dtDate}) value = TryStrToDate(text, FormatSettings());
    else if (types == TTypes{dtTime}) value = TryStrToTime(text, FormatSettings());
    else value = TryStrToDateTime(text, FormatSettings());
  } else if (types == TTypes{dtTime}) {
    value = TryStrToTime(text, FormatSettings());
  } else {
    value = ReadFixedDateTime(text, types != TTypes{dtDate});
  }
  if (value) {
    SetValue(*value);
    return;
  }
  SetValue(0);
  // Cleared after the value is stored, so the zero counts as empty and GetFormattedText shows
  // nothing.
  SetValueAssigned(false);
}

std::u16string TExportCellDateTime::GetSqlText() const {
  const TTypes types = DateTimeType();
  const double value = DateTime();
  const TFormatSettings settings;
  if (types == TTypes{dtDate}) return value == 0 ? u"0000-00-00" : FormatDateTime(u"yyyy-mm-dd", value, settings);
  if (types == TTypes{dtTime}) {
    if (value == 0) return u"00:00:00";
    if (!AllowMoreThan24Hours()) return FormatDateTime(u"hh:nn:ss", value, settings);
    // Works on whole seconds without the sign: 1.5 days are 129600 seconds and give "36:0:0",
    // unpadded, which ReadSqlTime reads back as 1.5.
    const int64_t seconds = std::isfinite(value) ? std::llround(std::fabs(value) * 86400) : 0;
    return IntToStr(seconds / 3600) + u":" + IntToStr(seconds / 60 % 60) + u":" + IntToStr(seconds % 60);
  }
  return value == 0 ? u"0000-00-00 00:00:00" : FormatDateTime(u"yyyy-mm-dd hh:nn:ss", value, settings);
}

TExportCell* TExportCellDateTime::SetSqlText(const std::u16string& aText) {
  const TTypes types = DateTimeType();
  // For a date with time, the date must be readable or the value is 0, while the time from
  // position 11 on is optional: "2024-03-05 06:00:00" adds 0.25 to the day, and an unreadable time
  // adds 0.
  if (types == TTypes{dtTime}) SetValue(ReadSqlTime(aText));
  else if (types == TTypes{dtDate}) SetValue(ReadFixedDateTime(aText, false).value_or(0));
  else if (const std::optional<double> date = ReadFixedDateTime(aText, false))
    SetValue(*date + (aText.size() > 11 ? ReadSqlTime(std::u16string_view(aText).substr(11)) : 0));
  else SetValue(0);
  return this;
}

void TExportCellDateTime::ApplyNewCellProperties(TExportWorkSheet& aWorkSheet) {
  TExportCellCustomNumber::ApplyNewCellProperties(aWorkSheet);
  // An automatic setting leaves the alignment that the base has applied.
  if (aWorkSheet.NewCellDateTimeAlignment != TCellHAlignment::cahAuto)
    Style().SetAlignment(aWorkSheet.NewCellDateTimeAlignment);
  // NewCellFormat is virtual, so a derived kind changes its starting format without repeating
  // these steps.
  SetExcelNumberFormat(NewCellFormat(aWorkSheet.NewCellDateFormat, aWorkSheet.NewCellTimeFormat), false);
}

std::u16string TExportCellDateTime::NewCellFormat(const std::u16string& aDate, const std::u16string& aTime) const {
  return DateTimeNewCellFormat(aDate, aTime);
}

std::u16string TExportCellDateTimeWS::NewCellFormat(const std::u16string& aDate, const std::u16string& aTime) const {
  if (aDate == WBEXPORT_SYS_DATE && aTime == WBEXPORT_SYS_TIME) return std::u16string(WBEXPORT_SYS_DATETIME_WS);
  const std::u16string format = DateTimeNewCellFormat(aDate, aTime);
  // "dd.mm.yyyy" with "h:mm:ss" gives "dd.mm.yyyy h:mm". A time format without ":ss" is replaced
  // by "hh:mm" as a whole.
  if (Has(LowerCase(format), u":ss")) return WithoutSeconds(format);
  return WbExportSysFormatToFormat(aDate) + u" hh:mm";
}

std::u16string TExportCellTimeWS::NewCellFormat(const std::u16string&, const std::u16string& aTime) const {
  if (aTime == WBEXPORT_SYS_TIME) return std::u16string(WBEXPORT_SYS_TIME_WS);
  // The date format plays no part here, and a time format without ":ss" passes unchanged.
  return WithoutSeconds(aTime);
}
