#include "workbook/xlsx/ExporterXLSX_CellText.h"

#include <array>

#include "platform/rtl/SysUtils.h"
#include "workbook/xml/WbXmlUtils.h"

namespace {

// "_x" + four hexadecimal digits + "_" at aPos.
bool StartsEscapePattern(std::u16string_view aText, size_t aPos) {
  if (aPos + 7 > aText.size() || aText[aPos + 1] != u'x' || aText[aPos + 6] != u'_') return false;
  for (size_t i = aPos + 2; i < aPos + 6; ++i)
    if (!IsHexDigit(aText[i])) return false;
  return true;
}

// The ASCII code units that may be escaped, the quote aside.
constexpr std::array<bool, 0x80> kAsciiMayNeedEscape = [] {
  std::array<bool, 0x80> table{};
  for (char16_t c = 0; c < 0x20; ++c) table[c] = c != u'\t' && c != u'\n';
  for (const char16_t c : {u'&', u'<', u'>', u'_'}) table[c] = true;
  return table;
}();

// Every code unit that may be escaped, whatever its neighbours; all others stay as they are.
inline bool MayNeedEscape(char16_t aChar, bool aEscapeQuotes) {
  if (aChar < 0x80) return kAsciiMayNeedEscape[aChar] || (aChar == u'"' && aEscapeQuotes);
  return IsSurrogate(aChar) || aChar >= 0xFFFE;
}

// "_xHHHH_" with upper-case digits.
std::string_view EscapeCode(char16_t aChar, std::array<char, 7>& aBuffer) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  aBuffer = {'_', 'x', kHex[(aChar >> 12) & 15], kHex[(aChar >> 8) & 15], kHex[(aChar >> 4) & 15], kHex[aChar & 15], '_'};
  return {aBuffer.data(), aBuffer.size()};
}

// What replaces the code unit at aPos, or an empty view when it stays.
std::string_view EscapeAt(std::u16string_view aText, size_t aPos, bool aEscapeQuotes, std::array<char, 7>& aBuffer) {
  const char16_t c = aText[aPos];
  if (IsXmlForbiddenChar(c) || IsLoneSurrogateAt(aText, aPos))
    return EscapeCode(c, aBuffer);
  if (c == u'\r') return aPos + 1 < aText.size() && aText[aPos + 1] != u'\n' ? "_x000D_" : "";
  if (c == u'&') return "&amp;";
  if (c == u'<') return "&lt;";
  if (c == u'>') return aPos >= 2 && aText[aPos - 1] == u']' && aText[aPos - 2] == u']' ? "&gt;" : "";
  if (c == u'"') return aEscapeQuotes ? "&quot;" : "";
  if (c == u'_') return StartsEscapePattern(aText, aPos) ? "_x005F_" : "";
  return {};
}

// The escaped text as runs of the original (aRun) between replacements (aEscape); a text
// with nothing to escape is a single run.
template <typename TRun, typename TEscape>
void EscapeXLSXTextInto(std::u16string_view aText, bool aEscapeQuotes, TRun aRun, TEscape aEscape) {
  std::array<char, 7> buffer;
  size_t run = 0;
  for (size_t i = 0; i < aText.size(); ++i) {
    if (!MayNeedEscape(aText[i], aEscapeQuotes)) continue;
    const std::string_view escape = EscapeAt(aText, i, aEscapeQuotes, buffer);
    if (escape.empty()) continue;
    aRun(aText.substr(run, i - run));
    aEscape(escape);
    run = i + 1;
  }
  aRun(aText.substr(run));
}

bool NeedsSpacePreserve(std::u16string_view aText) {
  if (aText.empty()) return false;
  if (IsXmlWhiteSpace(aText.front()) || IsXmlWhiteSpace(aText.back())) return true;
  for (size_t i = 1; i < aText.size(); ++i) {
    if (!IsXmlWhiteSpace(aText[i])) continue;
    const bool crlf = aText[i - 1] == u'\r' && aText[i] == u'\n';
    if (IsXmlWhiteSpace(aText[i - 1]) && IsXmlWhiteSpace(aText[i]) && !crlf) return true;
    // A CR LF counts as one blank: what comes before it decides.
    if (crlf && i >= 2 && IsXmlWhiteSpace(aText[i - 2])) return true;
  }
  return false;
}

constexpr std::string_view kPreserve = " xml:space=\"preserve\"";

}  // namespace

std::u16string EscapeXLSXText(std::u16string_view aText, bool aEscapeQuotes) {
  std::u16string result;
  result.reserve(aText.size());
  EscapeXLSXTextInto(
      aText, aEscapeQuotes, [&result](std::u16string_view aRun) { result += aRun; },
      [&result](std::string_view aEscape) { result.append(aEscape.begin(), aEscape.end()); });
  return result;
}

void AppendXLSXTextUtf8(std::string& aOut, std::u16string_view aText, bool aEscapeQuotes) {
  EscapeXLSXTextInto(
      aText, aEscapeQuotes, [&aOut](std::u16string_view aRun) { AppendStringUtf8(aOut, aRun); },
      [&aOut](std::string_view aEscape) { aOut += aEscape; });
}

std::u16string XmlSpacePreserveAttr(std::u16string_view aText) {
  if (!NeedsSpacePreserve(aText)) return {};
  return std::u16string(kPreserve.begin(), kPreserve.end());
}

void AppendXLSXStringItemUtf8(std::string& aOut, std::u16string_view aText) {
  aOut += std::string_view("<t", 2);
  if (NeedsSpacePreserve(aText)) aOut += kPreserve;
  aOut += '>';
  AppendXLSXTextUtf8(aOut, aText, false);
  aOut += std::string_view("</t>", 4);
}

std::u16string GetXLSXStringItem(std::u16string_view aText) {
  std::string item;
  AppendXLSXStringItemUtf8(item, aText);
  return Utf8ToString(item);
}
