/*
 * Checks text measuring and line layout against fixed pixel sizes, without drawing on a screen.
 * Three helpers build a font, measure a single run and lay out a text in a rectangle; each call
 * gets a fresh device context, so the tests share no state. Most expectations rest on two facts
 * checked first: at 10 points a digit is 7 pixels wide and a line is 16 pixels high.
 */
#include "platform/win/DrawText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

win::TLogFont Font(int aPoints, bool aBold = false, std::u16string aFace = u"Arial") {
  win::TLogFont font;
  font.FaceName = std::move(aFace);
  font.PointSize = aPoints;
  font.Bold = aBold;
  return font;
}

win::SIZE Extent(const win::TLogFont& aFont, std::u16string_view aText) {
  win::TDeviceContext dc{aFont};
  win::SIZE size;
  EXPECT_TRUE(win::GetTextExtentPoint32W(&dc, aText, &size));
  return size;
}

struct TLayout {
  int Height;
  win::RECT Rect;
};

// The count of -1 means the text ends at its zero character. DT_CALCRECT is added to every call,
// so the returned rectangle holds the measured size: right is the widest line, not the width
// passed in.
TLayout Layout(const win::TLogFont& aFont, const std::u16string& aText, int aWidth, uint32_t aFormat) {
  win::TDeviceContext dc{aFont};
  win::RECT rect{0, 0, aWidth, 0};
  const int height = win::DrawTextW(&dc, aText.c_str(), -1, &rect, aFormat | win::DT_CALCRECT);
  return {height, rect};
}

TEST(DrawText, StandardFontAtTenPointsHasDigitWidthSevenAndLineHeightSixteen) {
  for (bool bold : {false, true}) {
    const win::SIZE size = Extent(Font(10, bold), u"0123456789");
    EXPECT_EQ(size.cx, 70) << bold;
    EXPECT_EQ(size.cy, 16) << bold;
  }
}

TEST(DrawText, EveryAdvanceIsRoundedOnItsOwn) {
  // A narrow letter at 13 pixels is 2.86 pixels wide: four of them are 12, not 11.
  EXPECT_EQ(Extent(Font(10), u"i").cx, 3);
  EXPECT_EQ(Extent(Font(10), u"iiii").cx, 12);
}

TEST(DrawText, FontsMeasuredInTurnKeepTheirOwnAdvances) {
  // Narrow letters, a letter outside the table and an ideograph; at 10 points (13 pixels)
  // and 20 points (27 pixels), regular and bold.
  const std::u16string text = u"ii\u00E9\u4E2D";
  // At 10 points regular the two narrow letters take 3 pixels each and the ideograph 13, which
  // leaves 7 for the accented letter: 3 + 3 + 7 + 13 = 26.
  struct TCase {
    int Points;
    bool Bold;
    int Width;
  } cases[] = {{10, false, 26}, {10, true, 28}, {20, false, 54}, {10, false, 26}, {20, true, 58}, {20, false, 54}};
  for (const TCase& c : cases) {
    EXPECT_EQ(Extent(Font(c.Points, c.Bold), text).cx, c.Width) << c.Points << c.Bold;
    // The rectangle is wide enough for one line, so layout and plain measuring must agree.
    EXPECT_EQ(Layout(Font(c.Points, c.Bold), text, 1000, win::DT_WORDBREAK | win::DT_NOPREFIX).Rect.right, c.Width)
        << c.Points << c.Bold;
  }
}

TEST(DrawText, BoldHasItsOwnAdvancesAndOtherFacesMeasureAsTheStandardFace) {
  EXPECT_GT(Extent(Font(10, true), u"bold").cx, Extent(Font(10), u"bold").cx);
  const std::u16string text = u"Any text, 123!";
  EXPECT_EQ(Extent(Font(11, false, u"Times New Roman"), text).cx, Extent(Font(11), text).cx);
  EXPECT_EQ(Extent(Font(11, false, u""), text).cy, Extent(Font(11), text).cy);
}

TEST(DrawText, LineHeightFollowsTheHeightTableElseOnePointTwoTimesThePixels) {
  // 10 points are 13 pixels, and 1.2 times 13 is 15.6, rounded to 16. 12 points are 16 pixels,
  // where the factor would give 19; the expected 18 shows that the table comes first.
  struct TCase {
    int Points, Height;
  } cases[] = {{1, 2}, {6, 10}, {10, 16}, {12, 18}, {14, 23}, {20, 32}, {70, 104}, {0, 0}};
  for (const TCase& c : cases) EXPECT_EQ(win::FontLineHeight(Font(c.Points)), c.Height) << c.Points;
}

TEST(DrawText, WideCharactersAndSurrogatePairsAreOneEmEach) {
  // Counted as two characters, the pair would measure 26.
  EXPECT_EQ(Extent(Font(10), u"\U0001F600").cx, 13);
  EXPECT_EQ(Extent(Font(10), u"\u4E2D").cx, 13);
  // The control character adds no width.
  EXPECT_EQ(Extent(Font(10), u"a\u0007").cx, Extent(Font(10), u"a").cx);
}

