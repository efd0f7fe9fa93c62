/*
 * Checks the conversions between code pages and UTF-16, and the tables that link character sets,
 * code pages, locales and language codes. Python's codecs provide the expected bytes for the
 * conversions, while the tables are compared with fixed values. The last case follows a string
 * through the typed stream, which converts by way of the application's own code page. That code
 * page belongs to the shared HxApplication() object, so it has to be set back to 0 after use.
 */
#include "lib/hx/HxCodePage.h"

#include <gtest/gtest.h>

#include <sstream>

#include "lib/hx/HxApplication.h"
#include "lib/hx/HxTypedStream.h"
#include "platform/rtl/Classes.h"
#include "tests/lib/hx/LogRecorder.h"
#include "tests/support/TestSupport.h"

namespace {

// Reads four hex digits for each UTF-16 unit: "01050062" gives U+0105 and "b". Fewer than four
// digits left at the end are ignored.
std::u16string FromUnits(const std::string& aHex) {
  std::u16string text;
  for (size_t i = 0; i + 4 <= aHex.size(); i += 4) text += static_cast<char16_t>(std::stoul(aHex.substr(i, 4), nullptr, 16));
  return text;
}

std::string Bytes(const std::string& aHex) {
  const auto bytes = rktest::FromHex(aHex);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(HxCodePage, ConvertsAsPythonsCodecsBothWays) {
  std::string out;
  ASSERT_EQ(rktest::RunCommand("/usr/bin/python3 " RK_SOURCE_DIR "/tests/oracle/codepage_samples.py", &out), 0);
  std::istringstream lines(out);
  uint32_t page = 0;
  std::string bytes, units;
  std::map<uint32_t, int> checked;
  // Each line of the script holds a page, the bytes and the matching UTF-16 units, both in hex.
  // The sample must convert in both directions, so it has to be a pair that is unique either way.
  while (lines >> page >> bytes >> units) {
    const std::string raw = Bytes(bytes);
    const std::u16string text = FromUnits(units);
    EXPECT_EQ(THxCodePage::CodePageToUnicode(page, raw), text) << page << " " << bytes;
    EXPECT_EQ(THxCodePage::WideStringToCodePage(text, page), raw) << page << " " << bytes;
    ++checked[page];
  }
  // Without these counts a script that printed nothing would pass, since the loop would have
  // nothing to compare.
  EXPECT_EQ(checked.size(), 18u);
  for (const auto& [codePage, count] : checked) EXPECT_GT(count, 20) << codePage;
}

TEST(HxCodePage, TextsOfAnyLengthConvertWhole) {
  // The lengths lie just below, at and just above 1024, and far beyond it, to catch a conversion
  // that cuts off or loses a character where a fixed buffer ends.
  for (const size_t length : {1023u, 1024u, 1025u, 5000u}) {
    std::u16string text;
    // Every second character is U+0105, which is not ASCII but takes one byte in 1250, so the byte
    // count equals the length.
    for (size_t i = 0; i < length; ++i) text += i % 2 ? u'\u0105' : static_cast<char16_t>(u'a' + i % 26);
    const std::string bytes = THxCodePage::WideStringToCodePage(text, 1250);
    ASSERT_EQ(bytes.size(), length);
    EXPECT_EQ(THxCodePage::CodePageToUnicode(1250, bytes), text) << length;
    // Goes from 1250 to UTF-8 and back to UTF-16. In UTF-8 every second character needs two bytes,
    // so 5000 characters become 7500 bytes and a buffer sized by characters would be too small.
    EXPECT_EQ(THxCodePage::ToWideString(THxCodePage::ToAnsiString(bytes, 1250, 65001), 65001), text);
  }
}

TEST(HxCodePage, CutsAtTheFirstNulAndLogsAnUnusablePage) {
  std::vector<rktest::TLogLine> lines;
  HxApplication()->Log().AddOutput(std::make_unique<rktest::TLogRecorder>(lines));
  // The length 5 is given because a plain literal would already end at the NUL, and the cut would
  // not be tried at all.
  EXPECT_EQ(THxCodePage::WideStringToCodePage(std::u16string(u"ab\0cd", 5), 1252), "ab");
  EXPECT_EQ(THxCodePage::CodePageToUnicode(1252, std::string("ab\0cd", 5)), u"ab");
  // A character that the page lacks becomes "?" and is not an error, so nothing is logged.
  EXPECT_EQ(THxCodePage::WideStringToCodePage(u"\u4E2D", 1252), "?");
  EXPECT_TRUE(lines.empty());
  // Page 4711 does not exist. Towards bytes the result is empty and silent, while towards UTF-16
  // the failure is also logged, with 0x57, the Windows code for an invalid parameter.
  EXPECT_EQ(THxCodePage::WideStringToCodePage(u"abc", 4711), "");
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(THxCodePage::CodePageToUnicode(4711, "abc"), u"");
  const rktest::TLogLine error{u"THxCodePage.CodePageToUnicode - Failed to convert with error 0x00000057",
                               THxLogLevel::llError};
  EXPECT_EQ(lines, std::vector<rktest::TLogLine>{error});
}

TEST(HxCodePage, CharsetsCodePagesAndLocalesTranslate) {
  const struct {
    uint8_t charset;
    uint32_t codePage;
  } pairs[] = {{0, 1252},   {238, 1250}, {204, 1251}, {161, 1253}, {162, 1254}, {177, 1255}, {178, 1256}, {186, 1257},
               {163, 1258}, {222, 874},  {128, 932},  {134, 936},  {129, 949},  {136, 950},  {130, 1361}};
  // Setting either side must bring the other along, so each pair is checked in both directions.
  for (const auto& p : pairs) {
    THxCodePage byCharset;
    byCharset.SetCharset(p.charset);
    EXPECT_EQ(byCharset.CodePage(), p.codePage);
    THxCodePage byPage;
    byPage.SetCodePage(p.codePage);
    EXPECT_EQ(byPage.Charset(), p.charset);
    EXPECT_EQ(THxCodePage::CharsetToCodePage(p.charset), p.codePage);
  }
  // A new object starts with character set 1 and page 0. A value without a partner changes only
  // its own side: page 65001 leaves character set 1, and character set 2 then leaves page 65001.
  THxCodePage page;
  EXPECT_EQ(page.Charset(), 1);
  EXPECT_EQ(page.CodePage(), 0u);
  page.SetCodePage(65001);  // no character set: the old one stays
  EXPECT_EQ(page.Charset(), 1);
  page.SetCharset(2);
  EXPECT_EQ(page.CodePage(), 65001u);
  EXPECT_EQ(THxCodePage::CharsetToCodePage(1), 0u);

  // The sublanguage in the high bits matters too: 0x0C1A and 0x081A share the language 0x1A, but
  // one needs the Cyrillic page 1251 and the other 1250. The same goes for 0x0404 and 0x0804.
  const struct {
    uint16_t locale;
    uint8_t charset;
    uint32_t codePage;
  } locales[] = {{0x0415, 238, 1250}, {0x0409, 0, 1252}, {0x0419, 204, 1251}, {0x0411, 128, 932},
                 {0x0404, 136, 950},  {0x0804, 134, 936}, {0x0C1A, 204, 1251}, {0x081A, 238, 1250}};
  for (const auto& l : locales) {
    THxCodePage byLocale;
    byLocale.SetLocale(l.locale);
    EXPECT_EQ(byLocale.CodePage(), l.codePage) << l.locale;
    EXPECT_EQ(byLocale.Charset(), l.charset) << l.locale;
    EXPECT_EQ(THxCodePage::LocaleToCharset(l.locale), l.charset);
  }
  THxCodePage hindi;
  hindi.SetLocale(0x0439);  // no ANSI code page: nothing changes
  EXPECT_EQ(hindi.CodePage(), 0u);
  // The static lookup has no earlier value to keep, so it answers with 1, the character set a new
  // object starts with.
  EXPECT_EQ(THxCodePage::LocaleToCharset(0x0439), 1);
}

TEST(HxCodePage, TheLanguageTableTakesTheFirstMatchingRow) {
  const THxLanguageInfo* rows = THxCodePage::Languages();
  // Fixed positions pin the order of the table, which matters because a search stops at the first
  // row that fits.
  EXPECT_EQ(std::u16string(rows[27].theSymbol), u"cs");
  EXPECT_EQ(rows[27].theLCID, 0x0405u);
  EXPECT_EQ(std::u16string(rows[THxCodePage::kLanguageCount - 1].theSymbol), u"zu");
  EXPECT_EQ(THxCodePage::LangCodeToLCID(u"pl"), 0x0415u);
  // Codes are compared exactly: capitals or an underscore in place of the hyphen find nothing and
  // give 0. Unknown ids and codes give an empty text below.
  EXPECT_EQ(THxCodePage::LangCodeToLCID(u"PL"), 0u);
  EXPECT_EQ(THxCodePage::LangCodeToLCID(u"en-gb"), 0x0809u);
  EXPECT_EQ(THxCodePage::LangCodeToLCID(u"en_gb"), 0u);
  EXPECT_EQ(THxCodePage::LangCodeToLCID(u"ko"), 0x0412u);
  EXPECT_EQ(THxCodePage::LCIDToLangCode(0x0409), u"en");
  EXPECT_EQ(THxCodePage::GetLangNameByLCID(0x0409), u"English");
  EXPECT_EQ(THxCodePage::LCIDToLangCode(0x0407), u"de");
  EXPECT_EQ(THxCodePage::GetLangNameByLangCode(u"de"), u"German (Standard)");
  EXPECT_EQ(THxCodePage::GetLangNameByLangCode(u"sr"), u"Serbian (Cyrillic)");
  EXPECT_EQ(THxCodePage::LCIDToLangCode(0x9999), u"");
  EXPECT_EQ(THxCodePage::GetLangNameByLangCode(u"xx"), u"");
}

TEST(HxCodePage, UpperCaseTakesEachCharactersCapital) {
  // Each character is replaced by one other, so the length stays. The capital of U+00DF would be
  // two letters, and it is left as it is.
  EXPECT_EQ(THxCodePage::UpperCase(u"stra\u00DFe \u0105\u00E9\u03C9z"), u"STRA\u00DFE \u0104\u00C9\u03A9Z");
  // 1252: ÿ has its capital Ÿ (9F); µ's capital is Greek and stays.
  EXPECT_EQ(THxCodePage::UpperCase(std::string("a\xE9\xFF\xB5")), "A\xC9\x9F\xB5");
}

TEST(HxCodePage, TheTypedStreamConvertsThroughTheApplicationsCodePage) {
  TMemoryStream stream;
  THxTypedStream typed(stream);
  // The stored form is a 4-byte length, lowest byte first, and then the bytes: 3, followed by 41
  // B9 42. In page 1250 B9 is U+0105.
  stream.Write(rktest::FromHex("0300000041b942").data(), 7);
  stream.SetPosition(0);
  EXPECT_EQ(typed.ReadString(1250), u"A\u0105B");

  HxApplication()->CodePage().SetCodePage(1250);
  stream.Clear();
  typed.WriteAnsiString("\xA3", 65001);  // Ł in 1250
  // The byte A3 is read in the application's page 1250 as U+0141 and stored in UTF-8 as C5 81. The
  // length in front is therefore 2, the count of converted bytes, not the 1 that was passed in.
  EXPECT_EQ(rktest::ToHex(stream.Bytes()), "02000000c581");
  stream.SetPosition(0);
  EXPECT_EQ(typed.ReadAnsiString(65001), "\xA3");
  // With page 0 the same stored bytes are converted by way of 1252. It is also the value a new
  // object has, so the shared application is left as it was found.
  HxApplication()->CodePage().SetCodePage(0);
  stream.SetPosition(0);
  EXPECT_EQ(typed.ReadAnsiString(65001), "?");  // Ł is not in 1252
}
