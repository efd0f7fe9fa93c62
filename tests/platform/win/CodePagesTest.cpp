/*
 * Checks conversion between bytes and UTF-16 for single-byte, double-byte and Unicode code pages.
 * Tables of cases cover each direction, including input that the page cannot represent, and a
 * round trip covers all 256 bytes of several pages. Decoding marks bad bytes with U+FFFD, while
 * encoding writes a substitute and reports it through a flag.
 */
#include "platform/win/CodePages.h"

#include <gtest/gtest.h>

namespace {

using win::MultiByteToWide;
using win::WideToMultiByte;

struct TDecodeCase {
  uint32_t codePage;
  std::string bytes;
  std::u16string text;
};

TEST(CodePages, DecodesBytesOfEachKindOfPage) {
  // The UTF-16 cases give their length because the bytes contain zeros, which would end a plain
  // literal. An odd last byte, as in the three bytes of A\0B, becomes one U+FFFD.
  const TDecodeCase cases[] = {
      {1252, "caf\xE9 \x80", u"caf\u00E9 \u20AC"},
      {win::CP_ACP, "\xE9", u"\u00E9"},
      {1252, "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},  // undefined bytes
      {1250, "\xB9\xE6", u"\u0105\u0107"},
      {1251, "\xC0", u"\u0410"},
      {437, "\x82", u"\u00E9"},
      {win::CP_UTF8, "\xC5\x82\xF0\x9F\x98\x80", u"\u0142\U0001F600"},
      {win::CP_UTF16LE, std::string("A\0\x42\x01", 4), u"A\u0142"},
      {win::CP_UTF16BE, std::string("\0A\x01\x42", 4), u"A\u0142"},
      {win::CP_UTF16LE, std::string("A\0B", 3), u"A\uFFFD"},
      {932, "\x82\xA0", u"\u3042"},
      {932, "a\xFF" "b", u"a\uFFFDb"},   // invalid byte
      {936, "\xC4", u"\uFFFD"},         // truncated pair
      {9999, "abc", u""},               // unknown page
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    EXPECT_EQ(MultiByteToWide(c.codePage, c.bytes), c.text);
  }
}

TEST(CodePages, EncodesAndMarksWhatThePageCannotHold) {
  // Starts as true so that the call has to clear it.
  bool usedDefault = true;
  EXPECT_EQ(WideToMultiByte(1252, u"caf\u00E9\u20AC\u0081", &usedDefault), "caf\xE9\x80\x81");
  EXPECT_FALSE(usedDefault);

  struct TCase {
    uint32_t codePage;
    std::u16string text;
    std::string bytes;
  } const lossy[] = {
      {1252, u"\u0142x", "?x"},
      {1252, u"\U0001F600", "?"},       // a pair is one character
      {1252, u"\xD800y", "?y"},         // lone surrogate
      {932, u"\u3042\u0142", "\x82\xA0?"},
      {win::CP_UTF8, u"\xDC00", "\xEF\xBF\xBD"},
  };
  for (const auto& c : lossy) {
    SCOPED_TRACE(c.codePage);
    // Reset for each case, so a true left by the previous one cannot pass.
    usedDefault = false;
    EXPECT_EQ(WideToMultiByte(c.codePage, c.text, &usedDefault), c.bytes);
    EXPECT_TRUE(usedDefault);
  }
}

TEST(CodePages, RoundTripsEveryByteOfSingleBytePages) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (const uint32_t page : {1250u, 1251u, 1252u, 437u, 850u, 28592u}) {
    SCOPED_TRACE(page);
    // This works only if undefined bytes decode to distinct characters. If two bytes became the
    // same U+FFFD, encoding could not tell them apart.
    EXPECT_EQ(WideToMultiByte(page, MultiByteToWide(page, all)), all);
  }
}

TEST(CodePages, KnowsWhichPagesItCanConvert) {
  EXPECT_EQ(win::GetACP(), 1252u);
  for (const uint32_t page : {0u, 1200u, 1201u, 1252u, 65001u, 932u, 28591u}) EXPECT_TRUE(win::IsValidCodePage(page)) << page;
  for (const uint32_t page : {1u, 9999u, 65000u}) EXPECT_FALSE(win::IsValidCodePage(page)) << page;
}

}  // namespace
