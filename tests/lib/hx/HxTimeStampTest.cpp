#include "lib/hx/HxTimeStamp.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "lib/hx/HxApplication.h"
#include "platform/win/Counter.h"
#include "platform/win/WinError.h"
#include "tests/lib/hx/LogRecorder.h"
#include "tests/support/TestSupport.h"

namespace {

// A counter of nanoseconds that moves only when a test or a sleep moves it.
class FakeClock : public ::testing::Test {
protected:
  void SetUp() override {
    win::SetCounterHooks({[this](int64_t* aCount) { return *aCount = theNow, true; }, nullptr,
                          [this](uint32_t aMs) {
                            theSleeps.push_back(aMs);
                            theNow += int64_t{aMs} * 1000000;
                          }});
  }
  void TearDown() override { win::SetCounterHooks({}); }
  void Advance(double aMs) { theNow += static_cast<int64_t>(std::llround(aMs * 1e6)); }

  int64_t theNow = 1000000000;
  std::vector<uint32_t> theSleeps;
};

}  // namespace

TEST_F(FakeClock, OneTickIsOneNanosecond) { EXPECT_EQ(THxTimeStamp::TickPeriod(), 1000); }

TEST_F(FakeClock, DifferencesRoundHalfToEven) {
  const THxTimeStamp start(true);
  const struct {
    double ms;
    int32_t diffMs, diffUs;
  } cases[] = {{1.5, 2, 1500}, {2.5, 2, 2500}, {0.4, 0, 400}, {0.0005, 0, 0}, {0.0015, 0, 2}, {3.5, 4, 3500}};
  for (const auto& c : cases) {
    theNow = start.Value();
    Advance(c.ms);
    const THxTimeStamp later(true);
    EXPECT_EQ(later.GetDiffFromMs(start), c.diffMs) << c.ms;
    EXPECT_EQ(later.GetDiffFromUs(start), c.diffUs) << c.ms;
    EXPECT_EQ(start.GetDiffFromMs(later), -c.diffMs) << c.ms;
    EXPECT_DOUBLE_EQ(later.GetDiffFromS(start), c.ms / 1000) << c.ms;
    EXPECT_EQ(start.GetDiffFromNowMs(), c.diffMs);
  }
  // About 35 minutes of microseconds no longer fit: the difference stays at the 32-bit end.
  Advance(36 * 60 * 1000.0);
  EXPECT_EQ(start.GetDiffFromNowUs(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(THxTimeStamp().GetDiffFromUs(THxTimeStamp(true)), std::numeric_limits<int32_t>::min());
}

TEST_F(FakeClock, SleepsRoundToWholeMillisecondsHalfToEven) {
  THxTimeStamp::SleepUs(400);
  THxTimeStamp::SleepUs(1500);
  THxTimeStamp::SleepUs(2500);
  THxTimeStamp::SleepMs(-5);
  THxTimeStamp::SleepS(0.0025);
  THxTimeStamp::SleepS(std::nan(""));
  THxTimeStamp::SleepS(1e12);
  EXPECT_EQ(theSleeps, (std::vector<uint32_t>{0, 2, 2, 0, 2, 0, 0xFFFFFFFE}));
  theSleeps.clear();
  THxTimeStamp target(true);
  target.AddSeconds(0.003);
  THxTimeStamp::SleepTo(target);
  THxTimeStamp::SleepTo(THxTimeStamp(true));  // now: at once
  THxTimeStamp past(true);
  past.AddSeconds(-1);
  THxTimeStamp::SleepTo(past);
  EXPECT_EQ(theSleeps, std::vector<uint32_t>{3});
}

TEST_F(FakeClock, StampsCompareAndCopy) {
  THxTimeStamp empty;
  THxTimeStamp now(true);
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_FALSE(now.IsEmpty());
  EXPECT_EQ(now.Compare(now), 0);
  EXPECT_EQ(empty.Compare(now), -1);
  EXPECT_EQ(now.Compare(empty), 1);
  THxTimeStamp copy(now);
  EXPECT_EQ(copy.Compare(now), 0);
  copy.AddSeconds(0.5);
  EXPECT_EQ(copy.GetDiffFromMs(now), 500);
  empty.Assign(copy);
  EXPECT_EQ(empty.Value(), copy.Value());
  copy.AddSeconds(std::nan(""));
  EXPECT_EQ(copy.Value(), empty.Value());
}

TEST_F(FakeClock, AFailingCounterRaisesWithTheSystemError) {
  win::SetCounterHooks({[](int64_t*) { return win::SetLastError(31), false; }, nullptr, nullptr});
  EXPECT_EQ(rktest::MessageOf<EHxTimeStamp>([] { THxTimeStamp(true); }),
            u"Failed to query performance counter (errno: 31)");
  EXPECT_EQ(rktest::MessageOf<EHxTimeStamp>([] { THxTimeStamp::SleepTo(THxTimeStamp()); }),
            u"Failed to query performance counter (errno: 31)");
}

// The tick factors come once per process, so the failing frequency is tried in a child.
TEST(HxTimeStamp, AnUnknownFrequencyIsLoggedAndAddSecondsRaises) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::vector<rktest::TLogLine> lines;
    HxApplication()->Log().AddOutput(std::make_unique<rktest::TLogRecorder>(lines));
    win::SetCounterHooks({nullptr, [](int64_t*) { return false; }, nullptr});
    bool ok = THxTimeStamp::TickPeriod() == 0 && lines == std::vector<rktest::TLogLine>{{u"QueryPerformanceFrequency failed!", THxLogLevel::llError}};
    THxTimeStamp stamp(true);
    ok = ok && rktest::MessageOf<EHxTimeStamp>([&] { stamp.AddSeconds(1); }) == u"Counter frequency unknown!";
    ok = ok && stamp.GetDiffFromNowMs() == 0;
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
