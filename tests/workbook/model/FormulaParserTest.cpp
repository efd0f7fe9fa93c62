/*
 * Checks how formula text is cut into tokens, how the stored form of a formula is made from the
 * typed one, and which texts pass as names. The reader hands out one token per call and moves a
 * position the caller keeps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/SysUtils.h"
#include "workbook/model/FormulaParser.h"

namespace {

// An empty token means the end of the text. The guard ends the loop after 100 tokens should the
// position stop advancing.
std::string Tokens(std::u16string_view aText) {
  std::string joined;
  size_t pos = 0;
  std::u16string token;
  for (int guard = 0; guard < 100; ++guard) {
    TFormulaParser::ReadToken(aText, pos, aText.size(), token);
    if (token.empty()) break;
    joined += (joined.empty() ? "" : " | ") + StringToUtf8(token);
  }
  return joined;
}

TEST(FormulaTokenizer, SplitsAtBreakCharactersAndKeepsQuotedPartsWhole) {
  struct TCase {
    const char16_t* Text;
    const char* Tokens;
  };
  // A sign after E stays with the number when a digit comes first: 1E-7 is one token, E-1 is
  // three.
  const std::vector<TCase> cases = {
      {u"1+2*3", "1 | + | 2 | * | 3"},
      {u"  A1 <= $B$2 ", "A1 | <= | $B$2"},
      {u"A1<>B1>=C1", "A1 | <> | B1 | >= | C1"},
      {u"1=-1", "1 | = | - | 1"},
      {u"-2^2", "- | 2 | ^ | 2"},
      {u"50%", "50 | %"},
      {u"1E-7*2", "1E-7 | * | 2"},
      {u"2.5e+3-1", "2.5e+3 | - | 1"},
      {u"1E-(2)", "1E- | ( | 2 | )"},
      {u"E-1", "E | - | 1"},
      {u"SUM(A1:A3,5)", "SUM | ( | A1:A3 | , | 5 | )"},
      {u"\"a \"\"b\"\" c\"&x", "\"a \"\"b\"\" c\" | & | x"},
      {u"\"ab", "\"ab"},
      {u"'It''s a test'!A1+1", "'It''s a test'!A1 | + | 1"},
      {u"'a(b'!A1:B2", "'a(b'!A1:B2"},
      {u"Sheet2!B3", "Sheet2!B3"},
      {u"My Name", "My | Name"},
      {u"\t\r\n", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(Tokens(c.Text), c.Tokens) << StringToUtf8(c.Text);
}

TEST(FormulaTokenizer, TheStoredFormulaText) {
  struct TCase {
    const char16_t* Text;
    const char16_t* Xml;
  };
  // One leading = is dropped, and semicolons become commas outside quotes; an open quote protects
  // its semicolon up to the end.
  const std::vector<TCase> cases = {
      {u" =SUM(A1;B2) ", u"SUM(A1,B2)"},
      {u"=\"a;b\"&'x;y'!A1;1", u"\"a;b\"&'x;y'!A1,1"},
      {u"==1", u"=1"},
      {u"A1", u"A1"},
      {u"  = ", u""},
      {u"\"open;", u"\"open;"},
  };
  for (const TCase& c : cases) EXPECT_EQ(StringToUtf8(FormulaTextToXML(c.Text)), StringToUtf8(c.Xml)) << StringToUtf8(c.Text);
}

TEST(FormulaTokenizer, NamesAreLettersDigitsAndUnderscores) {
  for (const char16_t* good : {u"Total_2024", u"Prix\u00e9", u"\u0416\u0438\u0432", u"\U0001D400x", u"_"})
    EXPECT_TRUE(IsNameText(good)) << StringToUtf8(good);
  // Half a surrogate pair fails, while the complete pair of a letter passes above.
  for (const char16_t* bad : {u"", u"My Name", u"A-B", u"a.b", u"\u00b2", u"\xD835x", u"x\xDC00"})
    EXPECT_FALSE(IsNameText(bad)) << StringToUtf8(bad);
}

}  // namespace
