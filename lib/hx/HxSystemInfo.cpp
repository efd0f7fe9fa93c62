/*
 * Reads version, core count and memory in the constructor, and finds the folders and the speed
 * index when first asked, keeping each in a field. An empty folder or a negative index means not
 * yet looked up, so those getters write to the object. IsProcessRunning keeps nothing and lists
 * the processes anew at each call.
 */
#include "lib/hx/HxSystemInfo.h"

#include <cmath>
#include <memory>

#include "lib/hx/HxRegistry.h"
#include "platform/rtl/FileUtils.h"
#include "platform/win/CharCase.h"
#include "platform/win/DebugOutput.h"
#include "platform/win/Module.h"
#include "platform/win/SystemFacts.h"

namespace {

constexpr char16_t kShellFolders[] = u"\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Empty stands for a key that cannot be opened as well as for a missing value; callers test for it
// to go on to their next source.
std::u16string ShellFolder(std::u16string_view aValue) {
  THxRegistry reg(win::KEY_READ);
  if (!reg.OpenKeyReadOnly(kShellFolders)) return {};
  return reg.ReadStringDef(aValue, u"");
}

std::u16string WithDelimiter(std::u16string aPath) { return IncludeTrailingPathDelimiter(aPath); }

std::u16string Upper(std::u16string aText) {
  // Changes the buffer in place, which is why aText is taken by value.
  win::CharUpperBuffW(aText.data(), static_cast<uint32_t>(aText.size()));
  return aText;
}

// The per-user data folder of this system: the variable, then the XDG rule, then the
// registry, then the program's folder.
std::u16string FindAppDataPath() {
  if (auto path = win::GetEnvironmentVariableW(u"AppData")) return *path;
  if (auto path = win::GetEnvironmentVariableW(u"XDG_DATA_HOME")) return *path;
  // HOME "/home/me" gives "/home/me/.local/share"; AppDataPath adds the delimiter.
  if (auto home = win::GetEnvironmentVariableW(u"HOME")) return *home + u"/.local/share";
  std::u16string path = ShellFolder(u"AppData");
  return path.empty() ? ExtractFilePath(GetExecutableFileName()) : path;
}

}  // namespace

THxSystemInfo::THxSystemInfo() {
  win::GetVersionExW(&theOSVersionInfo);
  theMajorVersion = theOSVersionInfo.dwMajorVersion;
  theMinorVersion = theOSVersionInfo.dwMinorVersion;
  theBuildNumber = theOSVersionInfo.dwBuildNumber;
  // The enumerators follow the Windows platform ids 0, 1 and 2; reordering them would break this
  // cast.
  thePlatform = static_cast<THxPlatform>(theOSVersionInfo.dwPlatformId);
  theDescription = theOSVersionInfo.szCSDVersion;
  theNumberOfCPUs = static_cast<int32_t>(win::GetProcessorCoreCount());
  win::MEMORYSTATUSEX memory;
  win::GlobalMemoryStatusEx(&memory);
  theTotalPhysicalMemory = memory.ullTotalPhys;
  theTotalVirtualMemory = memory.ullTotalVirtual;
}

const std::u16string& THxSystemInfo::AppDataPath() {
  // Setting an empty path therefore makes the next read search again.
  if (theAppDataPath.empty()) theAppDataPath = WithDelimiter(FindAppDataPath());
  return theAppDataPath;
}

const std::u16string& THxSystemInfo::LocalAppDataPath() {
  if (theLocalAppDataPath.empty()) {
    std::u16string path = win::GetEnvironmentVariableW(u"LocalAppData").value_or(u"");
    if (path.empty()) path = ShellFolder(u"Local AppData");
    // AppDataPath already ends in a delimiter. Its value is copied, so a later SetAppDataPath does
    // not change this one.
    theLocalAppDataPath = path.empty() ? AppDataPath() : WithDelimiter(path);
  }
  return theLocalAppDataPath;
}

const std::u16string& THxSystemInfo::SystemPath() {
  if (theSystemPath.empty()) theSystemPath = WithDelimiter(win::GetSystemDirectoryW());
  return theSystemPath;
}

int32_t THxSystemInfo::CpuSpeedIndex() {
  if (theCpuSpeedIndex >= 0) return theCpuSpeedIndex;
  // Stored before the query: if that raises, later calls return 0 instead of asking again.
  theCpuSpeedIndex = 0;
  int32_t sum = 0;
  // Rounded per package, then added: two single-core packages of 2450 MHz give 24 + 24 = 48, not
  // 49.
  for (const auto& processor : win::QueryProcessors())
    sum += static_cast<int32_t>(std::nearbyint(processor.MaxClockSpeed / 100.0 * processor.NumberOfCores));
  theCpuSpeedIndex = sum;
  return theCpuSpeedIndex;
}

bool THxSystemInfo::IsProcessRunning(const std::u16string& aName) const {
  const std::u16string wanted = Upper(aName);
  for (const uint32_t id : win::EnumProcesses()) {
    const std::u16string file = win::GetModuleFileNameExW(id);
    if (file.empty()) continue;
    win::OutputDebugStringW(u"  + " + file + u"\r\n");
    // Only file names are compared, so aName must come without a folder.
    if (Upper(ExtractFileName(file)) == wanted) return true;
  }
  return false;
}

THxSystemInfo* HxSystemInfo() {
  // Built once even if several threads arrive together; it stays owned here, so callers must not
  // delete it.
  static const std::unique_ptr<THxSystemInfo> instance = std::make_unique<THxSystemInfo>();
  return instance.get();
}
