#pragma once
// Facts about the system and the machine, gathered once: version and platform, processor
// cores and memory; on demand the per-user data folders, the system folder, whether a
// process runs, and a rough processor speed index.

#include <cstdint>
#include <string>

#include "platform/rtl/SysUtils.h"
#include "platform/win/Windows.h"

enum class THxPlatform : uint8_t { hxpWindows31, hxpWindows95, hxpWindowsNT };
enum class THxArchitecture : uint8_t { hxaWin32, hxaWin64 };

RK_DECLARE_EXCEPTION(EHxSystemInfo, Exception);

class THxSystemInfo {
public:
  THxSystemInfo();
  THxSystemInfo(const THxSystemInfo&) = delete;
  THxSystemInfo& operator=(const THxSystemInfo&) = delete;

  uint32_t MajorVersion() const { return theMajorVersion; }
  uint32_t MinorVersion() const { return theMinorVersion; }
  uint32_t BuildNumber() const { return theBuildNumber; }
  THxPlatform Platform() const { return thePlatform; }
  THxArchitecture Architecture() const { return theArchitecture; }
  const std::u16string& Description() const { return theDescription; }
  // Processor cores, not logical processors.
  int32_t NumberOfCPUs() const { return theNumberOfCPUs; }
  uint64_t TotalPhysicalMemory() const { return theTotalPhysicalMemory; }
  uint64_t TotalVirtualMemory() const { return theTotalVirtualMemory; }

  // Folders ending in "/", found on first read; a write sets the cache.
  const std::u16string& AppDataPath();
  void SetAppDataPath(std::u16string aPath) { theAppDataPath = std::move(aPath); }
  const std::u16string& LocalAppDataPath();
  void SetLocalAppDataPath(std::u16string aPath) { theLocalAppDataPath = std::move(aPath); }
  const std::u16string& SystemPath();
  void SetSystemPath(std::u16string aPath) { theSystemPath = std::move(aPath); }

  // Per processor package: its maximum clock in MHz / 100 × its cores, rounded half to even;
  // summed once and kept.
  int32_t CpuSpeedIndex();
  // Whether the executable of a running process has the file name aName, ignoring case.
  bool IsProcessRunning(const std::u16string& aName) const;

private:
  win::OSVERSIONINFOEXW theOSVersionInfo;
  uint32_t theMajorVersion = 0;
  uint32_t theMinorVersion = 0;
  uint32_t theBuildNumber = 0;
  THxPlatform thePlatform = THxPlatform::hxpWindowsNT;
  THxArchitecture theArchitecture = THxArchitecture::hxaWin32;
  std::u16string theDescription;
  int32_t theNumberOfCPUs = 0;
  uint64_t theTotalPhysicalMemory = 0;
  uint64_t theTotalVirtualMemory = 0;
  std::u16string theAppDataPath;
  std::u16string theLocalAppDataPath;
  std::u16string theSystemPath;
  int32_t theCpuSpeedIndex = -1;
};

// The one instance, created on first use.
THxSystemInfo* HxSystemInfo();
