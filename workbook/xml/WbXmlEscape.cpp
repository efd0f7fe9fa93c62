/*
 * Decides for one position of a text whether it stays or what replaces it; the EscapeXml template
 * calls EscapeAt for candidate characters and copies the runs between them. The rules select the
 * dialect, and a TWbCharTable adds character references for what the target encoding lacks.
 */
#include "workbook/xml/WbXmlEscape.h"

#include "platform/rtl/SysUtils.h"

const TXmlEscapeRules kXmlPartEscape = [] {
  TXmlEscapeRules rules;
  // GreaterThan is on by default and therefore not set here.
  rules.Quote = rules.Apostrophe = rules.CREntity = rules.LFEntity = true;
  return rules;
}();

TWbCharTable::TWbCharTable(const TEncoding& aEncoding) : theSupported(65536) {
  for (uint32_t unit = 0; unit < 65536; ++unit) {
    const std::u16string text(1, static_cast<char16_t>(unit));
    // A code unit counts as supported when it survives encoding and decoding unchanged. That takes
    // 65536 round trips, so a table is worth keeping.
    theSupported[unit] = aEncoding.GetString(aEncoding.GetBytes(text)) == text;
  }
}

// The reference is decimal: U+20AC becomes "&#8364;".
std::u16string TWbCharTable::Entity(char32_t aChar) { return u"&#" + UIntToStr(aChar) + u";"; }

namespace wbxml_detail {

namespace {

std::u16string_view LineBreak(const TXmlEscapeRules& aRules) {
  return aRules.LineBreakEntities ? XmlLineBreakEntity(aRules.LineBreak) : XmlLineBreakText(aRules.LineBreak);
}

TEscape By(std::u16string_view aWith, size_t aLength = 1) { return {aWith, aLength, true}; }

TEscape Reference(char32_t aChar, size_t aLength, std::u16string& aScratch) {
  // The returned view points into aScratch and holds only until the next reference is made there.
  aScratch = TWbCharTable::Entity(aChar);
  return By(aScratch, aLength);
}

TEscape EscapeOutsideAscii(std::u16string_view aText, size_t aIndex, const TXmlEscapeRules& aRules,
                           std::u16string& aScratch) {
  const char16_t c = aText[aIndex];
  const bool references = aRules.Encodable != nullptr;
  // A pair is handled as a whole, so its second half is not taken for a lone surrogate: D83D DE00
  // becomes "&#128512;" with a table and stays as two units without one.
  if (SurrogatePairAt(aText, aIndex) != 0) {
    if (references) return Reference(SurrogatePairCodePoint(c, aText[aIndex + 1]), 2, aScratch);
    return {{}, 2, false};
  }
  if (IsSurrogate(c)) return references ? Reference(0xFFFD, 1, aScratch) : By(u"\xFFFD");
  if (references && !aRules.Encodable->IsSupported(c)) return Reference(c, 1, aScratch);
  return {};
}

}  // namespace

TEscape EscapeAt(std::u16string_view aText, size_t aIndex, const TXmlEscapeRules& aRules, std::u16string& aScratch) {
  const bool process = aRules.LineBreak != TXMLLineBreak::lbDoNotProcess;
  switch (aText[aIndex]) {
    case u'&': return By(u"&amp;");
    case u'<': return By(u"&lt;");
    // An empty TEscape leaves one code unit as it is.
    case u'>': return aRules.GreaterThan ? By(u"&gt;") : TEscape{};
    case u'"': return aRules.Quote ? By(u"&quot;") : TEscape{};
    case u'\'': return aRules.Apostrophe ? By(u"&apos;") : TEscape{};
    case u'\t': return aRules.TabEntity ? By(u"&#9;") : TEscape{};
    case u'\n':
      if (!process) return aRules.LFEntity ? By(u"&#xA;") : TEscape{};
      return By(LineBreak(aRules));
    case u'\r':
      if (!process) return aRules.CREntity ? By(u"&#xD;") : TEscape{};
      // Length 2 swallows the LF of a CR LF, so the pair becomes one line break.
      return By(LineBreak(aRules), aIndex + 1 < aText.size() && aText[aIndex + 1] == u'\n' ? 2 : 1);
    default: return EscapeOutsideAscii(aText, aIndex, aRules, aScratch);
  }
}

}  // namespace wbxml_detail

std::u16string EscapedXml(std::u16string_view aText, const TXmlEscapeRules& aRules) {
  std::u16string result;
  result.reserve(aText.size());
  EscapeXml(aText, aRules, [&result](std::u16string_view aPiece) { result += aPiece; });
  return result;
}
