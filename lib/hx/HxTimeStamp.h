#pragma once
// A point in time in ticks of the performance counter, with differences in microseconds,
// milliseconds and seconds, and sleeps for a time or up to a point in time.

#include <atomic>
#include <cstdint>

#include "platform/rtl/SysUtils.h"

RK_DECLARE_EXCEPTION(EHxTimeStamp, Exception);

class THxTimeStamp {
public:
  explicit THxTimeStamp(bool aUpdate = false);
  THxTimeStamp(const THxTimeStamp& aOther) : theValue(aOther.Value()) {}
  THxTimeStamp& operator=(const THxTimeStamp& aOther) {
    Assign(aOther);
    return *this;
  }

  int64_t Value() const { return theValue.load(std::memory_order_relaxed); }
  void Assign(const THxTimeStamp& aOther) { theValue.store(aOther.Value(), std::memory_order_relaxed); }
  // -1, 0 or 1 as this stamp is earlier than, equal to or later than aOther.
  int Compare(const THxTimeStamp& aOther) const;
  bool IsEmpty() const { return Value() == 0; }
  // Takes the counter now, in one atomic store.
  void Update();
  // Raises EHxTimeStamp "Counter frequency unknown!" when the frequency could not be read.
  void AddSeconds(double aValue);

  // (this − aOther), rounded half to even and kept within 32 bits.
  int32_t GetDiffFromUs(const THxTimeStamp& aOther) const;
  int32_t GetDiffFromMs(const THxTimeStamp& aOther) const;
  double GetDiffFromS(const THxTimeStamp& aOther) const;
  // The time elapsed since this stamp.
  int32_t GetDiffFromNowUs() const;
  int32_t GetDiffFromNowMs() const;
  double GetDiffFromNowS() const;

  // Raises EHxTimeStamp "Failed to query performance counter (errno: N)".
  static int64_t GetTimeStamp();
  // Sleeps rounded half to even to whole milliseconds, within 0 .. 0xFFFFFFFE.
  static void SleepUs(int32_t aValue);
  static void SleepMs(int32_t aValue);
  static void SleepS(double aValue);
  static void SleepTo(const THxTimeStamp& aValue);

  // Length of one tick in picoseconds, found on first use; 0 when the frequency query
  // failed (logged as an error).
  static int64_t TickPeriod();

private:
  std::atomic<int64_t> theValue{0};
};
