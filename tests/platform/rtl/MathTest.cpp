/*
 * Checks rounding, tolerant comparison, the replaceable clock and the letter test. Two tests
 * change state outside themselves, the rounding mode of the processor and the fixed time, and both
 * put it back.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "platform/rtl/Character.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"

namespace {

TEST(RtlMath, RoundToTiesToEvenAtAnyPowerOfTen) {
  struct TCase {
    double Value;
    int Digit;
    double Rounded;
  };
  // Digit is a power of ten: 1250 at 2 lies halfway between 1200 and 1300 and goes to the even 12
  // hundreds. 1e300 at -20 must come back unchanged, although scaling it by 1e20 would overflow a
  // double.
  const TCase cases[] = {{2.5, 0, 2},      {3.5, 0, 4},        {-2.5, 0, -2},     {0.125, -2, 0.12},
                         {0.135, -2, 0.14}, {1250, 2, 1200},    {1350, 2, 1400},   {1.23456, -4, 1.2346},
                         {-0.5, 0, -0},     {1e300, -20, 1e300}};
  // The results must not depend on the caller's rounding mode.
  std::fesetround(FE_UPWARD);
  for (const TCase& c : cases) EXPECT_DOUBLE_EQ(RoundTo(c.Value, c.Digit), c.Rounded) << c.Value << " " << c.Digit;
  std::fesetround(FE_TONEAREST);
  EXPECT_THROW(RoundTo(1, 21), EArgumentOutOfRangeException);
  EXPECT_THROW(RoundTo(1, -21), EArgumentOutOfRangeException);
}

TEST(RtlMath, SameValueToleratesTheLastDigits) {
  EXPECT_TRUE(SameValue(0.1 + 0.2, 0.3));
  EXPECT_TRUE(SameValue(0, 1e-13));
  EXPECT_FALSE(SameValue(0, 1e-11));
  // The tolerance grows with the values: a difference of 1e7 is only 1e-13 of 1e20, while the next
  // line's 1e-11 is too much.
  EXPECT_TRUE(SameValue(1e20, 1e20 + 1e7));
  EXPECT_FALSE(SameValue(1e20, 1e20 * (1 + 1e-11)));
  EXPECT_TRUE(SameValue(1, 1.5, 0.5));
}

TEST(RtlClock, AFixedTimeHoldsUntilReleased) {
  SetNowOverride(45000.75);
  EXPECT_EQ(Now(), 45000.75);
  EXPECT_EQ(Date(), 45000);
  // NaN is the signal to release the clock.
  SetNowOverride(std::numeric_limits<double>::quiet_NaN());
  EXPECT_GT(Now(), 45000);
}

TEST(RtlCharacter, LettersOfEveryPlaneAndNothingElse) {
  for (const char32_t letter : {U'a', U'Z', U'\u00e9', U'\u0416', U'\u4e2d', U'\U0001D400', U'\U00020000'})
    EXPECT_TRUE(IsLetterCodePoint(letter)) << static_cast<uint32_t>(letter);
  for (const char32_t other : {U'1', U'_', U' ', U'\u00b2', U'\u2028', U'\U0001F600', char32_t{0xD800}, char32_t{0x110000}})
    EXPECT_FALSE(IsLetterCodePoint(other)) << static_cast<uint32_t>(other);
  size_t units = 0;
  EXPECT_TRUE(IsLetterAt(u"x\U0001D400", 1, units));
  EXPECT_EQ(units, 2u);
  // Half a surrogate pair is no letter, but it still counts as one unit, so a scan can move on
  // past it.
  EXPECT_FALSE(IsLetterAt(u"\xD835", 0, units));
  EXPECT_EQ(units, 1u);
}

}  // namespace
