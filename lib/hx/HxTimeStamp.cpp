/*
 * Converts performance counter ticks to time and sleeps for a time. Stamps hold raw ticks, and
 * TickPeriod, computed once, gives the picoseconds per tick that the conversions multiply by.
 * Integer differences pass through TicksTo, which rounds and saturates; differences in seconds
 * stay doubles. Every sleep ends in SleepWholeMs. With an unknown frequency the period is 0, so
 * differences come out as 0 and SleepTo does not wait, while AddSeconds raises.
 */
#include "lib/hx/HxTimeStamp.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lib/hx/HxApplication.h"
#include "platform/win/Counter.h"
#include "platform/win/WinError.h"

namespace {

constexpr int64_t kPicosecondsPerSecond = 1000000000000;
// One below 0xFFFFFFFF, which Sleep takes as waiting forever.
constexpr uint32_t kLongestSleep = 0xFFFFFFFE;

// A 10 MHz counter gives 100000 ps; 3 MHz gives 333333 ps, the fraction being rounded away.
// TickPeriod keeps the result, a failure's 0 included.
int64_t ComputeTickPeriod() {
  int64_t frequency = 0;
  if (!win::QueryPerformanceFrequency(&frequency) || frequency <= 0) {
    HxApplication()->Log().Error(u"QueryPerformanceFrequency failed!");
    return 0;
  }
  return static_cast<int64_t>(std::nearbyint(static_cast<double>(kPicosecondsPerSecond) / static_cast<double>(frequency)));
}

// aNumerator / aDenominator rounded half to even, for a positive denominator.
__int128 DivideHalfEven(__int128 aNumerator, int64_t aDenominator) {
  __int128 quotient = aNumerator / aDenominator;
  __int128 remainder = aNumerator % aDenominator;
  // Division truncates toward zero; this makes it round down, so the remainder is never negative.
  // -2500 / 1000 goes from -2 rest -500 to -3 rest 500, a tie, and the odd -3 moves up to -2.
  if (remainder < 0) remainder += aDenominator, --quotient;
  const __int128 twice = remainder * 2;
  if (twice > aDenominator || (twice == aDenominator && (quotient & 1) != 0)) ++quotient;
  return quotient;
}

// Microseconds reach the 32-bit limit after about 35 minutes, milliseconds after about 24 days;
// longer spans stay at the limit.
int32_t Saturate32(__int128 aValue) {
  if (aValue > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (aValue < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(aValue);
}

int32_t TicksTo(int64_t aTicks, int64_t aPicosecondsPerUnit) {
  // The product is in picoseconds, which would overflow 64 bits after about 106 days, hence the
  // 128-bit type.
  return Saturate32(DivideHalfEven(static_cast<__int128>(aTicks) * THxTimeStamp::TickPeriod(), aPicosecondsPerUnit));
}

double TicksToSeconds(int64_t aTicks) {
  return static_cast<double>(static_cast<__int128>(aTicks) * THxTimeStamp::TickPeriod()) /
         static_cast<double>(kPicosecondsPerSecond);
}

void SleepWholeMs(int64_t aMilliseconds) {
  win::Sleep(static_cast<uint32_t>(std::clamp<int64_t>(aMilliseconds, 0, kLongestSleep)));
}

}  // namespace

int64_t THxTimeStamp::TickPeriod() {
  static const int64_t period = ComputeTickPeriod();
  return period;
}

THxTimeStamp::THxTimeStamp(bool aUpdate) {
  if (aUpdate) Update();
}

int THxTimeStamp::Compare(const THxTimeStamp& aOther) const {
  const int64_t a = Value(), b = aOther.Value();
  return a < b ? -1 : a > b ? 1 : 0;
}

void THxTimeStamp::Update() { theValue.exchange(GetTimeStamp()); }

void THxTimeStamp::AddSeconds(double aValue) {
  const int64_t period = TickPeriod();
  // The period is a divisor in the next step.
  if (period == 0) throw EHxTimeStamp(u"Counter frequency unknown!");
  const double ticks = std::nearbyint(aValue * static_cast<double>(kPicosecondsPerSecond) / static_cast<double>(period));
  // Beyond the counter's range the stamp stays at its end; no value adds nothing.
  constexpr double kLimit = 9.2e18;
  // The limit lies just inside the 64-bit range, so the cast is defined. NaN is tested first
  // because clamp would let it through.
  const int64_t delta = std::isnan(ticks) ? 0 : static_cast<int64_t>(std::clamp(ticks, -kLimit, kLimit));
  theValue.store(Value() + delta, std::memory_order_relaxed);
}

int32_t THxTimeStamp::GetDiffFromUs(const THxTimeStamp& aOther) const { return TicksTo(Value() - aOther.Value(), 1000000); }
int32_t THxTimeStamp::GetDiffFromMs(const THxTimeStamp& aOther) const {
  return TicksTo(Value() - aOther.Value(), 1000000000);
}
double THxTimeStamp::GetDiffFromS(const THxTimeStamp& aOther) const { return TicksToSeconds(Value() - aOther.Value()); }
int32_t THxTimeStamp::GetDiffFromNowUs() const { return TicksTo(GetTimeStamp() - Value(), 1000000); }
int32_t THxTimeStamp::GetDiffFromNowMs() const { return TicksTo(GetTimeStamp() - Value(), 1000000000); }
double THxTimeStamp::GetDiffFromNowS() const { return TicksToSeconds(GetTimeStamp() - Value()); }

int64_t THxTimeStamp::GetTimeStamp() {
  int64_t count = 0;
  if (!win::QueryPerformanceCounter(&count))
    throw EHxTimeStamp(u"Failed to query performance counter (errno: " + IntToStr(win::GetLastError()) + u")");
  return count;
}

void THxTimeStamp::SleepUs(int32_t aValue) {
  // 1500 µs sleeps 2 ms, 2500 µs also 2 ms, and 500 µs gives 0.
  SleepWholeMs(static_cast<int64_t>(DivideHalfEven(aValue, 1000)));
}

void THxTimeStamp::SleepMs(int32_t aValue) { SleepWholeMs(aValue); }

void THxTimeStamp::SleepS(double aValue) {
  const double ms = std::nearbyint(aValue * 1000.0);
  // Clamped before the cast, as an out-of-range double has no defined integer value. A negative
  // time ends up as 0 in SleepWholeMs.
  SleepWholeMs(std::isnan(ms) ? 0 : static_cast<int64_t>(std::clamp(ms, -1.0, static_cast<double>(kLongestSleep))));
}

void THxTimeStamp::SleepTo(const THxTimeStamp& aValue) {
  const int64_t now = GetTimeStamp();
  // A point already reached returns at once. The time left is rounded to whole milliseconds, so
  // the sleep asked for may be half a millisecond short or long.
  if (now < aValue.Value()) SleepS(TicksToSeconds(aValue.Value() - now));
}
