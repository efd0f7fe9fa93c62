/*
 * Throws exceptions of several kinds and checks what the crash reporter records, counts and
 * writes. Reports go to the log named by RK_CRASH_LOG, or to standard error when there is none.
 * The count and the last report are shared by the whole process, so the fixture resets them around
 * each test.
 */
#include "platform/crash/CrashReporter.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <stdexcept>

#include "platform/rtl/Classes.h"
#include "tests/support/TestSupport.h"

namespace {

class CrashReporter : public ::testing::Test {
protected:
  void SetUp() override { crash::ResetReports(); }
  void TearDown() override {
    ::unsetenv("RK_CRASH_LOG");
    crash::ResetReports();
  }
};

// HandleException gets only the place and must find the exception itself, so it has to be called
// inside the catch block while the exception is still current.
template <class F>
void Report(F aThrow, const std::string& aWhere) {
  try {
    aThrow();
  } catch (...) {
    crash::HandleException(aWhere);
  }
}

TEST_F(CrashReporter, NamesClassMessageAndPlace) {
  struct TCase {
    std::function<void()> raise;
    const char* exceptionClass;
    const char16_t* message;
  };
  // One exception of the library with its own class name, one standard exception whose narrow text
  // is widened, and a thrown int, which has a type but no message.
  const TCase cases[] = {
      {[] { throw EReadError(u"Stream read error"); }, "EReadError", u"Stream read error"},
      {[] { throw std::runtime_error("plain"); }, "std::runtime_error", u"plain"},
      {[] { throw 42; }, "int", u""},
  };
  int count = 0;
  for (const TCase& c : cases) {
    Report(c.raise, "ISvPlugin.GetName");
    EXPECT_EQ(crash::ReportCount(), ++count);
    const crash::TCrashReport last = crash::LastReport();
    EXPECT_EQ(last.ExceptionClass, c.exceptionClass);
    EXPECT_EQ(last.Message, c.message);
    EXPECT_EQ(last.Where, "ISvPlugin.GetName");
  }
}

TEST_F(CrashReporter, AppendsToTheLogNamedByTheEnvironment) {
  rktest::TTempDir dir;
  const std::string log = dir.File("crash.log");
  ::setenv("RK_CRASH_LOG", log.c_str(), 1);
  Report([] { throw EWriteError(u"first"); }, "one");
  Report([] { throw EWriteError(u"zweite \u00e9"); }, "two");
  // The second report follows the first instead of replacing it, and U+00E9 is written as the
  // UTF-8 bytes C3 A9.
  EXPECT_EQ(rktest::ReadText(log),
            "Crash report\nException class: EWriteError\nMessage: first\nWhere: one\n"
            "Crash report\nException class: EWriteError\nMessage: zweite \xc3\xa9\nWhere: two\n");
}

TEST_F(CrashReporter, WritesToStandardErrorWithoutALog) {
  ::testing::internal::CaptureStderr();
  // This relies on RK_CRASH_LOG being unset; TearDown removes what the log test put there.
  Report([] { throw EStreamError(u"gone"); }, "here");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Crash report\nException class: EStreamError\nMessage: gone\nWhere: here\n");
}

TEST_F(CrashReporter, AnInjectedFailureRaisesWithoutCounting) {
  crash::FailNextReports(1);
  try {
    throw EStreamError(u"x");
  } catch (...) {
    // Here the reporter itself throws, and the report is not counted. The injected failure is then
    // used up, so the next report brings the count to 1.
    EXPECT_ANY_THROW(crash::HandleException("w"));
  }
  EXPECT_EQ(crash::ReportCount(), 0);
  Report([] { throw EStreamError(u"y"); }, "w");
  EXPECT_EQ(crash::ReportCount(), 1);
}

}  // namespace
