/*
 * Checks how cell text is escaped for XLSX and when a string item must ask for its blanks to be
 * kept. Each escaping case runs through both the UTF-16 function and the one that appends UTF-8,
 * which must agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/SysUtils.h"
#include "workbook/xlsx/ExporterXLSX_CellText.h"

namespace {

TEST(EscapeXLSXText, EscapesWhatXmlAndTheFormatCannotHold) {
  struct TCase {
    std::u16string Text;
    bool Quotes;
    std::u16string Escaped;
  };
  // A ">" is escaped only after "]]", and quotes only on request. Text that already looks like an
  // escape, an "_x" with four hex digits and "_", gets its first underscore written as _x005F_ so
  // that it reads back literally. A carriage return is encoded unless a line feed follows or the
  // text ends there. Surrogate pairs stay, while single halves are encoded.
  const std::vector<TCase> cases = {
      {u"a & b < c > d", false, u"a &amp; b &lt; c > d"},
      {u"x]]>y", false, u"x]]&gt;y"},
      {u"\"q\"", true, u"&quot;q&quot;"},
      {u"\"q\"", false, u"\"q\""},
      {u"_x0041_", false, u"_x005F_x0041_"},
      {u"_x00a1_", false, u"_x005F_x00a1_"},
      {u"_x00G1_", false, u"_x00G1_"},
      {u"a\rb", false, u"a_x000D_b"},
      {u"a\r\nb\r", false, u"a\r\nb\r"},
      {u"tab\tlf\n", false, u"tab\tlf\n"},
      {std::u16string(u"\x01\x0B\x1F", 3), false, u"_x0001__x000B__x001F_"},
      {std::u16string(1, u'\0'), false, u"_x0000_"},
      {u"\uFFFE\uFFFF", false, u"_xFFFE__xFFFF_"},
      {std::u16string(1, char16_t(0xD800)) + u"z", false, u"_xD800_z"},
      {std::u16string(1, char16_t(0xDC00)), false, u"_xDC00_"},
      {u"\U0001F600", false, u"\U0001F600"},
      {u"plain text, nothing to do", false, u"plain text, nothing to do"},
      {u"", false, u""},
      {u"a>b]>c]]", false, u"a>b]>c]]"},
      {u"]]>]]>", false, u"]]&gt;]]&gt;"},
      {u"x\r", false, u"x\r"},
      {u"\r\r\n", false, u"_x000D_\r\n"},
      {u"_x12", false, u"_x12"},
      {u"__x0041_", false, u"__x005F_x0041_"},
      {u"_x0041__x0042_", false, u"_x005F_x0041__x005F_x0042_"},
      {u"&<\"", true, u"&amp;&lt;&quot;"},
      {u"caf\u00E9 \u65E5\u672C", false, u"caf\u00E9 \u65E5\u672C"},
      {std::u16string(u"\U0001F600") + char16_t(0xDE00), false, u"\U0001F600_xDE00_"},
      {std::u16string(1, char16_t(0xDBFF)) + char16_t(0xDBFF) + char16_t(0xDC00), false, u"_xDBFF_\U0010FC00"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(EscapeXLSXText(c.Text, c.Quotes), c.Escaped) << StringToUtf8(c.Text);
    // The UTF-8 form is the same text: no lone surrogate is left to become U+FFFD.
    std::string utf8 = "kept ";
    // The text already in the buffer must survive, since the function appends.
    AppendXLSXTextUtf8(utf8, c.Text, c.Quotes);
    EXPECT_EQ(utf8, "kept " + StringToUtf8(c.Escaped)) << StringToUtf8(c.Text);
  }
}

TEST(EscapeXLSXText, SharedStringItemsKeepSignificantBlanks) {
  EXPECT_EQ(GetXLSXStringItem(u"abc"), u"<t>abc</t>");
  EXPECT_EQ(GetXLSXStringItem(u" lead"), u"<t xml:space=\"preserve\"> lead</t>");
  EXPECT_EQ(GetXLSXStringItem(u"a & <b>"), u"<t>a &amp; &lt;b></t>");
  std::string item = "x";
  // The leading blank brings in the attribute, the accented letter becomes two bytes, and the
  // final carriage return stays unescaped.
  AppendXLSXStringItemUtf8(item, u" \u00E9\r");
  EXPECT_EQ(item, "x<t xml:space=\"preserve\"> \xC3\xA9\r</t>");
  // Blanks count as significant at either end, when doubled, or next to a line break; a single
  // blank between words does not.
  for (const char16_t* preserved : {u"trail ", u"two  blanks", u"a\r\n\r\nb", u"a \r\nb", u"\tx"})
    EXPECT_FALSE(XmlSpacePreserveAttr(preserved).empty()) << StringToUtf8(preserved);
  for (const char16_t* plain : {u"a b", u"a\r\nb", u""}) EXPECT_TRUE(XmlSpacePreserveAttr(plain).empty());
}

}  // namespace
