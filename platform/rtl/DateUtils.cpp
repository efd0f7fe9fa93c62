/*
 * Converts between day-count values, civil dates, packed file dates and text. A value counts days
 * from 1899-12-30, with the time as a fraction of a day. Formatting splits a value into checked
 * parts and walks the format code by code; parsing collects digit runs, orders those of a date by
 * the short date format and checks ranges before encoding. Now and Date share one process-wide
 * atomic override of the clock.
 */
#include "platform/rtl/DateUtils.h"

#include <atomic>
#include <limits>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/rtl/SysUtils.h"

namespace {

constexpr int64_t SecondsPerDay = 86400;
// Days from 1970-01-01 back to 1899-12-30.
constexpr int64_t UnixEpochDays = 25569;
// 1980-01-01 00:00:00, the first value of the format.
constexpr uint32_t MinFileDate = 0x00210000;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t aYear, int aMonth, int aDay) {
  // The year is counted from March, so that a leap day falls at its end and month lengths follow
  // one formula. Eras are blocks of 400 years, or 146097 days. For 1970-01-01 the year becomes
  // 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 = 0.
  aYear -= aMonth <= 2;
  const int64_t era = (aYear >= 0 ? aYear : aYear - 399) / 400;
  const int64_t yoe = aYear - era * 400;
  const int64_t doy = (153 * (aMonth + (aMonth > 2 ? -3 : 9)) + 2) / 5 + aDay - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, with the same March-based year.
void CivilFromDays(int64_t aDays, int& aYear, int& aMonth, int& aDay) {
  aDays += 719468;
  const int64_t era = (aDays >= 0 ? aDays : aDays - 146096) / 146097;
  const int64_t doe = aDays - era * 146097;
  // The corrections take out the leap days so that the division by 365 lands on the right year.
  // Day 0 has doe 135080: (135080 - 92 + 3 - 0) / 365 = 369, which with era 4 and month 1 gives
  // 1600 + 369 + 1 = 1970.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  aDay = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  aMonth = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  aYear = static_cast<int>(yoe + era * 400 + (aMonth <= 2));
}

TDateTime FromLocalTime(time_t aTime) {
  std::tm local{};
  // tm counts years from 1900 and months from 0, and the fields are in the process's time zone.
  localtime_r(&aTime, &local);
  return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
}

}  // namespace

// Does not check ranges; TryEncodeDateTime does so before it calls this.
TDateTime EncodeDateTime(int aYear, int aMonth, int aDay, int aHour, int aMinute, int aSecond) {
  const int64_t days = DaysFromCivil(aYear, aMonth, aDay) + UnixEpochDays;
  return static_cast<double>(days) + (aHour * 3600 + aMinute * 60 + aSecond) / double(SecondsPerDay);
}

void DecodeDateTime(TDateTime aValue, int& aYear, int& aMonth, int& aDay, int& aHour, int& aMinute,
                    int& aSecond) {
  // Rounding to whole seconds comes before the split, so a value just short of midnight carries
  // into the next day instead of showing 60 seconds.
  const auto total = static_cast<int64_t>(std::llround(aValue * SecondsPerDay));
  int64_t days = total / SecondsPerDay;
  int64_t seconds = total % SecondsPerDay;
  // Division truncates towards zero, so a negative remainder borrows a day: -0.25 is -21600
  // seconds, which becomes day -1 and 64800 seconds, 1899-12-29 18:00.
  if (seconds < 0) {
    seconds += SecondsPerDay;
    --days;
  }
  CivilFromDays(days - UnixEpochDays, aYear, aMonth, aDay);
  aHour = static_cast<int>(seconds / 3600);
  aMinute = static_cast<int>(seconds / 60 % 60);
  aSecond = static_cast<int>(seconds % 60);
}

namespace {

// NaN means no override; storing any value that is not finite gives the clock back to Now.
std::atomic<double> theNowOverride{std::numeric_limits<double>::quiet_NaN()};

}  // namespace

TDateTime Now() {
  const double fixed = theNowOverride.load();
  return std::isfinite(fixed) ? fixed : FromLocalTime(std::time(nullptr));
}

TDateTime Date() { return std::floor(Now()); }

void SetNowOverride(TDateTime aValue) { theNowOverride.store(aValue); }

