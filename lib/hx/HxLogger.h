#pragma once
// Log lines of five levels to any number of outputs: a file that is moved aside past 4 MiB,
// or the debugger output. One re-entrant lock serialises the outputs, so lines of different
// threads never interleave.

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Format.h"
#include "platform/win/FileApi.h"

// In filter order: a level passes when it does not come after the logger's level.
enum class THxLogLevel : uint8_t { llFatalError, llError, llWarning, llInfo, llDebug };

using THxLogArgs = std::initializer_list<TFormatArg>;

// Held by one thread at a time; the holder may enter again.
class THxLock {
public:
  void Enter() { theMutex.lock(); }
  void Leave() { theMutex.unlock(); }
  bool TryEnter() { return theMutex.try_lock(); }

private:
  std::recursive_mutex theMutex;
};

class THxLogOutput {
public:
  explicit THxLogOutput(bool aExpectsFormattedMessages) : theExpectsFormattedMessages(aExpectsFormattedMessages) {}
  virtual ~THxLogOutput() = default;
  THxLogOutput(const THxLogOutput&) = delete;
  THxLogOutput& operator=(const THxLogOutput&) = delete;

  // Whether Print gets the whole line (time, level, thread) or only the text.
  bool ExpectsFormattedMessages() const { return theExpectsFormattedMessages; }
  virtual void Print(const std::u16string& aMessage, THxLogLevel aLevel) = 0;

private:
  bool theExpectsFormattedMessages;
};

// A byte stream over a file handle; the arguments go to win::CreateFileW unchanged.
// Raises EFCreateError "Failed to create file "<name>"!" when the file cannot be opened.
class THxFileStream : public TStream {
public:
  THxFileStream(const std::u16string& aFileName, uint32_t aAccess, uint32_t aShareMode, uint32_t aDisposition,
                uint32_t aFlags);
  ~THxFileStream() override;

  int64_t Read(void* aBuffer, int64_t aCount) override;
  int64_t Write(const void* aBuffer, int64_t aCount) override;
  int64_t Seek(int64_t aOffset, TSeekOrigin aOrigin) override;
  win::HANDLE Handle() const { return theHandle; }

private:
  win::HANDLE theHandle;
};

// Appends each line in the system ANSI code page with CR LF, flushed to disk. The line that
// carries the file past 4 MiB is moved with the file to the name with ".old" before the
// extension; the next line starts a new file.
class THxFileLogOutput : public THxLogOutput {
public:
  explicit THxFileLogOutput(std::u16string aFileName) : THxLogOutput(true), theFileName(std::move(aFileName)) {}
  void Print(const std::u16string& aMessage, THxLogLevel aLevel) override;
  const std::u16string& FileName() const { return theFileName; }

private:
  void Rotate();

  std::u16string theFileName;
  std::unique_ptr<THxFileStream> theFile;
};

// Sends the text with CR LF to the debugger output.
class THxDebugLogOutput : public THxLogOutput {
public:
  THxDebugLogOutput() : THxLogOutput(false) {}
  void Print(const std::u16string& aMessage, THxLogLevel aLevel) override;
};

class THxLogger {
public:
  THxLogger() = default;
  THxLogger(const THxLogger&) = delete;
  THxLogger& operator=(const THxLogger&) = delete;

  THxLogLevel LogLevel() const { return theLogLevel.load(std::memory_order_relaxed); }
  void SetLogLevel(THxLogLevel aLevel) { theLogLevel.store(aLevel, std::memory_order_relaxed); }

  // A line "yyyy-mm-dd hh:nn:ss LEVEL[thread]: text" to every output, when the level passes.
  // With arguments the message is a format; without, a "%" stays as it is.
  void Debug(const std::u16string& aMessage, THxLogArgs aArgs = {}) { Log(THxLogLevel::llDebug, aMessage, aArgs); }
  void Info(const std::u16string& aMessage, THxLogArgs aArgs = {}) { Log(THxLogLevel::llInfo, aMessage, aArgs); }
  void Warning(const std::u16string& aMessage, THxLogArgs aArgs = {}) { Log(THxLogLevel::llWarning, aMessage, aArgs); }
  void Error(const std::u16string& aMessage, THxLogArgs aArgs = {}) { Log(THxLogLevel::llError, aMessage, aArgs); }
  void FatalError(const std::u16string& aMessage, THxLogArgs aArgs = {}) {
    Log(THxLogLevel::llFatalError, aMessage, aArgs);
  }
  // The message alone, to every output, whatever the level.
  void Print(const std::u16string& aMessage, THxLogLevel aLevel) { Print(aMessage, {}, aLevel); }
  void Print(const std::u16string& aMessage, THxLogArgs aArgs, THxLogLevel aLevel);

  // The logger owns the output from now on.
  void AddOutput(std::unique_ptr<THxLogOutput> aOutput);

private:
  void Log(THxLogLevel aLevel, const std::u16string& aMessage, THxLogArgs aArgs);

  std::vector<std::unique_ptr<THxLogOutput>> theOutputs;
  std::atomic<THxLogLevel> theLogLevel{THxLogLevel::llWarning};
  THxLock theLock;
};

// The name a line shows for a level ("FATAL ERROR", "ERROR", ...).
const char16_t* LogLevelName(THxLogLevel aLevel);
