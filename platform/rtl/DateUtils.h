#pragma once
// Stand-in for the run-time library's date-time value and the MS-DOS date and time of files.
// A TDateTime counts days since 1899-12-30 00:00 local time; the fraction is the time of day.

#include <cstdint>
#include <string>

using TDateTime = double;

TDateTime EncodeDateTime(int aYear, int aMonth, int aDay, int aHour, int aMinute, int aSecond);
void DecodeDateTime(TDateTime aValue, int& aYear, int& aMonth, int& aDay, int& aHour, int& aMinute,
                    int& aSecond);
// The local clock.
TDateTime Now();

// MS-DOS date (high 16 bits) and time (low 16 bits) at 2-second resolution. The format holds
// the years 1980 to 2107; earlier values give 1980-01-01 00:00:00 and later ones
// 2107-12-31 23:59:58.
uint32_t DateTimeToFileDate(TDateTime aValue);
TDateTime FileDateToDateTime(uint32_t aFileDate);

// The last-write time of a file in local time; false when the file cannot be examined.
bool FileAge(const std::u16string& aFileName, TDateTime& aValue);