uint32_t DateTimeToFileDate(TDateTime aValue) {
  if (!std::isfinite(aValue) || aValue < EncodeDateTime(1980, 1, 1, 0, 0, 0)) return MinFileDate;
  int year, month, day, hour, minute, second;
  DecodeDateTime(aValue, year, month, day, hour, minute, second);
  // The year has seven bits, so 1980 + 127 = 2107 is the last one. Later values become the
  // format's greatest moment.
  if (year > 2107) {
    year = 2107, month = 12, day = 31, hour = 23, minute = 59, second = 58;
  }
  // Fields run from the year down to two-second units, so packed dates compare in time order as
  // plain integers. 1980-01-01 gives 0 << 9 | 1 << 5 | 1 = 0x21 in the upper half; an odd second
  // loses one.
  const uint32_t date = uint32_t(year - 1980) << 9 | uint32_t(month) << 5 | uint32_t(day);
  const uint32_t time = uint32_t(hour) << 11 | uint32_t(minute) << 5 | uint32_t(second / 2);
  return date << 16 | time;
}

TDateTime FileDateToDateTime(uint32_t aFileDate) {
  const uint32_t date = aFileDate >> 16, time = aFileDate & 0xFFFF;
  return EncodeDateTime(int(date >> 9) + 1980, int(date >> 5 & 15), int(date & 31), int(time >> 11),
                        int(time >> 5 & 63), int(time & 31) * 2);
}

// On failure aValue is left untouched. stat follows symbolic links, so the time is that of the
// file a link names.
bool FileAge(const std::u16string& aFileName, TDateTime& aValue) {
  const auto native = StringToUtf8Strict(aFileName);
  struct stat info {};
  if (!native || stat(native->c_str(), &info) != 0) return false;
  aValue = FromLocalTime(info.st_mtime);
  return true;
}

// ---------------------------------------------------------------------------------------
// Texts of dates and times

