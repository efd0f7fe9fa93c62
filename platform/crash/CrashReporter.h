#pragma once
// Stand-in for the crash reporter that receives the exceptions caught at the host boundary.
// A report names the exception class, its message and where it was caught; it goes to
// standard error, or is appended to the file named by RK_CRASH_LOG.

#include <string>

namespace crash {

struct TCrashReport {
  std::string ExceptionClass;
  std::u16string Message;
  std::string Where;
};

// Reports the exception being handled (call it inside a catch block). aWhere names the
// place that caught it.
void HandleException(const std::string& aWhere);

// aText with %appname% the host program's file name and %modname% the library's.
std::u16string FilledText(std::u16string aText);

// The text a report is written as: "Crash report", the title-bar and exception-message
// texts of the module settings (those that are set), then the report.
std::string FormatReport(const TCrashReport& aReport);

// What tests see of the reports made so far in this process.
int ReportCount();
TCrashReport LastReport();
void ResetReports();

// Test hook: the next aCount reports fail inside the reporter (it raises) before writing.
void FailNextReports(int aCount);

}  // namespace crash
