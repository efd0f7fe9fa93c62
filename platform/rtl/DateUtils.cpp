#include "platform/rtl/DateUtils.h"

#include <sys/stat.h>

#include <cmath>
#include <ctime>

#include "platform/rtl/SysUtils.h"

namespace {

constexpr int64_t SecondsPerDay = 86400;
// Days from 1970-01-01 back to 1899-12-30.
constexpr int64_t UnixEpochDays = 25569;
// 1980-01-01 00:00:00, the first value of the format.
constexpr uint32_t MinFileDate = 0x00210000;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t aYear, int aMonth, int aDay) {
  aYear -= aMonth <= 2;
  const int64_t era = (aYear >= 0 ? aYear : aYear - 399) / 400;
  const int64_t yoe = aYear - era * 400;
  const int64_t doy = (153 * (aMonth + (aMonth > 2 ? -3 : 9)) + 2) / 5 + aDay - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t aDays, int& aYear, int& aMonth, int& aDay) {
  aDays += 719468;
  const int64_t era = (aDays >= 0 ? aDays : aDays - 146096) / 146097;
  const int64_t doe = aDays - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  aDay = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  aMonth = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  aYear = static_cast<int>(yoe + era * 400 + (aMonth <= 2));
}

TDateTime FromLocalTime(time_t aTime) {
  std::tm local{};
  localtime_r(&aTime, &local);
  return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
}

}  // namespace

TDateTime EncodeDateTime(int aYear, int aMonth, int aDay, int aHour, int aMinute, int aSecond) {
  const int64_t days = DaysFromCivil(aYear, aMonth, aDay) + UnixEpochDays;
  return static_cast<double>(days) + (aHour * 3600 + aMinute * 60 + aSecond) / double(SecondsPerDay);
}

void DecodeDateTime(TDateTime aValue, int& aYear, int& aMonth, int& aDay, int& aHour, int& aMinute,
                    int& aSecond) {
  const auto total = static_cast<int64_t>(std::llround(aValue * SecondsPerDay));
  int64_t days = total / SecondsPerDay;
  int64_t seconds = total % SecondsPerDay;
  if (seconds < 0) {
    seconds += SecondsPerDay;
    --days;
  }
  CivilFromDays(days - UnixEpochDays, aYear, aMonth, aDay);
  aHour = static_cast<int>(seconds / 3600);
  aMinute = static_cast<int>(seconds / 60 % 60);
  aSecond = static_cast<int>(seconds % 60);
}

TDateTime Now() { return FromLocalTime(std::time(nullptr)); }

uint32_t DateTimeToFileDate(TDateTime aValue) {
  if (!std::isfinite(aValue) || aValue < EncodeDateTime(1980, 1, 1, 0, 0, 0)) return MinFileDate;
  int year, month, day, hour, minute, second;
  DecodeDateTime(aValue, year, month, day, hour, minute, second);
  if (year > 2107) {
    year = 2107, month = 12, day = 31, hour = 23, minute = 59, second = 58;
  }
  const uint32_t date = uint32_t(year - 1980) << 9 | uint32_t(month) << 5 | uint32_t(day);
  const uint32_t time = uint32_t(hour) << 11 | uint32_t(minute) << 5 | uint32_t(second / 2);
  return date << 16 | time;
}

TDateTime FileDateToDateTime(uint32_t aFileDate) {
  const uint32_t date = aFileDate >> 16, time = aFileDate & 0xFFFF;
  return EncodeDateTime(int(date >> 9) + 1980, int(date >> 5 & 15), int(date & 31), int(time >> 11),
                        int(time >> 5 & 63), int(time & 31) * 2);
}

bool FileAge(const std::u16string& aFileName, TDateTime& aValue) {
  const auto native = StringToUtf8Strict(aFileName);
  struct stat info {};
  if (!native || stat(native->c_str(), &info) != 0) return false;
  aValue = FromLocalTime(info.st_mtime);
  return true;
}
