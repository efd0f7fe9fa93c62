/*
 * Takes memory figures and file sizes from the operating system and puts them into a benchmark's
 * counters. The peak is the kernel's own high-water mark, so a reset before a step and a reading
 * after it bound that step.
 */
#include "bench/BenchMeasure.h"

#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace bench {

std::string OutputPath() {
  const char* path = std::getenv("RK_BENCH_OUT");
  return path && *path ? path : "bench-out.xlsx";
}

int64_t PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The kernel gives kB: "VmHWM: 2048 kB" becomes 2097152, since stoll skips the blanks and
    // stops at the unit.
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
  }
  return -1;
}

void ResetPeakResident() {
  malloc_trim(0);
  // Trimming comes first, because writing 5 sets the mark to the resident size of that moment.
  std::ofstream("/proc/self/clear_refs") << "5";
}

int64_t FileBytes(const std::string& aPath) {
  struct stat info {};
  return stat(aPath.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

std::string ReadFile(const std::string& aPath) {
  std::ifstream in(aPath, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + aPath);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void ReportMemoryAndFile(benchmark::State& aState, const std::string& aPath) {
  aState.counters["peak_rss"] = static_cast<double>(PeakResidentBytes());
  if (!aPath.empty()) aState.counters["file_bytes"] = static_cast<double>(FileBytes(aPath));
}

}  // namespace bench
