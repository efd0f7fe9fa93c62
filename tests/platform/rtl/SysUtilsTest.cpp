/*
 * Checks UTF-8 and UTF-16 conversion, case handling limited to ASCII, and integer parsing and
 * printing against fixed texts. The tests share no state: literals go in and the result is
 * compared. Depending on the function, bad input shows as U+FFFD, an empty optional or an
 * EConvertError.
 */
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

TEST(SysUtils, Utf8RoundTripsAndRepairsIllFormedInput) {
  EXPECT_EQ(Utf8ToString("Zo\xC3\xA9"), u"Zo\u00E9");
  EXPECT_EQ(StringToUtf8(u"Zo\u00E9\U0001F600"), "Zo\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8ToString("\xF0\x9F\x98\x80"), u"\U0001F600");
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  const Case bad[] = {
      {"\xC0\xAF", u"\uFFFD"},          // overlong "/"
      {"\xED\xA0\x80", u"\uFFFD"},      // encoded surrogate
      {"a\xE2\x82", u"a\uFFFD"},        // truncated at the end
      {"\xFF!", u"\uFFFD!"},
      {"\xF4\x90\x80\x80", u"\uFFFD"},  // above U+10FFFF
  };
  for (const auto& c : bad) EXPECT_EQ(Utf8ToString(c.bytes), c.text);
  const std::u16string lone{u'a', char16_t(0xD800), u'b'};
  // The literal is split so that the b is not read as a further hex digit of \xBD.
  EXPECT_EQ(StringToUtf8(lone), "a\xEF\xBF\xBD" "b");
  EXPECT_FALSE(StringToUtf8Strict(lone).has_value());
  EXPECT_EQ(*StringToUtf8Strict(u"ok"), "ok");
}

TEST(SysUtils, CaseFoldingTouchesOnlyAsciiLetters) {
  EXPECT_EQ(UpperCase(u"abz\u00E9\u0105"), u"ABZ\u00E9\u0105");
  EXPECT_TRUE(SameText(u"Data", u"DATA"));
  EXPECT_FALSE(SameText(u"\u00E9", u"\u00C9"));
  // Without folding, a (97) would sort above A (65) and the result would be positive.
  EXPECT_LT(CompareText(u"abc", u"ABD"), 0);
  EXPECT_GT(CompareText(u"abc", u"AB"), 0);
}

TEST(SysUtils, IntegerTextsAreStrict) {
  EXPECT_EQ(TryStrToInt64(u"-42"), -42);
  EXPECT_EQ(TryStrToInt64(u"+7"), 7);
  EXPECT_EQ(TryStrToInt64(u"9223372036854775807"), INT64_MAX);
  // 9223372036854775808 is INT64_MAX + 1: an overflow is refused, not wrapped or clamped.
  for (const std::u16string bad : {u"", u" 1", u"1 ", u"+-1", u"+", u"0x10", u"9223372036854775808", u"1e3"})
    EXPECT_FALSE(TryStrToInt64(bad).has_value()) << StringToUtf8(bad);
  EXPECT_THROW(StrToInt64(u"x"), EConvertError);
  EXPECT_EQ(IntToHex(0xAB, 4), u"00AB");
  EXPECT_EQ(IntToStr(INT64_MIN), u"-9223372036854775808");
}
