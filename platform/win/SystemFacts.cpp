#include "platform/win/SystemFacts.h"

#include <dirent.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/rtl/SysUtils.h"

namespace win {
namespace {

constexpr char kDefaultCpuRoot[] = "/sys/devices/system/cpu";
constexpr char kDefaultProcRoot[] = "/proc";

struct TRoots {
  std::string cpu = kDefaultCpuRoot;
  std::string proc = kDefaultProcRoot;
};

TRoots& Roots() {
  static TRoots roots;
  return roots;
}

std::optional<std::string> ReadLine(const std::string& aPath) {
  std::ifstream in(aPath);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  return line;
}

std::optional<long long> ReadNumber(const std::string& aPath) {
  const auto line = ReadLine(aPath);
  if (!line) return std::nullopt;
  char* end = nullptr;
  const long long value = std::strtoll(line->c_str(), &end, 10);
  if (end == line->c_str()) return std::nullopt;
  return value;
}

// Processor numbers of a list such as "0-3,5".
std::vector<int> ParseCpuList(const std::string& aList) {
  std::vector<int> cpus;
  std::stringstream in(aList);
  std::string range;
  while (std::getline(in, range, ',')) {
    int first = 0, last = 0;
    const int got = std::sscanf(range.c_str(), "%d-%d", &first, &last);
    if (got < 1 || first < 0) continue;
    if (got == 1) last = first;
    for (int cpu = first; cpu <= last && cpu - first < 65536; ++cpu) cpus.push_back(cpu);
  }
  return cpus;
}

std::vector<int> OnlineCpus() {
  const auto list = ReadLine(Roots().cpu + "/online");
  if (list) return ParseCpuList(*list);
  const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
  std::vector<int> cpus;
  for (int cpu = 0; cpu < count; ++cpu) cpus.push_back(cpu);
  return cpus;
}

struct TCpuTopology {
  long long package;
  long long core;
};

std::optional<TCpuTopology> Topology(int aCpu) {
  const std::string dir = Roots().cpu + "/cpu" + std::to_string(aCpu) + "/topology/";
  const auto package = ReadNumber(dir + "physical_package_id");
  const auto core = ReadNumber(dir + "core_id");
  if (!package || !core) return std::nullopt;
  return TCpuTopology{*package, *core};
}

// "cpu MHz" of the first processor in cpuinfo, rounded.
uint32_t CpuInfoMHz() {
  std::ifstream in(Roots().proc + "/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("cpu MHz", 0) != 0) continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    return static_cast<uint32_t>(std::lround(std::strtod(line.c_str() + colon + 1, nullptr)));
  }
  return 0;
}

}  // namespace

bool GlobalMemoryStatusEx(MEMORYSTATUSEX* aStatus) {
  if (!aStatus || aStatus->dwLength != 64) return false;
  aStatus->ullTotalPhys = static_cast<uint64_t>(::sysconf(_SC_PHYS_PAGES)) * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
  // The user half of a 64-bit address space of 48 bits, less its guard page.
  aStatus->ullTotalVirtual = (uint64_t{1} << 47) - static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
  return true;
}

void SetMachineRoots(std::string aCpuRoot, std::string aProcRoot) {
  Roots().cpu = aCpuRoot.empty() ? kDefaultCpuRoot : std::move(aCpuRoot);
  Roots().proc = aProcRoot.empty() ? kDefaultProcRoot : std::move(aProcRoot);
}

uint32_t GetProcessorCoreCount() {
  const std::vector<int> cpus = OnlineCpus();
  std::set<std::pair<long long, long long>> cores;
  for (const int cpu : cpus) {
    const auto topology = Topology(cpu);
    if (!topology) return static_cast<uint32_t>(cpus.size());
    cores.insert({topology->package, topology->core});
  }
  return static_cast<uint32_t>(cores.empty() ? cpus.size() : cores.size());
}

std::vector<TProcessorInfo> QueryProcessors() {
  std::map<long long, std::set<long long>> coresOf;
  std::map<long long, long long> maxKHzOf;
  for (const int cpu : OnlineCpus()) {
    const TCpuTopology topology = Topology(cpu).value_or(TCpuTopology{0, cpu});
    coresOf[topology.package].insert(topology.core);
    const auto kHz = ReadNumber(Roots().cpu + "/cpu" + std::to_string(cpu) + "/cpufreq/cpuinfo_max_freq");
    if (kHz && *kHz > maxKHzOf[topology.package]) maxKHzOf[topology.package] = *kHz;
  }
  std::vector<TProcessorInfo> packages;
  for (const auto& [package, cores] : coresOf) {
    const long long kHz = maxKHzOf[package];
    const uint32_t mhz = kHz > 0 ? static_cast<uint32_t>((kHz + 500) / 1000) : CpuInfoMHz();
    packages.push_back({mhz, static_cast<uint32_t>(cores.size())});
  }
  return packages;
}

std::optional<std::u16string> GetEnvironmentVariableW(std::u16string_view aName) {
  const char* value = std::getenv(StringToUtf8(aName).c_str());
  if (!value || !*value) return std::nullopt;
  return Utf8ToString(value);
}

std::u16string GetSystemDirectoryW() { return u"/usr/lib/"; }

std::vector<uint32_t> EnumProcesses() {
  std::vector<uint32_t> ids;
  DIR* dir = ::opendir(Roots().proc.c_str());
  if (!dir) return ids;
  while (const dirent* entry = ::readdir(dir)) {
    char* end = nullptr;
    const unsigned long id = std::strtoul(entry->d_name, &end, 10);
    if (end != entry->d_name && *end == 0 && id > 0 && id <= UINT32_MAX) ids.push_back(static_cast<uint32_t>(id));
  }
  ::closedir(dir);
  return ids;
}

std::u16string GetModuleFileNameExW(uint32_t aProcessId) {
  const std::string link = Roots().proc + "/" + std::to_string(aProcessId) + "/exe";
  char target[4096];
  const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
  if (length <= 0 || static_cast<size_t>(length) >= sizeof target) return {};
  return Utf8ToString(std::string_view(target, static_cast<size_t>(length)));
}

}  // namespace win