namespace {

constexpr const char16_t* ShortMonthNames[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                               u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
constexpr const char16_t* LongMonthNames[] = {u"January", u"February", u"March",     u"April",
                                              u"May",     u"June",     u"July",      u"August",
                                              u"September", u"October", u"November", u"December"};
constexpr const char16_t* ShortDayNames[] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
constexpr const char16_t* LongDayNames[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                            u"Thursday", u"Friday", u"Saturday"};

bool IsLeapYear(int aYear) { return (aYear % 4 == 0 && aYear % 100 != 0) || aYear % 400 == 0; }

// aMonth must be 1 to 12, since it indexes the table.
int DaysInMonth(int aYear, int aMonth) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return aMonth == 2 && IsLeapYear(aYear) ? 29 : days[aMonth - 1];
}

// Pads but does not cut: 7 with two digits gives "07", 123 stays "123".
std::u16string Padded(int64_t aValue, size_t aDigits) {
  std::u16string text = IntToStr(aValue);
  if (text.size() < aDigits) text.insert(0, aDigits - text.size(), u'0');
  return text;
}

struct TDateTimeParts {
  int Year, Month, Day, DayOfWeek, Hour, Minute, Second, MilliSecond;
};

std::optional<TDateTimeParts> PartsOf(TDateTime aValue) {
  // The bound keeps the conversions to integers below in range; year 9999 ends near 2958465, and
  // the exact year check follows once the date is decoded.
  if (!std::isfinite(aValue) || std::fabs(aValue) > 3e6) return std::nullopt;
  const double day = std::trunc(aValue);
  int64_t ms = std::llround(std::fabs(aValue - day) * 86400000.0);
  // A fraction that rounds up to a full day is held at 23:59:59.999, because the date has already
  // been taken from the whole part.
  if (ms >= 86400000) ms = 86399999;
  TDateTimeParts parts{};
  int hour, minute, second;
  DecodeDateTime(day, parts.Year, parts.Month, parts.Day, hour, minute, second);
  if (parts.Year < 1 || parts.Year > 9999) return std::nullopt;
  // 1899-12-30 was a Saturday.
  parts.DayOfWeek = static_cast<int>(((static_cast<int64_t>(day) + 6) % 7 + 7) % 7);
  parts.Hour = static_cast<int>(ms / 3600000);
  parts.Minute = static_cast<int>(ms / 60000 % 60);
  parts.Second = static_cast<int>(ms / 1000 % 60);
  parts.MilliSecond = static_cast<int>(ms % 1000);
  return parts;
}

size_t RunLength(const std::u16string& aLower, size_t aStart) {
  size_t end = aStart;
  while (end < aLower.size() && aLower[end] == aLower[aStart]) ++end;
  return end - aStart;
}

bool StartsWith(const std::u16string& aLower, size_t aAt, std::u16string_view aWhat) {
  return aLower.compare(aAt, aWhat.size(), aWhat) == 0;
}

// Positions in the lower-case copy also index aFormat, which supplies the literals in their own
// case. aDepth is 0 for the caller's format and 1 for a settings format spliced into it; at depth
// 1 the codes that splice add nothing, so a settings format that contains them cannot recurse
// without end.
void AppendFormatted(std::u16string& aText, std::u16string_view aFormat, const TDateTimeParts& aParts,
                     const TFormatSettings& aSettings, int aDepth) {
  const std::u16string lower = LowerCase(aFormat);
  const bool twelveHours = lower.find(u"am/pm") != std::u16string::npos || lower.find(u"a/p") != std::u16string::npos ||
                           lower.find(u"ampm") != std::u16string::npos;
  bool afterHour = false;
  for (size_t i = 0; i < lower.size();) {
    const char16_t c = lower[i];
    const size_t run = RunLength(lower, i);
    if (c == u'"' || c == u'\'') {
      const size_t close = lower.find(c, i + 1);
      // Without a closing quote the rest of the format is literal.
      const size_t end = close == std::u16string::npos ? lower.size() : close;
      aText += aFormat.substr(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    // Tested before the single-letter codes, or the m of "am/pm" would be taken for a month or
    // minute.
    if (StartsWith(lower, i, u"am/pm") || StartsWith(lower, i, u"ampm") || StartsWith(lower, i, u"a/p")) {
      const bool shortForm = StartsWith(lower, i, u"a/p");
      const std::u16string_view mark = aParts.Hour < 12 ? (shortForm ? u"a" : u"am") : (shortForm ? u"p" : u"pm");
      // The case of the code's first letter.
      aText += aFormat[i] == u'A' ? UpperCase(mark) : std::u16string(mark);
      i += StartsWith(lower, i, u"am/pm") ? 5 : (shortForm ? 3 : 4);
      continue;
    }
    size_t used = run;
    switch (c) {
      case u'y':
        aText += run <= 2 ? Padded(aParts.Year % 100, 2) : Padded(aParts.Year, 4);
        break;
      case u'm':
        // One or two m's mean minutes only after an hour code, with nothing but colons, blanks or
        // square brackets between: "hh:mm" prints minutes, "dd/mm" the month. Three or more are a
        // month name in either place.
        if (run >= 3) aText += run == 3 ? ShortMonthNames[aParts.Month - 1] : LongMonthNames[aParts.Month - 1];
        else if (afterHour) aText += Padded(aParts.Minute, run);
        else aText += Padded(aParts.Month, run);
        used = std::min<size_t>(run, 4);
        break;
      case u'd':
        used = std::min<size_t>(run, 6);
        if (used <= 2) aText += Padded(aParts.Day, used);
        else if (used == 3) aText += ShortDayNames[aParts.DayOfWeek];
        else if (used == 4) aText += LongDayNames[aParts.DayOfWeek];
        else if (aDepth == 0) AppendFormatted(aText, aSettings.ShortDateFormat, aParts, aSettings, 1);
        break;
      case u'h': {
        int hour = aParts.Hour;
        // The twelve-hour clock has no zero: 0 and 12 show as 12, 13 as 1.
        if (twelveHours) hour = hour % 12 == 0 ? 12 : hour % 12;
        used = std::min<size_t>(run, 2);
        aText += Padded(hour, used);
        break;
      }
      case u'n':
        used = std::min<size_t>(run, 2);
        aText += Padded(aParts.Minute, used);
        break;
      case u's':
        used = std::min<size_t>(run, 2);
        aText += Padded(aParts.Second, used);
        break;
      case u'z':
        used = run >= 3 ? 3 : 1;
        aText += used == 3 ? Padded(aParts.MilliSecond, 3) : IntToStr(aParts.MilliSecond);
        break;
      case u'c':
        used = 1;
        if (aDepth == 0) {
          AppendFormatted(aText, aSettings.ShortDateFormat, aParts, aSettings, 1);
          aText += u' ';
          AppendFormatted(aText, aSettings.LongTimeFormat, aParts, aSettings, 1);
        }
        break;
      default:
        used = 1;
        aText += aFormat[i];
        break;
    }
    if (c == u'h') afterHour = true;
    else if (c != u':' && c != u' ' && c != u'[' && c != u']') afterHour = false;
    i += used;
  }
}

// The numbers of a text, each a run of digits; false for a part too long to be a number.
bool NumbersOf(std::u16string_view aText, std::vector<int>& aNumbers, std::u16string& aRest) {
  aNumbers.clear();
  aRest.clear();
  for (size_t i = 0; i < aText.size();) {
    if (aText[i] < u'0' || aText[i] > u'9') {
      aRest += aText[i++];
      continue;
    }
    int value = 0;
    size_t digits = 0;
    for (; i < aText.size() && aText[i] >= u'0' && aText[i] <= u'9'; ++i, ++digits) value = value * 10 + (aText[i] - u'0');
    if (digits > 4) return false;
    aNumbers.push_back(value);
  }
  return true;
}

}  // namespace

std::optional<TDateTime> TryEncodeDateTime(int aYear, int aMonth, int aDay, int aHour, int aMinute, int aSecond) {
  // The month is tested before the day, because DaysInMonth may only be asked about a valid month.
  if (aYear < 1 || aYear > 9999 || aMonth < 1 || aMonth > 12 || aDay < 1 || aDay > DaysInMonth(aYear, aMonth) ||
      aHour < 0 || aHour > 23 || aMinute < 0 || aMinute > 59 || aSecond < 0 || aSecond > 59)
    return std::nullopt;
  return EncodeDateTime(aYear, aMonth, aDay, aHour, aMinute, aSecond);
}

// A value that is not finite or lies outside years 1 to 9999 gives an empty text.
std::u16string FormatDateTime(std::u16string_view aFormat, TDateTime aValue, const TFormatSettings& aSettings) {
  const std::optional<TDateTimeParts> parts = PartsOf(aValue);
  if (!parts) return {};
  std::u16string text;
  AppendFormatted(text, aFormat, *parts, aSettings, 0);
  return text;
}

std::optional<TDateTime> TryStrToDate(std::u16string_view aText, const TFormatSettings& aSettings) {
  std::vector<int> numbers;
  std::u16string rest;
  if (!NumbersOf(Trim(aText), numbers, rest) || numbers.size() != 3) return std::nullopt;
  for (const char16_t c : rest)
    if (c != u'/' && c != u'.' && c != u'-' && c != u' ') return std::nullopt;
  // The order of day, month and year in the short date format.
  const std::u16string order = LowerCase(aSettings.ShortDateFormat);
  std::vector<std::pair<size_t, char16_t>> positions;
  // Sorting the letters by where they first occur tells which number is which: "m/d/yy" sorts to
  // m, d, y, so "3/4/2024" is the 4th of March.
  for (const char16_t part : {u'd', u'm', u'y'}) positions.emplace_back(order.find(part), part);
  std::sort(positions.begin(), positions.end());
  int day = 0, month = 0, year = 0;
  for (size_t i = 0; i < 3; ++i) {
    if (positions[i].second == u'd') day = numbers[i];
    else if (positions[i].second == u'm') month = numbers[i];
    else year = numbers[i];
  }
  // Two-digit years pivot at 50: 49 becomes 2049 and 50 becomes 1950.
  if (year < 100) year += year < 50 ? 2000 : 1900;
  return TryEncodeDateTime(year, month, day, 0, 0, 0);
}

std::optional<TDateTime> TryStrToTime(std::u16string_view aText, const TFormatSettings&) {
  std::u16string text = LowerCase(Trim(aText));
  int pm = -1;
  for (const auto& [mark, value] : {std::pair<std::u16string_view, int>{u"am", 0}, {u"pm", 1}})
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, mark) == 0) {
      pm = value;
      // Trimmed again so that "3 pm" leaves "3", as a blank in the rest would be refused below.
      text = Trim(std::u16string_view(text).substr(0, text.size() - 2));
    }
  std::vector<int> numbers;
  std::u16string rest;
  if (!NumbersOf(text, numbers, rest) || numbers.empty() || numbers.size() > 3) return std::nullopt;
  // Neighbouring numbers have at least one other character between them, so exactly one colon
  // fewer than numbers means a single colon in each gap and none at the ends. A lone "7" passes as
  // 7:00.
  if (rest != std::u16string(numbers.size() - 1, u':')) return std::nullopt;
  int hour = numbers[0];
  if (pm >= 0) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // 12 am becomes 0, 12 pm becomes 12 and 3 pm becomes 3 + 12 = 15.
    hour = hour % 12 + pm * 12;
  }
  const int minute = numbers.size() > 1 ? numbers[1] : 0;
  const int second = numbers.size() > 2 ? numbers[2] : 0;
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return (hour * 3600 + minute * 60 + second) / double(SecondsPerDay);
}

std::optional<TDateTime> TryStrToDateTime(std::u16string_view aText, const TFormatSettings& aSettings) {
  const std::u16string text = Trim(aText);
  // Only the first blank splits, so "3/4/2024 1:30 pm" hands "1:30 pm" whole to the time parser.
  const size_t blank = text.find(u' ');
  if (blank == std::u16string::npos) {
    if (std::optional<TDateTime> date = TryStrToDate(text, aSettings)) return date;
    return TryStrToTime(text, aSettings);
  }
  const std::optional<TDateTime> date = TryStrToDate(std::u16string_view(text).substr(0, blank), aSettings);
  const std::optional<TDateTime> time = TryStrToTime(std::u16string_view(text).substr(blank + 1), aSettings);
  if (!date || !time) return std::nullopt;
  // The date is a whole number of days and the time a fraction below 1, so the sum holds both.
  return *date + *time;
}
