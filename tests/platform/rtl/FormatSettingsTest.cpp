/*
 * Checks the shared format settings and the conversion of numbers to and from text. The
 * conversions take their settings as an argument, so those tests do not depend on the shared ones.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

namespace {

TEST(FormatSettings, FixedDefaultsThatTestsMayReplace) {
  // The settings are shared and changeable, so the test resets them first and leaves the defaults
  // behind.
  ResetFormatSettings();
  EXPECT_EQ(FormatSettings().DecimalSeparator, u'.');
  EXPECT_EQ(FormatSettings().ThousandSeparator, u',');
  EXPECT_EQ(FormatSettings().ShortDateFormat, u"dd/mm/yyyy");
  EXPECT_EQ(FormatSettings().LongTimeFormat, u"hh:nn:ss");
  EXPECT_EQ(FormatSettings().ShortTimeFormat, u"hh:nn");
  FormatSettings().DecimalSeparator = u',';
  ResetFormatSettings();
  EXPECT_EQ(FormatSettings().DecimalSeparator, u'.');
}

TEST(FormatSettings, ShortestTextsHaveFifteenSignificantDigits) {
  const TFormatSettings settings;
  struct TCase {
    double Value;
    const char16_t* Text;
  };
  // 0.1 + 0.2 is really 0.30000000000000004, which fifteen digits shorten to 0.3. A whole number
  // of 15 digits is written out, while 1E15 would need 16 and takes an exponent.
  const std::vector<TCase> cases = {{0, u"0"},          {-0.0, u"0"},        {1.5, u"1.5"},    {0.1 + 0.2, u"0.3"},
                                    {1e15, u"1E15"},     {123456789012345.0, u"123456789012345"},
                                    {1e-5, u"1E-5"},     {0.0001, u"0.0001"}, {-2.5e-7, u"-2.5E-7"}};
  for (const TCase& c : cases) EXPECT_EQ(FloatToStr(c.Value, settings), c.Text) << c.Value;
}

TEST(FormatSettings, StrictNumberReading) {
  TFormatSettings comma;
  comma.DecimalSeparator = u',';
  EXPECT_EQ(TryStrToFloat(u"-1,5e3", comma), -1500.0);
  EXPECT_EQ(TryStrToFloat(u"1.5", comma), std::nullopt);
  const TFormatSettings point;
  EXPECT_EQ(TryStrToFloat(u".5", point), 0.5);
  EXPECT_EQ(TryStrToFloat(u"7.", point), 7.0);
  // Digits are required before and after the E, spaces and names are refused, and so is 1e400,
  // which is beyond the range of a double.
  for (const char16_t* refused : {u"", u"-", u"e5", u"1e", u"1e+", u" 1", u"1 ", u"inf", u"NaN", u"0x1A", u"1e400", u"1,5"})
    EXPECT_EQ(TryStrToFloat(refused, point), std::nullopt) << StringToUtf8(refused);
}

}  // namespace
