#pragma once
// Stand-in for the system's facts about the machine: processor
// cores and speeds, memory, environment, system folder and the running processes. The
// machine is read from sysfs and procfs; tests point the readers at trees of their own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

struct MEMORYSTATUSEX {
  uint32_t dwLength = 64;
  uint64_t ullTotalPhys = 0;
  uint64_t ullTotalVirtual = 0;
};

bool GlobalMemoryStatusEx(MEMORYSTATUSEX* aStatus);

// Where the processor facts and the process list are read: "/sys/devices/system/cpu" and
// "/proc" unless a test sets others (an empty text restores the default).
void SetMachineRoots(std::string aCpuRoot, std::string aProcRoot);

// One physical processor package as the management query reports it.
struct TProcessorInfo {
  uint32_t MaxClockSpeed = 0;  // MHz
  uint32_t NumberOfCores = 0;
};

// The (package, core) pairs of the online processors, else the online processor count.
uint32_t GetProcessorCoreCount();
// Per package: the highest cpufreq maximum of its processors, else "cpu MHz" of
// cpuinfo; and its cores.
std::vector<TProcessorInfo> QueryProcessors();

// No value when the variable is not set or empty.
std::optional<std::u16string> GetEnvironmentVariableW(std::u16string_view aName);
// The folder of the system's libraries, with a trailing "/".
std::u16string GetSystemDirectoryW();

// The ids of the running processes, and the executable of one ("" when it cannot be read).
std::vector<uint32_t> EnumProcesses();
std::u16string GetModuleFileNameExW(uint32_t aProcessId);

}  // namespace win
