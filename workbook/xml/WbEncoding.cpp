/*
 * Converts between code page numbers, encoding names and encoding objects by way of one fixed
 * table, and recognises a byte-order mark at the start of a buffer. A name is first resolved to a
 * page and the page then to an encoding; naming runs the other way, from the encoding's page to
 * its table row. TEncodingRef carries the result, so a caller need not know whether it holds a
 * shared encoding or one of its own.
 */
#include "workbook/xml/WbEncoding.h"

#include <array>

#include "platform/rtl/SysUtils.h"
#include "platform/win/CodePages.h"

namespace {

struct TCodePageRow {
  uint32_t CodePage;
  std::u16string_view Name;
};

// Lookups return the first matching row. The declared size has to change with the rows: too many
// do not compile, too few leave rows with page 0 and an empty name.
constexpr std::array<TCodePageRow, 33> CodePageTable = {{
    {65001, u"utf-8"},        {1200, u"utf-16"},        {1201, u"utf-16be"},      {1250, u"windows-1250"},
    {1251, u"windows-1251"},  {1252, u"windows-1252"},  {1253, u"windows-1253"},  {1254, u"windows-1254"},
    {1255, u"windows-1255"},  {1256, u"windows-1256"},  {1257, u"windows-1257"},  {1258, u"windows-1258"},
    {28591, u"iso-8859-1"},   {28592, u"iso-8859-2"},   {28593, u"iso-8859-3"},   {28594, u"iso-8859-4"},
    {28595, u"iso-8859-5"},   {28596, u"iso-8859-6"},   {28597, u"iso-8859-7"},   {28598, u"iso-8859-8"},
    {28599, u"iso-8859-9"},   {28603, u"iso-8859-13"},  {28605, u"iso-8859-15"},  {20866, u"koi8-r"},
    {21866, u"koi8-u"},       {437, u"ibm437"},         {850, u"ibm850"},         {852, u"ibm852"},
    {866, u"cp866"},          {874, u"windows-874"},    {932, u"shift-jis"},      {20127, u"us-ascii"},
    {65000, u"utf-7"},
}};

}  // namespace

TEncodingRef TEncodingRef::Copy() const {
  if (!theEncoding) return {};
  // An encoding that is neither owned nor standard is cloned as well, so the copy does not depend
  // on the lifetime of somebody else's object.
  if (!theOwned && theEncoding->IsStandardEncoding()) return TEncodingRef(*theEncoding);
  return TEncodingRef(theEncoding->Clone());
}

namespace WbEncoding {

uint32_t CodePageOf(const TEncoding& aEncoding) { return aEncoding.CodePage(); }

std::u16string EncodingName(const TEncoding& aEncoding) {
  const auto name = CodePageName(CodePageOf(aEncoding));
  return name.empty() ? UIntToStr(CodePageOf(aEncoding)) : name;
}

std::u16string CodePageName(uint32_t aCodePage) {
  for (const auto& row : CodePageTable)
    if (row.CodePage == aCodePage) return std::u16string(row.Name);
  return {};
}

uint32_t CodePageOfName(std::u16string_view aName) {
  for (const auto& row : CodePageTable)
    if (SameText(row.Name, aName)) return row.CodePage;
  // 0 can stand for "not found" because no row has page 0.
  return 0;
}

TEncodingRef EncodingOfCodePage(uint32_t aCodePage) {
  switch (aCodePage) {
    case win::CP_ACP: return TEncodingRef(TEncoding::ANSI());
    case 1200: return TEncodingRef(TEncoding::Unicode());
    case 1201: return TEncodingRef(TEncoding::BigEndianUnicode());
    case 65000: return TEncodingRef(TEncoding::UTF7());
    case win::CP_UTF8: return TEncodingRef(TEncoding::UTF8());
    default: return TEncodingRef(TEncoding::GetEncoding(aCodePage));
  }
}

bool EncodingOfName(std::u16string_view aName, TEncodingRef& aEncoding) {
  const uint32_t codePage = CodePageOfName(aName);
  if (codePage == 0) {
    // Clears the result, so the caller does not keep an encoding from an earlier call.
    aEncoding = TEncodingRef();
    return false;
  }
  aEncoding = EncodingOfCodePage(codePage);
  return true;
}

std::vector<std::pair<uint32_t, std::u16string>> EncodingList() {
  const uint32_t ansi = win::GetACP();
  std::vector<std::pair<uint32_t, std::u16string>> list;
  // The ANSI page is listed even when the table lacks it, then with an empty name. Page 1252 gives
  // 33 entries, a page outside the table 34.
  list.emplace_back(ansi, CodePageName(ansi));
  for (const auto& row : CodePageTable)
    if (row.CodePage != ansi) list.emplace_back(row.CodePage, std::u16string(row.Name));
  return list;
}

const TEncoding& EncodingOfPreamble(std::string_view aBytes, const TEncoding& aDefault, size_t& aPreambleLength) {
  for (const TEncoding* encoding : {&TEncoding::UTF8(), &TEncoding::Unicode(), &TEncoding::BigEndianUnicode()}) {
    const std::string preamble = encoding->GetPreamble();
    // A buffer shorter than the mark yields a shorter piece, which does not match.
    if (aBytes.substr(0, preamble.size()) == preamble) {
      aPreambleLength = preamble.size();
      return *encoding;
    }
  }
  aPreambleLength = 0;
  return aDefault;
}

}  // namespace WbEncoding
