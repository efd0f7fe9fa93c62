#include "platform/crash/CrashReporter.h"

#include <cxxabi.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <typeinfo>

#include "platform/crash/CrashSettings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Module.h"

namespace crash {
namespace {

std::mutex gLock;
int gCount = 0;
int gFailures = 0;
TCrashReport gLast;

std::string Demangled(const std::type_info& aType) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(aType.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(aType.name());
}

TCrashReport ReportOfCurrent(const std::string& aWhere) {
  TCrashReport report;
  report.Where = aWhere;
  try {
    throw;
  } catch (const Exception& e) {
    report.ExceptionClass = e.ClassName();
    report.Message = e.Message();
  } catch (const std::exception& e) {
    report.ExceptionClass = Demangled(typeid(e));
    report.Message = Utf8ToString(e.what());
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    report.ExceptionClass = type != nullptr ? Demangled(*type) : "unknown";
  }
  return report;
}

void WriteAll(int aHandle, const std::string& aText) {
  size_t done = 0;
  while (done < aText.size()) {
    const ssize_t n = ::write(aHandle, aText.data() + done, aText.size() - done);
    if (n <= 0) return;  // nowhere left to tell about it
    done += static_cast<size_t>(n);
  }
}

// Reports are appended to a log, one after the other, so the log is not replaced.
void Emit(const std::string& aText) {
  const char* logName = std::getenv("RK_CRASH_LOG");
  if (logName == nullptr || *logName == '\0') {
    WriteAll(STDERR_FILENO, aText);
    return;
  }
  const int handle = ::open(logName, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (handle < 0) {
    WriteAll(STDERR_FILENO, aText);
    return;
  }
  WriteAll(handle, aText);
  ::close(handle);
}

std::u16string FileNameOf(const std::u16string& aPath) { return aPath.substr(aPath.rfind(u'/') + 1); }

void ReplaceAll(std::u16string& aText, std::u16string_view aWhat, const std::u16string& aBy) {
  for (size_t at = aText.find(aWhat); at != std::u16string::npos; at = aText.find(aWhat, at + aBy.size()))
    aText.replace(at, aWhat.size(), aBy);
}

}  // namespace

// Literal replacement: a text is never a format.
std::u16string FilledText(std::u16string aText) {
  ReplaceAll(aText, u"%appname%", FileNameOf(GetExecutableFileName()));
  ReplaceAll(aText, u"%modname%", FileNameOf(GetThisModuleFileName()));
  return aText;
}

std::string FormatReport(const TCrashReport& aReport) {
  std::string text = "Crash report\n";
  for (TCrashText shown : {TCrashText::ctTitleBar, TCrashText::ctExceptMsg}) {
    const std::u16string line = FilledText(ModuleSettings().Text(shown));
    if (!line.empty()) text += StringToUtf8(line) + "\n";
  }
  text += "Exception class: " + aReport.ExceptionClass + "\n";
  text += "Message: " + StringToUtf8(aReport.Message) + "\n";
  text += "Where: " + aReport.Where + "\n";
  return text;
}

void HandleException(const std::string& aWhere) {
  TCrashReport report = ReportOfCurrent(aWhere);
  std::lock_guard<std::mutex> lock(gLock);
  if (gFailures > 0) {
    --gFailures;
    throw std::runtime_error("crash reporter failed");
  }
  ++gCount;
  gLast = report;
  Emit(FormatReport(report));
}

int ReportCount() {
  std::lock_guard<std::mutex> lock(gLock);
  return gCount;
}

TCrashReport LastReport() {
  std::lock_guard<std::mutex> lock(gLock);
  return gLast;
}

void ResetReports() {
  std::lock_guard<std::mutex> lock(gLock);
  gCount = 0;
  gFailures = 0;
  gLast = {};
}

void FailNextReports(int aCount) {
  std::lock_guard<std::mutex> lock(gLock);
  gFailures = aCount;
}

}  // namespace crash
