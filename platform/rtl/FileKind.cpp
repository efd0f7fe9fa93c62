#include "platform/rtl/FileKind.h"

#include <sys/stat.h>

#include "platform/rtl/SysUtils.h"

TFileKind FileKindOf(const std::u16string& aPath) {
  const auto native = StringToUtf8Strict(aPath);
  struct stat info {};
  if (!native || ::lstat(native->c_str(), &info) != 0) return TFileKind::fkNone;
  if (S_ISLNK(info.st_mode)) return TFileKind::fkLink;
  if (S_ISREG(info.st_mode)) return TFileKind::fkFile;
  if (S_ISDIR(info.st_mode)) return TFileKind::fkFolder;
  return TFileKind::fkOther;
}
