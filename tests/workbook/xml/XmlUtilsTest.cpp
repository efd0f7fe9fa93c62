/*
 * Pins down the helpers that the XML classes build on: the mapping between encodings, names and
 * code pages, the conversions themselves, name checks, and small text and path functions. The
 * tests call them directly and keep their data local, so they don't depend on each other's order.
 * Some checks look at identity or ownership rather than value, because standard encodings are
 * shared instances while others are made on request.
 */
#include <gtest/gtest.h>

#include "workbook/xml/WbEncoding.h"
#include "workbook/xml/WbWideSupp.h"
#include "workbook/xml/WbXmlUtils.h"

namespace {

// A code page outside the name table.
class TOtherPage : public TEncoding {
public:
  // With no entry in the name table, EncodingName falls back to this number in decimal, "1361".
  uint32_t CodePage() const override { return 1361; }
  bool IsSingleByte() const override { return false; }
  std::string GetBytes(std::u16string_view) const override { return {}; }
  std::u16string GetString(std::string_view) const override { return {}; }
  std::unique_ptr<TEncoding> Clone() const override { return std::make_unique<TOtherPage>(); }
};

}  // namespace

TEST(XmlUtils, EncodingNamesAndCodePages) {
  EXPECT_EQ(WbEncoding::EncodingName(TEncoding::UTF8()), u"utf-8");
  EXPECT_EQ(WbEncoding::EncodingName(*TEncoding::GetEncoding(1250)), u"windows-1250");
  EXPECT_EQ(WbEncoding::EncodingName(TOtherPage()), u"1361");
  EXPECT_EQ(WbEncoding::EncodingName(TEncoding::BigEndianUnicode()), u"utf-16be");
  // Names match without regard to case, and 0 means that the name is unknown.
  EXPECT_EQ(WbEncoding::CodePageOfName(u"UTF-8"), 65001u);
  EXPECT_EQ(WbEncoding::CodePageOfName(u"latin1"), 0u);
  EXPECT_EQ(WbEncoding::CodePageName(999), u"");
  TEncodingRef encoding;
  EXPECT_TRUE(WbEncoding::EncodingOfName(u"KOI8-R", encoding));
  EXPECT_EQ(encoding->CodePage(), 20866u);
  EXPECT_TRUE(encoding.Owns());
  // A failed lookup also clears the reference, so the KOI8-R encoding from the call before doesn't
  // linger in it.
  EXPECT_FALSE(WbEncoding::EncodingOfName(u"latin1", encoding));
  EXPECT_FALSE(encoding);
  EXPECT_EQ(WbEncoding::EncodingOfCodePage(0)->CodePage(), 1252u);
  EXPECT_FALSE(WbEncoding::EncodingOfCodePage(65001).Owns());
  const auto list = WbEncoding::EncodingList();
  ASSERT_EQ(list.size(), 33u);
  EXPECT_EQ(list[0], std::make_pair(1252u, std::u16string(u"windows-1252")));
  EXPECT_EQ(list[1].first, 65001u);
  // Starts at a wrong value, so both the 2 and the 0 below must come from the calls.
  size_t length = 9;
  EXPECT_EQ(&WbEncoding::EncodingOfPreamble("\xFF\xFEx", TEncoding::UTF8(), length), &TEncoding::Unicode());
  EXPECT_EQ(length, 2u);
  EXPECT_EQ(&WbEncoding::EncodingOfPreamble("<x", TEncoding::UTF8(), length), &TEncoding::UTF8());
  EXPECT_EQ(length, 0u);
}

TEST(XmlUtils, CodePageThatThePlatformLacksRaisesNamingIt) {
  try {
    TEncoding::GetEncoding(4711);
    ADD_FAILURE();
  } catch (const EEncodingError& e) {
    EXPECT_NE(e.Message().find(u"4711"), std::u16string::npos);
  }
}

