#pragma once
// What every benchmark reports besides its time: the process's peak resident memory and the
// size of the file it wrote. The driver runs one benchmark per process, so the peak is the
// run's own.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace bench {

// The file a benchmark writes: $RK_BENCH_OUT, else "bench-out.xlsx" in the working folder.
std::string OutputPath();
// VmHWM of /proc/self/status, in bytes.
int64_t PeakResidentBytes();
// Gives freed heap back to the system and restarts the high-water mark from the memory in use
// now, so that the peak of a step after a large set-up is the step's own.
void ResetPeakResident();
int64_t FileBytes(const std::string& aPath);
std::string ReadFile(const std::string& aPath);

// Sets the counters "peak_rss" and "file_bytes" (the latter from aPath when given).
void ReportMemoryAndFile(benchmark::State& aState, const std::string& aPath);

}  // namespace bench
