#include "lib/hx/HxLogger.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "platform/rtl/FileUtils.h"
#include "platform/win/CodePages.h"
#include "platform/win/DebugOutput.h"

namespace {

constexpr int64_t kRotateSize = 4 * 1024 * 1024;

// Leaves the lock also when an output raises.
class TLockGuard {
public:
  explicit TLockGuard(THxLock& aLock) : theLock(aLock) { theLock.Enter(); }
  ~TLockGuard() { theLock.Leave(); }
  TLockGuard(const TLockGuard&) = delete;
  TLockGuard& operator=(const TLockGuard&) = delete;

private:
  THxLock& theLock;
};

std::u16string Formatted(const std::u16string& aMessage, THxLogArgs aArgs) {
  return aArgs.size() > 0 ? Format(aMessage, aArgs) : aMessage;
}

// Local time with fixed separators, whatever the locale.
std::u16string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Format(u"%.4d-%.2d-%.2d %.2d:%.2d:%.2d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
}

// Log.txt -> Log.old.txt; a name without extension gets ".old" appended.
std::u16string OldLogName(const std::u16string& aFileName) {
  const std::u16string ext = ExtractFileExt(aFileName);
  return aFileName.substr(0, aFileName.size() - ext.size()) + u".old" + ext;
}

}  // namespace

const char16_t* LogLevelName(THxLogLevel aLevel) {
  static constexpr const char16_t* kNames[] = {u"FATAL ERROR", u"ERROR", u"WARNING", u"INFO", u"DEBUG"};
  return kNames[static_cast<size_t>(aLevel)];
}

THxFileStream::THxFileStream(const std::u16string& aFileName, uint32_t aAccess, uint32_t aShareMode,
                             uint32_t aDisposition, uint32_t aFlags)
    : theHandle(win::CreateFileW(aFileName, aAccess, aShareMode, aDisposition, aFlags)) {
  if (theHandle == win::INVALID_HANDLE_VALUE) throw EFCreateError(Format(u"Failed to create file \"%s\"!", aFileName));
}

THxFileStream::~THxFileStream() {
  if (theHandle != win::INVALID_HANDLE_VALUE) win::CloseHandle(theHandle);
}

int64_t THxFileStream::Read(void* aBuffer, int64_t aCount) {
  uint32_t got = 0;
  if (aCount <= 0 || !win::ReadFile(theHandle, aBuffer, static_cast<uint32_t>(std::min<int64_t>(aCount, INT32_MAX)), &got))
    return 0;
  return got;
}

int64_t THxFileStream::Write(const void* aBuffer, int64_t aCount) {
  uint32_t written = 0;
  if (aCount <= 0 ||
      !win::WriteFile(theHandle, aBuffer, static_cast<uint32_t>(std::min<int64_t>(aCount, INT32_MAX)), &written))
    return 0;
  return written;
}

int64_t THxFileStream::Seek(int64_t aOffset, TSeekOrigin aOrigin) {
  int64_t position = 0;
  if (!win::SetFilePointerEx(theHandle, aOffset, &position, static_cast<uint32_t>(aOrigin)))
    throw EStreamError(u"Stream seek error");
  return position;
}

void THxFileLogOutput::Print(const std::u16string& aMessage, THxLogLevel /*aLevel*/) {
  if (!theFile) {
    theFile = std::make_unique<THxFileStream>(theFileName, win::GENERIC_WRITE, win::FILE_SHARE_READ,
                                              win::OPEN_ALWAYS, win::FILE_ATTRIBUTE_NORMAL);
    theFile->Seek(0, TSeekOrigin::soEnd);
  }
  // Write errors are not reported: a log line is never worth failing the caller.
  const std::string bytes = win::WideToMultiByte(win::CP_ACP, aMessage + u"\r\n");
  theFile->Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  win::FlushFileBuffers(theFile->Handle());
  if (theFile->GetPosition() > kRotateSize) Rotate();
}

void THxFileLogOutput::Rotate() {
  theFile.reset();
  const std::u16string oldName = OldLogName(theFileName);
  if (FileExists(oldName) && !win::DeleteFileW(oldName)) {
    win::OutputDebugStringW(Format(u"Failed to delete old log file %s!\r\n", oldName));
    return;
  }
  if (!win::MoveFileW(theFileName, oldName))
    win::OutputDebugStringW(Format(u"Failed to rename log file from %s to %s!\r\n", theFileName, oldName));
}

void THxDebugLogOutput::Print(const std::u16string& aMessage, THxLogLevel /*aLevel*/) {
  win::OutputDebugStringW(aMessage + u"\r\n");
}

void THxLogger::Log(THxLogLevel aLevel, const std::u16string& aMessage, THxLogArgs aArgs) {
  if (aLevel > LogLevel()) return;
  TLockGuard guard(theLock);
  const std::u16string text = Formatted(aMessage, aArgs);
  const std::u16string line = LocalTimeText() + u" " + LogLevelName(aLevel) +
                              Format(u"[%0.8x]: ", static_cast<uint32_t>(::gettid())) + text;
  for (const auto& output : theOutputs) output->Print(output->ExpectsFormattedMessages() ? line : text, aLevel);
}

void THxLogger::Print(const std::u16string& aMessage, THxLogArgs aArgs, THxLogLevel aLevel) {
  TLockGuard guard(theLock);
  const std::u16string text = Formatted(aMessage, aArgs);
  for (const auto& output : theOutputs) output->Print(text, aLevel);
}

void THxLogger::AddOutput(std::unique_ptr<THxLogOutput> aOutput) {
  TLockGuard guard(theLock);
  theOutputs.push_back(std::move(aOutput));
}
