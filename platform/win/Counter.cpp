/*
 * Answers counter, frequency and sleep calls from the system's monotonic clock, unless a hook is
 * set for the call. The hooks are shared by the whole process and read without a lock, so set them
 * while no other thread calls in.
 */
#include "platform/win/Counter.h"

#include <time.h>

#include <cerrno>
#include <thread>

#include "platform/win/WinError.h"

namespace win {
namespace {

TCounterHooks& Hooks() {
  static TCounterHooks hooks;
  return hooks;
}

}  // namespace

bool QueryPerformanceCounter(int64_t* aCount) {
  // A hook takes over the whole call, including the null check and the last error.
  if (Hooks().Counter) return Hooks().Counter(aCount);
  timespec now{};
  if (!aCount || ::clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
    // With a null aCount the clock was never asked, so errno says nothing here.
    SetLastError(aCount ? ErrorFromErrno(errno) : ERROR_INVALID_PARAMETER);
    return false;
  }
  *aCount = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
  return true;
}

bool QueryPerformanceFrequency(int64_t* aFrequency) {
  if (Hooks().Frequency) return Hooks().Frequency(aFrequency);
  if (!aFrequency) return SetLastError(ERROR_INVALID_PARAMETER), false;
  *aFrequency = 1000000000;
  return true;
}

void Sleep(uint32_t aMilliseconds) {
  if (Hooks().Sleep) return Hooks().Sleep(aMilliseconds);
  std::this_thread::sleep_for(std::chrono::milliseconds(aMilliseconds));
}

void SetCounterHooks(TCounterHooks aHooks) { Hooks() = std::move(aHooks); }

}  // namespace win
