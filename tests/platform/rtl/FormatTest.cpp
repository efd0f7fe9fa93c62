/*
 * Checks a printf-like Format with typed arguments, in which a specifier can pick its argument by
 * index, as in %1:d. Arguments that are not used do no harm, but a specifier that cannot be filled
 * raises EConvertError.
 */
#include "platform/rtl/Format.h"

#include <gtest/gtest.h>

#include "platform/rtl/SysUtils.h"

TEST(Format, FillsWhatItsArgumentsCan) {
  struct Case {
    std::u16string format;
    std::u16string expected;
  };
  const std::u16string path = u"C:/x.xlsx";
  const Case cases[] = {
      {u"The file \"%s\" could not be saved.", u"The file \"C:/x.xlsx\" could not be saved."},
      {u"%1:d;%0:s;%2:u", u"-5;C:/x.xlsx;4294967295"},
      {u"100%%", u"100%"},
      {u"[%5s]", u"[C:/x.xlsx]"},
      {u"[%12s]", u"[   C:/x.xlsx]"},
      {u"[%-12s]", u"[C:/x.xlsx   ]"},
      {u"[%.3s]", u"[C:/]"},
      {u"%2:u %1:d %0:s", u"4294967295 -5 C:/x.xlsx"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Format(c.format, path, -5, 4294967295u), c.expected) << StringToUtf8(c.format);
}

TEST(Format, NumbersTakeWidthPrecisionAndTheArgumentsWidth) {
  EXPECT_EQ(Format(u"[%0.8x]", 0x1A2C), u"[00001A2C]");
  // Negative numbers show the bits of their own type: 8 digits for an int, 16 for an int64_t.
  EXPECT_EQ(Format(u"%x", -1), u"FFFFFFFF");
  EXPECT_EQ(Format(u"%x", int64_t{-1}), u"FFFFFFFFFFFFFFFF");
  EXPECT_EQ(Format(u"%u", -1), u"4294967295");
  // Precision counts digits only, so the minus sign comes on top of the three.
  EXPECT_EQ(Format(u"%.3d|%5d|%-5d|", -7, 42, 42), u"-007|   42|42   |");
  // The magnitude of this value does not fit into int64_t, so simply negating it would overflow.
  EXPECT_EQ(Format(u"%d", int64_t{INT64_MIN}), u"-9223372036854775808");
  EXPECT_EQ(Format(u"%s %d.%d.%d.%d%s", u"Version", 1, 2, 3, 4, u""), u"Version 1.2.3.4");
  // An index also moves the running position: after %0: the plain %s takes argument 1, which is b
  // again.
  EXPECT_EQ(Format(u"%1:s-%0:s-%s", u"a", u"b"), u"b-a-b");
}

TEST(Format, RefusesWhatItCannotFill) {
  const std::u16string refused[] = {
      u"%d",        // no argument left
      u"%s %s",     // second argument missing
      u"%f",        // type it does not know
      u"%n",        // would read a pointer
      u"%",         // unfinished
      u"%5",        // unfinished after the width
      u"%.s",       // precision without digits
      u"%1234567d", // absurd width
      u"%9:s",      // index past the arguments
  };
  for (const auto& format : refused)
    EXPECT_THROW(Format(format, u"x"), EConvertError) << StringToUtf8(format);
  // Types must match in both directions; neither text nor number is converted to suit the
  // specifier.
  EXPECT_THROW(Format(u"%d", u"text"), EConvertError);
  EXPECT_THROW(Format(u"%s", 5), EConvertError);
}