TEST(XmlUtils, EncodingsRoundTripAndReplace) {
  const std::u16string text = u"a\xE9\x20AC";
  EXPECT_EQ(TEncoding::UTF8().GetBytes(text), "a\xC3\xA9\xE2\x82\xAC");
  // The length is given because the text holds a zero byte, where a plain literal would end.
  EXPECT_EQ(TEncoding::Unicode().GetBytes(u"a\x20AC"), std::string("a\0\xAC\x20", 4));
  // Five bytes make two whole units and one odd byte, which becomes U+FFFD.
  EXPECT_EQ(TEncoding::BigEndianUnicode().GetString(std::string("\0a\x20\xAC\x01", 5)), u"a\x20AC\xFFFD");
  EXPECT_EQ(TEncoding::ANSI().GetBytes(text), "a\xE9\x80");
  EXPECT_EQ(TEncoding::ANSI().GetBytes(u"\x0141"), "?");
  EXPECT_TRUE(TEncoding::ANSI().IsSingleByte());
  EXPECT_FALSE(TEncoding::GetEncoding(932)->IsSingleByte());
  EXPECT_TRUE(TEncoding::UTF8().IsStandardEncoding());
  EXPECT_FALSE(TEncoding::GetEncoding(65001)->IsStandardEncoding());
  // C0 80 is an overlong form of the zero character and must not be decoded as one.
  EXPECT_EQ(TEncoding::UTF8().GetString("\xC0\x80").find(u'\0'), std::u16string::npos);
}

TEST(XmlUtils, NamesAndQualifiedNames) {
  for (const char16_t* good : {u"a", u"_x", u":y", u"a-b.c1", u"\xC0\xB7", u"x:y"}) EXPECT_TRUE(IsValidXmlName(good));
  // U+00B7 passes above after a letter but fails here as the first character. The multiplication
  // sign U+00D7 fails in any position, and a surrogate pair is refused too.
  for (const char16_t* bad : {u"", u"1a", u"-a", u"a b", u"\xB7", u"a\xD7", u"\xD800\xDC00"})
    EXPECT_FALSE(IsValidXmlName(bad));
  std::u16string prefix, local;
  SplitQName(u"x:a:b", prefix, local);
  EXPECT_EQ(prefix, u"x");
  EXPECT_EQ(local, u"a:b");
  SplitQName(u"plain", prefix, local);
  EXPECT_EQ(prefix, u"");
  EXPECT_EQ(local, u"plain");
  EXPECT_TRUE(NameHasPrefix(u"r:id", u"r", local));
  EXPECT_EQ(local, u"id");
  EXPECT_FALSE(NameHasPrefix(u"rid", u"r", local));
  EXPECT_EQ(JoinQName(u"", u"a"), u"a");
  EXPECT_EQ(JoinQName(u"p", u""), u"p");
  EXPECT_EQ(JoinQName(u"p", u"a"), u"p:a");
}

TEST(XmlUtils, WideStringOperations) {
  EXPECT_EQ(ReplaceLineBreaks(u"a\r\nb\rc\nd", u"|"), u"a|b|c|d");
  EXPECT_EQ(SplitText(u"a,'b,c',d", u',', true), (std::vector<std::u16string>{u"a", u"'b,c'", u"d"}));
  EXPECT_EQ(SplitText(u"a,'b,c',d", u',', false), (std::vector<std::u16string>{u"a", u"'b", u"c'", u"d"}));
  EXPECT_EQ(SplitText(u",", u',', false), (std::vector<std::u16string>{u"", u""}));
  using TList = std::vector<std::u16string>;
  const TList base = {u"a", u"b"};
  // ".." drops b from the base, c is appended, and "." and the empty last segment add nothing,
  // which leaves a and c. In the next check an empty first segment, as from a leading slash,
  // discards the base.
  EXPECT_EQ(ResolvePathSegments({u"..", u"c", u".", u""}, base), (TList{u"a", u"c"}));
  EXPECT_EQ(ResolvePathSegments({u"", u"x"}, base), (TList{u"x"}));
  EXPECT_EQ(ResolvePathSegments({}, base), base);
}

TEST(XmlUtils, VirtualMemoryStreamRefusesWrites) {
  TVirtualMemoryStream stream(std::string_view("abc"));
  char c;
  stream.ReadBuffer(&c, 1);
  EXPECT_EQ(c, 'a');
  try {
    stream.Write("x", 1);
    ADD_FAILURE();
  } catch (const EStreamError& e) {
    EXPECT_EQ(e.Message(), u"You cannot write to a TVirtualMemoryStream.");
  }
}
