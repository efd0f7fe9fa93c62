#pragma once
// Stand-in for the system's performance counter and sleep: CLOCK_MONOTONIC in nanoseconds.
// Tests may put a fake clock in their place.

#include <cstdint>
#include <functional>

namespace win {

// Failures set the last error.
bool QueryPerformanceCounter(int64_t* aCount);
bool QueryPerformanceFrequency(int64_t* aFrequency);
void Sleep(uint32_t aMilliseconds);

struct TCounterHooks {
  std::function<bool(int64_t*)> Counter;
  std::function<bool(int64_t*)> Frequency;
  std::function<void(uint32_t)> Sleep;
};
// Test control: the hooks that are set replace the system's; default hooks restore it.
void SetCounterHooks(TCounterHooks aHooks);

}  // namespace win
