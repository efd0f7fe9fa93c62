#pragma once
// Stand-in for the run-time library's date-time value and the MS-DOS date and time of files.
// A TDateTime counts days since 1899-12-30 00:00 local time; the fraction is the time of day.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/FormatSettings.h"

using TDateTime = double;

TDateTime EncodeDateTime(int aYear, int aMonth, int aDay, int aHour, int aMinute, int aSecond);
void DecodeDateTime(TDateTime aValue, int& aYear, int& aMonth, int& aDay, int& aHour, int& aMinute,
                    int& aSecond);
// The value's text by the codes of aFormat, in any letter case: d dd ddd dddd ddddd, m mm
// mmm mmmm (minutes right after an hour), y yy yyyy, h hh, n nn, s ss, z zzz, am/pm a/p
// ampm (12 hours), c, "/" and ":"; quoted parts and other characters as they are. Month and
// day names are English. A negative value's whole part is its day, the fraction's magnitude
// its time. Empty for a non-finite value or a year outside 1..9999.
std::u16string FormatDateTime(std::u16string_view aFormat, TDateTime aValue, const TFormatSettings& aSettings);
// Day, month and year in the order of the short date format, separated by any non-digits; a
// two-digit year is taken near 2000. No value for an impossible date.
std::optional<TDateTime> TryStrToDate(std::u16string_view aText, const TFormatSettings& aSettings);
// Hours, minutes and seconds separated by ":", optionally followed by am/pm.
std::optional<TDateTime> TryStrToTime(std::u16string_view aText, const TFormatSettings& aSettings);
// A date, then after a blank an optional time; or a time alone.
std::optional<TDateTime> TryStrToDateTime(std::u16string_view aText, const TFormatSettings& aSettings);
// The value for a calendar date whose parts may be impossible; no value then.
std::optional<TDateTime> TryEncodeDateTime(int aYear, int aMonth, int aDay, int aHour, int aMinute, int aSecond);

// The local clock, or the fixed time set with SetNowOverride.
TDateTime Now();
// Today's date of that clock (Now without its time of day).
TDateTime Date();
// Fixes what Now and Date answer (tests and reproducible files); a non-finite value lets
// them read the real clock again.
void SetNowOverride(TDateTime aValue);

// MS-DOS date (high 16 bits) and time (low 16 bits) at 2-second resolution. The format holds
// the years 1980 to 2107; earlier values give 1980-01-01 00:00:00 and later ones
// 2107-12-31 23:59:58.
uint32_t DateTimeToFileDate(TDateTime aValue);
TDateTime FileDateToDateTime(uint32_t aFileDate);

// The last-write time of a file in local time; false when the file cannot be examined.
bool FileAge(const std::u16string& aFileName, TDateTime& aValue);
