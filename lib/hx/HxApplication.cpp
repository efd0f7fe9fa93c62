#include "lib/hx/HxApplication.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <random>

#include "lib/hx/HxRegistry.h"
#include "platform/rtl/FileFaults.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/win/Module.h"
#include "platform/win/WinError.h"

namespace {

// A fresh GUID (version 4) in its braced registry form of 38 characters.
std::u16string NewGuidText() {
  std::random_device random;
  uint8_t bytes[16];
  for (auto& byte : bytes) byte = static_cast<uint8_t>(random());
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  std::u16string text = u"{";
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += u'-';
    text += IntToHex(bytes[i], 2);
  }
  return text + u"}";
}

// Creates the probe file exclusively, deleted as soon as it is closed, and writes one byte.
void WriteProbe(const std::u16string& aFileName) {
  const std::string name = StringToUtf8(aFileName);
  const int fd = FileFaults::CreateFails() ? (errno = EACCES, -1)
                                           : ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) win::RaiseLastOSError(win::ErrorFromErrno(errno));
  ::unlink(name.c_str());
  const uint8_t zero = 0;
  const int64_t allowed = FileFaults::AllowWrite(1);
  const ssize_t written = allowed > 0 ? ::write(fd, &zero, 1) : 0;
  const int error = errno;
  ::close(fd);
  if (written < 0) win::RaiseLastOSError(win::ErrorFromErrno(error));
  if (written != 1) throw EHxApplication(u"Incomplete application data write probe");
}

}  // namespace

THxApplication::THxApplication() {
  theModuleName = GetThisModuleFileName();
  if (theModuleName.empty()) theModuleName = GetExecutableFileName();
  theAppPath = ExtractFilePath(GetExecutableFileName());
  GetProductVersion(theModuleName, theVersionMajor, theVersionMinor, theVersionRelease, theVersionBuild);
  theBaseVersion = Format(u"%d.%d", static_cast<int32_t>(theVersionMajor), static_cast<int32_t>(theVersionMinor));
}

void THxApplication::GetProductVersion(const std::u16string& /*aFileName*/, uint16_t& aMajor, uint16_t& aMinor,
                                       uint16_t& aRelease, uint16_t& aBuild) {
  aMajor = aMinor = aRelease = aBuild = 0;
}

void THxApplication::EnsureWritableDataDirectory(const std::u16string& aDirectory) {
  if (aDirectory.empty() || aDirectory.front() != u'/')
    throw EHxApplication(Format(u"Application data directory must be absolute: %s", aDirectory));
  if (!ForceDirectories(aDirectory))
    throw EHxApplication(Format(u"Cannot create application data directory: %s", aDirectory));
  WriteProbe(IncludeTrailingPathDelimiter(aDirectory) + u".write-check-" + NewGuidText());
}

bool THxApplication::OpenAppRootKey(THxRegistry& aReg, std::u16string_view aAppBaseRootKey,
                                    std::u16string_view aSubKey, std::u16string_view aReqValue,
                                    std::u16string& aVersion) const {
  return aReg.OpenVersionKey({aAppBaseRootKey, aSubKey, aReqValue, theVersionMajor, theVersionMinor, true}, aVersion);
}

bool THxApplication::OpenAppRootKey(THxRegistry& aReg, std::u16string_view aAppBaseRootKey,
                                    std::u16string_view aReqValue, std::u16string& aVersion) const {
  return OpenAppRootKey(aReg, aAppBaseRootKey, u"", aReqValue, aVersion);
}

bool THxApplication::OpenAppRootKey(THxRegistry& aReg, std::u16string_view aAppBaseRootKey,
                                    std::u16string& aVersion) const {
  return OpenAppRootKey(aReg, aAppBaseRootKey, u"", u"", aVersion);
}

THxApplication* HxApplication() {
  static const std::unique_ptr<THxApplication> instance = std::make_unique<THxApplication>();
  return instance.get();
}
