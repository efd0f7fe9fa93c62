/*
 * Pins the exact text that the number, colour, escaping, column and range helpers produce, mostly
 * through tables of inputs and expected strings. Two tests write a small Python script into a
 * temporary folder and let it judge the result, so they need /usr/bin/python3, and the column test
 * also needs openpyxl. The last test compares number texts with a second implementation built on
 * the C library's printf, over fixed edge values and thousands of pseudo-random ones. The tests
 * share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "workbook/xlsx/WbTextHelpers.h"
#include "workbook/xml/WbXmlPDOM.h"
#include "workbook/xml/WbXmlWriter.h"

// Checks each text literally, then has Python parse it beside the C library's "%.15g" text of the
// same value; both must give the same double. The table also fixes where the notation changes:
// 1e-5 stays "0.00001" but 1e-7 becomes "1E-7", and 999999999999999 stays plain while 1e15 becomes
// "1E15".
TEST(TextHelpers, NumberTextsAreShortAndReadBackByPython) {
  const struct {
    double Value;
    const char16_t* Text;
  } cases[] = {
      {0, u"0"},          {0.1, u"0.1"},           {100, u"100"},          {1234.5, u"1234.5"},
      {-2.25, u"-2.25"},  {1e-7, u"1E-7"},         {1.5e20, u"1.5E20"},    {1e-5, u"0.00001"},
      {1e15, u"1E15"},    {999999999999999, u"999999999999999"},          {1.0 / 3, u"0.333333333333333"},
      {123456789.123456789, u"123456789.123457"}, {-1e-300, u"-1E-300"}, {0.000123, u"0.000123"},
  };
  // One script collects the comparisons of the whole table, so Python starts once, and the list it
  // prints names every value that failed.
  std::string program = "import sys\nbad=[]\n";
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToXMLText(c.Value), c.Text) << c.Value;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.15g", c.Value);
    program += "bad += [] if float('" + StringToUtf8(FloatToXMLText(c.Value)) + "') == float('" + expected +
               "') else ['" + expected + "']\n";
  }
  program += "print(bad)\nsys.exit(1 if bad else 0)\n";
  rktest::TTempDir dir;
  rktest::WriteText(dir.File("check.py"), program);
  std::string output;
  EXPECT_EQ(rktest::RunCommand("/usr/bin/python3 " + dir.File("check.py"), &output), 0) << output;
  // These stay out of the table because NaN is unequal to itself, so Python's comparison would
  // report it even when the text is right.
  EXPECT_EQ(FloatToXMLText(std::numeric_limits<double>::quiet_NaN()), u"NAN");
  EXPECT_EQ(FloatToXMLText(std::numeric_limits<double>::infinity()), u"INF");
  EXPECT_EQ(FloatToXMLText(-std::numeric_limits<double>::infinity()), u"-INF");
}

TEST(TextHelpers, NumberTextsAreReadWithCommaOrDot) {
  EXPECT_EQ(XMLTextToFloat(u"1,5"), 1.5);
  EXPECT_EQ(XMLTextToFloat(u" 2.5E3 "), 2500);
  EXPECT_EQ(XMLTextToFloat(u"+7"), 7);
  // The C library's own parser would take "inf", "nan" and "0x10", so the helper has to be
  // stricter than that. On a refused text the output variable keeps its old value, here 42, and
  // the two-argument form gives back the default.
  for (const char16_t* bad : {u"", u"abc", u"inf", u"nan", u"0x10", u"1.5x", u"-"}) {
    double value = 42;
    EXPECT_FALSE(TryXMLTextToFloat(bad, value)) << StringToUtf8(bad);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(XMLTextToFloat(bad, -1), -1);
  }
  // The fraction is cut off towards zero, so -3.9 gives -3 and not -4. 1E300 is a readable number
  // but fits no integer type, so the default is returned as for unreadable text.
  EXPECT_EQ(XMLTextToInt(u"-3.9"), -3);
  EXPECT_EQ(XMLTextToInt(u"x", 5), 5);
  EXPECT_EQ(XMLTextToInt(u"1E300", 5), 5);
}

// The two families differ: XMLTextIsTrue refuses the word "true", which TextIsTrue accepts. In
// XMLTextToBoolDef the default stands in for unknown text alone; "0" is false even when the
// default is true.
TEST(TextHelpers, BooleanTexts) {
  EXPECT_EQ(BoolToXMLText(true), u"1");
  EXPECT_TRUE(XMLTextIsTrue(u"1"));
  EXPECT_FALSE(XMLTextIsTrue(u"true"));
  EXPECT_TRUE(XMLTextToBoolDef(u"x", true));
  EXPECT_FALSE(XMLTextToBoolDef(u"0", true));
  EXPECT_FALSE(XMLTextToBoolDef(u"x", false));
  EXPECT_TRUE(TextIsTrue(u"true"));
  EXPECT_TRUE(TextIsTrue(u"T"));
  EXPECT_FALSE(TextIsTrue(u""));
  EXPECT_FALSE(TextIsTrue(u"yes"));
}

// System colours have fixed texts here, so exported files must not depend on the desktop's colour
// settings. Red comes first in the text: RGB(0x00, 0x80, 0xFF) reads "0080FF".
TEST(TextHelpers, ColourTextsMatchTheTable) {
  const struct {
    TColor Color;
    const char16_t* Text;
  } cases[] = {
      {clScrollBar, u"F4F4F4"}, {clBackground, u"0076A3"}, {clActiveCaption, u"000000"},
      {clInactiveCaption, u"9B9B9B"}, {clMenu, u"EAEAEA"}, {clWindow, u"FFFFFF"}, {clWindowFrame, u"000000"},
      {clMenuText, u"000000"}, {clWindowText, u"000000"}, {clCaptionText, u"FFFFFF"}, {clActiveBorder, u"EAEAEA"},
      {clInactiveBorder, u"EAEAEA"}, {clAppWorkSpace, u"9B9B9B"}, {clHighlight, u"0A246A"},
      {clHighlightText, u"FFFFFF"}, {clBtnFace, u"EAEAEA"}, {clBtnShadow, u"9B9B9B"}, {clGrayText, u"9B9B9B"},
      {clBtnText, u"000000"}, {clInactiveCaptionText, u"D4D0C8"}, {clBtnHighlight, u"F4F4F4"},
      {cl3DDkShadow, u"404040"}, {cl3DLight, u"EAEAEA"}, {clInfoText, u"000000"}, {clInfoBk, u"FFFFE1"},
      {clHotLight, u"000080"}, {clGradientActiveCaption, u"000000"}, {clGradientInactiveCaption, u"C0C0C0"},
      {clMenuHighlight, u"0A246A"}, {clMenuBar, u"D4D0C8"}, {clNone, u"000000"}, {clDefault, u"000000"},
      {RGB(0x00, 0x80, 0xFF), u"0080FF"}, {clRed, u"FF0000"}, {clBlue, u"0000FF"},
  };
  for (const auto& c : cases) {
    // The flag adds the prefix, which is opaque alpha for ARGB and "#" for HTML: clRed gives
    // "FFFF0000" and "#FF0000".
    EXPECT_EQ(ColorToARGBText(c.Color, true), std::u16string(u"FF") + c.Text) << StringToUtf8(c.Text);
    EXPECT_EQ(ColorToHTML(c.Color, true), std::u16string(u"#") + c.Text);
    EXPECT_EQ(ColorToARGBText(c.Color, false), c.Text);
  }
  EXPECT_EQ(ColorToHTML(RGB(0xAB, 0xCD, 0xEF), false), u"ABCDEF");
}

TEST(TextHelpers, HtmlColourTexts) {
  // Three digits are doubled one by one, so 0F8 stands for 00 FF 88.
  EXPECT_EQ(HTMLToColor(u"#0F8"), RGB(0x00, 0xFF, 0x88));
  EXPECT_EQ(HTMLToColor(u"0F8"), RGB(0x00, 0xFF, 0x88));
  EXPECT_EQ(HTMLToColor(u"#12ab3C"), RGB(0x12, 0xAB, 0x3C));
  // A pair that is not hexadecimal counts as 0 and leaves the other two pairs as they are.
  EXPECT_EQ(HTMLToColor(u"12zz3C"), RGB(0x12, 0x00, 0x3C));
  EXPECT_EQ(HTMLToColor(u"#1234"), clNone);
  // The "#" is counted as a character, so the pairs are "#1", "23" and "45"; the first is
  // unreadable and becomes 0.
  EXPECT_EQ(HTMLToColor(u"#12345"), RGB(0x00, 0x23, 0x45));  // six characters are RRGGBB
  EXPECT_EQ(HTMLToColor(u""), clNone);
}

// The second argument turns spaces into &nbsp; and the third turns CR and LF into character
// references. The five markup characters are escaped with both flags off.
TEST(TextHelpers, EscapingOfBuiltTexts) {
  EXPECT_EQ(XMLEscapeText(u"a<b & \"c\"", false, false), u"a&lt;b &amp; &quot;c&quot;");
  EXPECT_EQ(XMLEscapeText(u"it's >", false, false), u"it&apos;s &gt;");
  EXPECT_EQ(XMLEscapeText(u"a\r\nb", false, true), u"a&#xD;&#xA;b");
  EXPECT_EQ(XMLEscapeText(u"a\r\nb", false, false), u"a\r\nb");
  EXPECT_EQ(XMLEscapeText(u" x ", true, false), u"&nbsp;x&nbsp;");
  EXPECT_EQ(XMLEscapeText(u" ", true, false), u"&nbsp;");
  // A character outside the basic plane is a surrogate pair in UTF-16 and has to pass through
  // whole.
  EXPECT_EQ(XMLEscapeText(u"\U0001F600", false, false), u"\U0001F600");
  // Covers a control character, the noncharacter U+FFFF, a high surrogate without its low half and
  // a low surrogate alone. The literal is split before "b" because b is a hex digit and would
  // otherwise become part of the escape.
  for (const std::u16string bad : {u"a\x01", u"\xFFFF", u"a\xD800" u"b", u"\xDC00"})
    EXPECT_THROW(XMLEscapeText(bad, false, false), EXmlWriterInvalidString);
  EXPECT_EQ(ReplaceAllNoCase(u"Abc aBC x", u"abc", u"-"), u"- - x");
  // An empty search text matches nothing and leaves the input unchanged.
  EXPECT_EQ(ReplaceAllNoCase(u"abc", u"", u"-"), u"abc");
}

// Our index starts at 0 and openpyxl's at 1, so columns 0 to 16383 are compared with its 1 to
// 16384. Both sides end each name with a newline and are compared as one text.
TEST(TextHelpers, ColumnLettersMatchOpenpyxl) {
  std::string ours;
  for (int col = 0; col < 16384; ++col) ours += StringToUtf8(ColIndexToLetters(col)) + "\n";
  rktest::TTempDir dir;
  rktest::WriteText(dir.File("ours"), ours);
  rktest::WriteText(dir.File("check.py"),
                    "import sys\nfrom openpyxl.utils import get_column_letter\n"
                    "t=''.join(get_column_letter(i)+'\\n' for i in range(1,16385))\n"
                    "sys.exit(0 if open('" + dir.File("ours") + "').read()==t else 1)\n");
  EXPECT_EQ(rktest::RunCommand("/usr/bin/python3 " + dir.File("check.py")), 0);
  EXPECT_EQ(ColIndexToLetters(-1), u"");
  EXPECT_EQ(ColIndexToLetters(16383), u"XFD");
}

// Positions are zero-based: column 1, row 1 with spans 2 and 4 covers columns B to C and rows 2 to
// 5. A position of -1 takes the whole column or row. The spans are not symmetrical: a column span
// of 0 reaches the last column, while a row span of 0 counts as one row and -1 reaches the last
// row.
TEST(TextHelpers, RangeReferences) {
  const struct {
    int64_t Col, Row, ColSpan, RowSpan;
    const char16_t* Text;
  } cases[] = {
      {1, -1, 1, 1, u"B1:B1048576"}, {-1, 2, 1, 1, u"A3:XFD3"}, {1, 1, 2, 4, u"B2:C5"},
      {0, 0, 1, 0, u"A1:A1"},        {0, 0, 0, 1, u"A1:XFD1"}, {2, 3, 1, -1, u"C4:C1048576"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RangeRefText(16384, 1048576, c.Col, c.Row, c.ColSpan, c.RowSpan), c.Text) << StringToUtf8(c.Text);
}

TEST(TextHelpers, StyleAndPageTexts) {
  // The automatic border has a word of its own, "none", whereas the automatic alignment further
  // down gives an empty text.
  EXPECT_EQ(BorderStyleToXLSXText(TCellBorderStyle::ebAuto), u"none");
  EXPECT_EQ(BorderStyleToXLSXText(TCellBorderStyle::ebDashDotted), u"dashDot");
  EXPECT_EQ(BorderStyleToXLSXText(TCellBorderStyle::ebSlantedDashDotted), u"slantDashDot");
  EXPECT_EQ(HAlignToXLSXText(TCellHAlignment::cahFilled), u"fill");
  EXPECT_EQ(HAlignToXLSXText(TCellHAlignment::cahAuto), u"");
  EXPECT_EQ(PageOrientationText(TExportPageOrientation::epoLandscape), u"landscape");
  EXPECT_EQ(PageOrderText(TExportFlowOrientation::efoLeftToRight), u"overThenDown");
  EXPECT_EQ(PageOrderText(TExportFlowOrientation::efoTopToBottom), u"downThenOver");
}

// The flag decides where the colour goes. Without it a solid fill carries the colour in fgColor
// beside a fixed bgColor; with it bgColor alone is written. clBtnFace becomes the gray125 pattern
// instead of a solid fill in its own colour.
TEST(TextHelpers, PatternFills) {
  TXMLDocument document(u"fills");
  PXMLNode root = document.DocumentElement();
  WritePatternFill(clNone, false, root);
  WritePatternFill(clBtnFace, false, root);
  WritePatternFill(clBlue, false, root);
  WritePatternFill(clRed, true, root);
  EXPECT_EQ(document.XML_UTF8(),
            "<fills><patternFill patternType=\"none\"/><patternFill patternType=\"gray125\"/>"
            "<patternFill patternType=\"solid\"><fgColor rgb=\"FF0000FF\"/><bgColor indexed=\"64\"/></patternFill>"
            "<patternFill patternType=\"solid\"><bgColor rgb=\"FFFF0000\"/></patternFill></fills>");
}

namespace {

// The number rounded to 15 significant digits by the C library, fixed or "1.5E20" as above.
std::string RoundedTo15(double aValue) {
  // Text without a decimal point is returned untouched, since otherwise "100" would shrink to "1".
  // With a point, "1.500" becomes "1.5" and "1.000" becomes "1".
  const auto strip = [](std::string aText) {
    if (aText.find('.') == std::string::npos) return aText;
    while (aText.back() == '0') aText.pop_back();
    if (aText.back() == '.') aText.pop_back();
    return aText;
  };
  char scientific[64];
  // One digit before the point and 14 after make 15. Rounding here, before the exponent is read,
  // matters at the edges: 999999999999999.6 rounds up to 1.00000000000000e+15 and so ends as
  // "1E15".
  std::snprintf(scientific, sizeof scientific, "%.14e", aValue);
  const std::string text = scientific;
  const size_t e = text.find('e');
  // Going through an integer drops the plus sign and leading zeros, so "e+20" becomes "E20" and
  // "e-07" becomes "E-7".
  const int exponent = std::stoi(text.substr(e + 1));
  if (exponent < -5 || exponent >= 15) return strip(text.substr(0, e)) + "E" + std::to_string(exponent);
  char fixed[400];
  // The number of decimals keeps 15 significant digits in total: 1234.5 has exponent 3, so it
  // prints with 11 decimals and is then stripped to "1234.5".
  std::snprintf(fixed, sizeof fixed, "%.*f", 14 - exponent, aValue);
  return strip(fixed);
}

}  // namespace

TEST(TextHelpers, NumberTextsAreTheValueRoundedToFifteenDigits) {
  // The fixed seed makes every run test the same values, so a failure can be repeated.
  std::mt19937_64 random(20261231);
  std::vector<double> values = {std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::max(), 5e-324, 2.2250738585072014e-308 * 0.5,
                                999999999999999.4, 999999999999999.6, 99999999999999.95, 0.1 + 0.2, 1e-5,
                                9.999999999999995e-6, 1e15 - 1, 123456789012345.6, 0.30000000000000004,
                                9999999999.9999, 1e10, 0.0001, 0.00005, -0.5, 2.675, 1.0005};
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns reach the whole exponent range, including subnormals. NaN and infinity
    // turn up as well and are filtered out below.
    const uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
    // Amounts with two decimals from -10000000.00 to 10000000.00; the next line does the same with
    // four decimals.
    values.push_back(static_cast<double>(static_cast<int64_t>(random() % 2000000001) - 1000000000) / 100);
    values.push_back(static_cast<double>(static_cast<int64_t>(random() % 200000000000001) - 100000000000000) / 10000);
    values.push_back(static_cast<double>(random() >> (random() % 64)));
    // Shifting by 11 leaves 53 bits, which a double holds exactly; ldexp then scales by powers of
    // two from -90 to 29.
    values.push_back(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 90));
  }
  // Takes the nearest doubles on both sides of the points where the notation changes, 1e-5 and
  // 1e15, and of two far exponents.
  for (const double value : {1e-5, 1e15, 1e-300, 1e300}) {
    values.push_back(std::nextafter(value, 0.0));
    values.push_back(std::nextafter(value, 1e308));
  }
  for (const double value : values) {
    // RoundedTo15 would answer "-0" for the negated value, since printf keeps the sign of a zero.
    if (value == 0) continue;  // "0" either way, above
    ASSERT_EQ(StringToUtf8(FloatToXMLText(value)), RoundedTo15(value)) << std::hexfloat << value;
    ASSERT_EQ(StringToUtf8(FloatToXMLText(-value)), RoundedTo15(-value)) << std::hexfloat << value;
  }
}
