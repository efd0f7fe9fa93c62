#include "platform/rtl/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/rtl/SysUtils.h"

namespace {

bool StatOf(const std::u16string& aName, struct stat& aInfo) {
  const auto native = StringToUtf8Strict(aName);
  return native && !native->empty() && ::stat(native->c_str(), &aInfo) == 0;
}

size_t NameStart(std::u16string_view aFileName) {
  const auto slash = aFileName.rfind(u'/');
  return slash == std::u16string_view::npos ? 0 : slash + 1;
}

}  // namespace

bool FileExists(const std::u16string& aFileName) {
  struct stat info {};
  return StatOf(aFileName, info) && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::u16string& aDirectory) {
  struct stat info {};
  return StatOf(aDirectory, info) && S_ISDIR(info.st_mode);
}

bool DeleteFile(const std::u16string& aFileName) {
  const auto native = StringToUtf8Strict(aFileName);
  return native && !native->empty() && ::unlink(native->c_str()) == 0;
}

bool ForceDirectories(const std::u16string& aDirectory) {
  std::u16string path(aDirectory);
  while (path.size() > 1 && path.back() == u'/') path.pop_back();
  if (path.empty()) return false;
  if (DirectoryExists(path)) return true;
  const auto parent = ExtractFileDir(path);
  if (!parent.empty() && parent != path && !ForceDirectories(parent)) return false;
  const auto native = StringToUtf8Strict(path);
  if (!native) return false;
  return ::mkdir(native->c_str(), 0777) == 0 || (errno == EEXIST && DirectoryExists(path));
}

std::u16string ExtractFilePath(std::u16string_view aFileName) {
  return std::u16string(aFileName.substr(0, NameStart(aFileName)));
}

std::u16string ExtractFileDir(std::u16string_view aFileName) {
  const size_t start = NameStart(aFileName);
  if (start == 0) return {};
  if (start == 1) return u"/";
  return std::u16string(aFileName.substr(0, start - 1));
}

std::u16string ExtractFileName(std::u16string_view aFileName) {
  return std::u16string(aFileName.substr(NameStart(aFileName)));
}

std::u16string ExtractFileExt(std::u16string_view aFileName) {
  const size_t start = NameStart(aFileName);
  const auto dot = aFileName.rfind(u'.');
  if (dot == std::u16string_view::npos || dot < start) return {};
  return std::u16string(aFileName.substr(dot));
}

std::u16string ChangeFileExt(std::u16string_view aFileName, std::u16string_view aExtension) {
  const size_t start = NameStart(aFileName);
  auto dot = aFileName.rfind(u'.');
  if (dot == std::u16string_view::npos || dot < start) dot = aFileName.size();
  return std::u16string(aFileName.substr(0, dot)) + std::u16string(aExtension);
}

std::u16string IncludeTrailingPathDelimiter(std::u16string_view aPath) {
  std::u16string result(aPath);
  if (result.empty() || result.back() != u'/') result += u'/';
  return result;
}