TEST(DrawText, WrapsAtBlanksAndLineBreaks) {
  // Expected widths are built from measured parts, so the cases below state where lines break and
  // not how wide the letters are.
  const int a = Extent(Font(10), u"a").cx;
  const int blank = Extent(Font(10), u" ").cx;
  const int longWord = Extent(Font(10), u"wwwwwwwwww").cx;
  // Right is the edge of the widest line. In the second case the width 2 * a + blank holds two
  // words exactly; the third word moves down and the blank before it is dropped, so Right equals
  // the full width.
  struct TCase {
    const char* Name;
    std::u16string Text;
    int Width;
    uint32_t Format;
    int Lines, Right;
  } cases[] = {
      {"fits on one line", u"a a a", 1000, win::DT_WORDBREAK, 1, 3 * a + 2 * blank},
      {"breaks where the next word passes the edge", u"a a a", 2 * a + blank, win::DT_WORDBREAK, 2, 2 * a + blank},
      {"zero width puts one word on each line", u"a b c", 0, win::DT_WORDBREAK, 3, Extent(Font(10), u"b").cx},
      {"negative width too", u"a b", -5, win::DT_WORDBREAK, 2, a},
      {"an over-wide word stands alone", u"a wwwwwwwwww a", 20, win::DT_WORDBREAK, 3, longWord},
      {"leading blanks stay, blanks at a break go", u"  a    a", 2 * blank + a, win::DT_WORDBREAK, 2, 2 * blank + a},
      {"line breaks of every kind", u"a\r\na\ra\na", 1000, win::DT_WORDBREAK, 4, a},
      {"line breaks without word breaking", u"a a\na", 0, 0, 2, 2 * a + blank},
      {"an empty text is one empty line", u"", 100, win::DT_WORDBREAK, 1, 0},
      {"an empty last line counts", u"a\n", 100, 0, 2, a},
      {"a no-break space joins its words", u"a\u00A0a a", 2 * a + blank, win::DT_WORDBREAK, 2, 2 * a + blank},
      {"a surrogate pair is one character of a word", u"a\U0001F600 a", 1000, win::DT_WORDBREAK, 1, 2 * a + blank + 13},
      {"blanks before a line break are dropped", u"a  \r\na", 1000, win::DT_WORDBREAK, 2, a},
      {"a line of blanks keeps them", u"   ", 1000, win::DT_WORDBREAK, 1, 3 * blank},
      {"a text that fits exactly stays on one line", u"a a", 2 * a + blank, win::DT_WORDBREAK, 1, 2 * a + blank},
      {"one pixel less breaks it", u"a a", 2 * a + blank - 1, win::DT_WORDBREAK, 2, a},
  };
  for (const TCase& c : cases) {
    const TLayout layout = Layout(Font(10), c.Text, c.Width, c.Format | win::DT_NOPREFIX);
    // Each line is 16 pixels high, so three lines give 48. The rectangle starts at 0, which makes
    // its bottom equal to the height.
    EXPECT_EQ(layout.Height, c.Lines * 16) << c.Name;
    EXPECT_EQ(layout.Rect.bottom, c.Lines * 16) << c.Name;
    EXPECT_EQ(layout.Rect.right, c.Right) << c.Name;
  }
}

TEST(DrawText, PrefixCharactersAreHiddenUnlessNoPrefixIsAsked) {
  // Width 0 does no harm here, since no word breaking is asked for and the text stays on one line.
  const auto width = [](const std::u16string& aText, uint32_t aFormat) {
    return Layout(Font(10), aText, 0, aFormat).Rect.right;
  };
  EXPECT_EQ(width(u"&a", 0), width(u"a", win::DT_NOPREFIX));
  // A doubled prefix character shows as one, and a single one at the end shows nothing.
  EXPECT_EQ(width(u"&&", 0), width(u"&", win::DT_NOPREFIX));
  EXPECT_EQ(width(u"a&", 0), width(u"a", win::DT_NOPREFIX));
  EXPECT_GT(width(u"&a", win::DT_NOPREFIX), width(u"a", win::DT_NOPREFIX));
}

TEST(DrawText, CountLimitsTheTextAndWithoutCalcRectTheRectangleStays) {
  win::TDeviceContext dc{Font(10)};
  // The rectangle starts away from 0 so that a height and a bottom edge cannot be confused.
  win::RECT rect{5, 7, 5, 7};
  // Three characters are a, the line break and b: two lines, 32 pixels, although the text goes on
  // to a third.
  EXPECT_EQ(win::DrawTextW(&dc, u"a\nb\nc", 3, &rect, win::DT_NOPREFIX), 32);
  EXPECT_EQ(rect.right, 5);
  EXPECT_EQ(rect.bottom, 7);
  EXPECT_EQ(win::DrawTextW(&dc, u"a\nb", 3, &rect, win::DT_NOPREFIX | win::DT_CALCRECT), 32);
  // The bottom is counted from the top edge, so it is 7 + 32 = 39.
  EXPECT_EQ(rect.bottom, 7 + 32);
  // A missing device context or rectangle gives height 0.
  EXPECT_EQ(win::DrawTextW(nullptr, u"a", 1, &rect, 0), 0);
  EXPECT_EQ(win::DrawTextW(&dc, u"a", 1, nullptr, 0), 0);
}

}  // namespace
