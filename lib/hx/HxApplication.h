#pragma once
// The running module as the rest of the library sees it: its file and version, the folder of
// the host program, the write probe of a data folder, and the choice of the registry's
// version subkey.

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/hx/HxCodePage.h"
#include "lib/hx/HxLogger.h"
#include "platform/rtl/SysUtils.h"

class THxRegistry;
class TForm;

RK_DECLARE_EXCEPTION(EHxApplication, Exception);

class THxApplication {
public:
  THxApplication();
  THxApplication(const THxApplication&) = delete;
  THxApplication& operator=(const THxApplication&) = delete;

  const std::u16string& Name() const { return theName; }
  void SetName(std::u16string aName) { theName = std::move(aName); }
  const std::u16string& Id() const { return theId; }
  void SetId(std::u16string aId) { theId = std::move(aId); }
  // The host program's folder, with a trailing "/".
  const std::u16string& AppPath() const { return theAppPath; }
  uint16_t VersionMajor() const { return theVersionMajor; }
  uint16_t VersionMinor() const { return theVersionMinor; }
  uint16_t VersionRelease() const { return theVersionRelease; }
  uint16_t VersionBuild() const { return theVersionBuild; }
  const std::u16string& VersionSuffix() const { return theVersionSuffix; }
  void SetVersionSuffix(std::u16string aSuffix) { theVersionSuffix = std::move(aSuffix); }
  // The file of the module this library was linked into (the plug-in's shared object).
  const std::u16string& ModuleName() const { return theModuleName; }
  // "major.minor", e.g. "1.0".
  const std::u16string& BaseVersion() const { return theBaseVersion; }
  bool DataPathWritable() const { return true; }
  // The per-user data folder: AppDataPath + "Halvex/" + Id + "/", created on first read.
  // Raises EHxApplication "Application id is not set!" while Id is empty.
  const std::u16string& DataPath();
  void SetDataPath(std::u16string aPath) { theDataPath = std::move(aPath); }
  // The application's logger; it writes nowhere until an output is added.
  THxLogger& Log() { return theLog; }
  // The 8-bit code page of the application (the system ANSI code page by default).
  THxCodePage& CodePage() { return theCodePage; }
  // Adds an output to Log: the file DataPath + "Log.txt", or the debugger output.
  void LogToFile();
  void LogToDebugView();

  // The four numbers of a module file's version; all 0 when it has none.
  static void GetProductVersion(const std::u16string& aFileName, uint16_t& aMajor, uint16_t& aMinor,
                                uint16_t& aRelease, uint16_t& aBuild);
  // Makes sure aDirectory exists and takes a write; raises EHxApplication or EOSError.
  static void EnsureWritableDataDirectory(const std::u16string& aDirectory);

  // A form's placement below aRegKey\"Window Sizes"\<form name>: position and size at
  // 96 DPI, window state, and the centre of the work area of the form's monitor. Registry
  // failures raise ERegistryException; values written before stay.
  void SaveWindowRect(TForm& aForm, std::u16string_view aRegKey) const;
  // Restore a placement saved there: position and size scaled to the monitor it was saved on
  // and kept inside its work area, or only the size. A form without a (readable) placement
  // is centred on its monitor's work area. They never raise.
  void JustReadWindowRect(TForm& aForm, std::u16string_view aRegKey) const;
  void JustReadWindowDims(TForm& aForm, std::u16string_view aRegKey) const;
  // As JustReadWindowRect below the version subkey of aBaseRegKey; the placements of an
  // older version are copied to the running version's subkey first. A stored minimized
  // state applies only with aAllowMinimized.
  void ReadWindowRect(TForm& aForm, std::u16string_view aBaseRegKey, bool aAllowMinimized) const;

  // Opens in aReg the version subkey of aAppBaseRootKey (a path from HKEY_CURRENT_USER that
  // begins with "\") to use, with aSubKey below it and holding aReqValue when those are
  // given: the running version's, else the newest older one. Badly formed names are skipped.
  bool OpenAppRootKey(THxRegistry& aReg, std::u16string_view aAppBaseRootKey, std::u16string_view aSubKey,
                      std::u16string_view aReqValue, std::u16string& aVersion) const;
  bool OpenAppRootKey(THxRegistry& aReg, std::u16string_view aAppBaseRootKey, std::u16string_view aReqValue,
                      std::u16string& aVersion) const;
  bool OpenAppRootKey(THxRegistry& aReg, std::u16string_view aAppBaseRootKey, std::u16string& aVersion) const;

private:
  std::u16string theName;
  std::u16string theId;
  std::u16string theDataPath;
  std::u16string theAppPath;
  uint16_t theVersionMajor = 0;
  uint16_t theVersionMinor = 0;
  uint16_t theVersionRelease = 0;
  uint16_t theVersionBuild = 0;
  std::u16string theVersionSuffix;
  std::u16string theModuleName;
  std::u16string theBaseVersion;
  THxLogger theLog;
  THxCodePage theCodePage;
};

// The one instance, created on first use and freed when the library is unloaded.
THxApplication* HxApplication();
