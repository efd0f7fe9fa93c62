#include "workbook/xml/WbXmlUtils.h"

#include "workbook/xml/WbXmlLng.h"

namespace {

bool InRange(char16_t c, char16_t aLow, char16_t aHigh) { return c >= aLow && c <= aHigh; }

}  // namespace

bool IsXmlNameStartChar(char16_t c) {
  return c == u':' || c == u'_' || InRange(c, u'A', u'Z') || InRange(c, u'a', u'z') ||
         InRange(c, 0xC0, 0xD6) || InRange(c, 0xD8, 0xF6) || InRange(c, 0xF8, 0x2FF) ||
         InRange(c, 0x370, 0x37D) || InRange(c, 0x37F, 0x1FFF) || InRange(c, 0x200C, 0x200D) ||
         InRange(c, 0x2070, 0x218F) || InRange(c, 0x2C00, 0x2FEF) || InRange(c, 0x3001, 0xD7FF) ||
         InRange(c, 0xF900, 0xFDCF) || InRange(c, 0xFDF0, 0xFFFD);
}

bool IsXmlNameChar(char16_t c) {
  return IsXmlNameStartChar(c) || c == u'-' || c == u'.' || InRange(c, u'0', u'9') || c == 0xB7 ||
         InRange(c, 0x300, 0x36F) || InRange(c, 0x203F, 0x2040);
}

bool IsValidXmlName(std::u16string_view aName) {
  if (aName.empty() || !IsXmlNameStartChar(aName[0])) return false;
  for (char16_t c : aName.substr(1))
    if (!IsXmlNameChar(c)) return false;
  return true;
}

bool IsXmlWhiteSpace(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' '; }
bool IsDecimalDigit(char16_t c) { return InRange(c, u'0', u'9'); }
bool IsHexDigit(char16_t c) { return IsDecimalDigit(c) || InRange(c, u'A', u'F') || InRange(c, u'a', u'f'); }
bool IsSignChar(char16_t c) { return c == u'+' || c == u'-'; }

bool IsXmlForbiddenChar(char16_t c) {
  return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

size_t SurrogatePairAt(std::u16string_view aText, size_t aIndex) {
  return IsHighSurrogate(aText[aIndex]) && aIndex + 1 < aText.size() && IsLowSurrogate(aText[aIndex + 1]) ? 2 : 0;
}

char32_t SurrogatePairCodePoint(char16_t aHigh, char16_t aLow) {
  return 0x10000 + ((char32_t(aHigh) - 0xD800) << 10) + (char32_t(aLow) - 0xDC00);
}

bool IsLoneSurrogateAt(std::u16string_view aText, size_t aIndex) {
  const char16_t c = aText[aIndex];
  if (IsHighSurrogate(c)) return SurrogatePairAt(aText, aIndex) == 0;
  if (IsLowSurrogate(c)) return aIndex == 0 || !IsHighSurrogate(aText[aIndex - 1]);
  return false;
}

bool HasLoneSurrogate(std::u16string_view aText) {
  for (size_t i = 0; i < aText.size(); ++i) {
    if (SurrogatePairAt(aText, i) != 0)
      ++i;
    else if (IsSurrogate(aText[i]))
      return true;
  }
  return false;
}

bool IsValidXmlText(std::u16string_view aText) {
  for (const char16_t c : aText)
    if (IsXmlForbiddenChar(c)) return false;
  return !HasLoneSurrogate(aText);
}

void SplitQName(std::u16string_view aName, std::u16string& aPrefix, std::u16string& aLocalName) {
  aPrefix = PrefixOf(aName);
  aLocalName = LocalNameOf(aName);
}

std::u16string_view LocalNameOf(std::u16string_view aName) {
  const auto colon = aName.find(u':');
  return colon == std::u16string_view::npos ? aName : aName.substr(colon + 1);
}

std::u16string_view PrefixOf(std::u16string_view aName) {
  const auto colon = aName.find(u':');
  return colon == std::u16string_view::npos ? std::u16string_view() : aName.substr(0, colon);
}

bool NameHasPrefix(std::u16string_view aName, std::u16string_view aPrefix, std::u16string& aLocalName) {
  if (aName.size() <= aPrefix.size() || aName.substr(0, aPrefix.size()) != aPrefix || aName[aPrefix.size()] != u':')
    return false;
  aLocalName = aName.substr(aPrefix.size() + 1);
  return true;
}

std::u16string JoinQName(std::u16string_view aPrefix, std::u16string_view aLocalName) {
  if (aPrefix.empty()) return std::u16string(aLocalName);
  if (aLocalName.empty()) return std::u16string(aPrefix);
  std::u16string name(aPrefix);
  name += u':';
  name += aLocalName;
  return name;
}

std::u16string_view XmlLineBreakText(TXMLLineBreak aLineBreak) {
  switch (aLineBreak) {
    case TXMLLineBreak::lbLF: return u"\n";
    case TXMLLineBreak::lbCR: return u"\r";
    default: return u"\r\n";
  }
}

std::u16string_view XmlLineBreakEntity(TXMLLineBreak aLineBreak) {
  switch (aLineBreak) {
    case TXMLLineBreak::lbLF: return u"&#xA;";
    case TXMLLineBreak::lbCR: return u"&#xD;";
    default: return u"&#xD;&#xA;";
  }
}

int64_t TVirtualMemoryStream::Write(const void*, int64_t) {
  throw EStreamError(WbXmlLng::CannotWriteToVirtualMemoryStream);
}
