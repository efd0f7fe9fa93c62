#pragma once
// The one escaper of XML element text and attribute values. A dialect is a set of rules: which
// characters become entities and what becomes of line breaks. The XML writer takes its rules
// from its settings; the package's own parts use the fixed dialects below.

#include <string>
#include <string_view>

#include <vector>

#include "workbook/xml/WbEncoding.h"
#include "workbook/xml/WbXmlUtils.h"

// Which code units a single-byte encoding can represent.
class TWbCharTable {
public:
  explicit TWbCharTable(const TEncoding& aEncoding);
  bool IsSupported(char16_t aChar) const { return theSupported[aChar]; }
  static std::u16string Entity(char32_t aChar);

private:
  std::vector<bool> theSupported;
};

struct TXmlEscapeRules {
  bool Quote = false;        // '"' as "&quot;"
  bool Apostrophe = false;   // '\'' as "&apos;"
  bool GreaterThan = true;   // '>' as "&gt;"
  bool TabEntity = false;    // tab as "&#9;"
  // CR, LF and CR LF become this line break, or its entity with LineBreakEntities; with
  // lbDoNotProcess they stay apart and become "&#xD;" and "&#xA;" as the two flags say.
  TXMLLineBreak LineBreak = TXMLLineBreak::lbDoNotProcess;
  bool LineBreakEntities = false;
  bool CREntity = false;
  bool LFEntity = false;
  // With a table, the code units it cannot encode and surrogate pairs become character
  // references; a lone surrogate becomes U+FFFD (or its reference).
  const TWbCharTable* Encodable = nullptr;
};

// Element text and attribute values of the package's own parts: "&", "<", ">", apostrophe
// and quote as entities, CR and LF as character references.
extern const TXmlEscapeRules kXmlPartEscape;

// Hands aText to aSink as it is escaped under aRules, in pieces: runs of the text and
// the replacements between them.
template <typename TSink>
void EscapeXml(std::u16string_view aText, const TXmlEscapeRules& aRules, TSink&& aSink);

// aText escaped under aRules.
std::u16string EscapedXml(std::u16string_view aText, const TXmlEscapeRules& aRules);

// ---- implementation ----

namespace wbxml_detail {

// How many code units from aIndex on stay or are replaced, and by what. aScratch holds a
// character reference made on the spot.
struct TEscape {
  std::u16string_view With;
  size_t Length = 1;
  bool Replace = false;
};
TEscape EscapeAt(std::u16string_view aText, size_t aIndex, const TXmlEscapeRules& aRules, std::u16string& aScratch);

inline bool MayNeedEscape(char16_t aChar, const TXmlEscapeRules& aRules) {
  if (aChar >= 0x80) return aRules.Encodable != nullptr || IsSurrogate(aChar);
  switch (aChar) {
    case u'&': case u'<': case u'>': case u'"': case u'\'': case u'\t': case u'\r': case u'\n': return true;
    default: return false;
  }
}

}  // namespace wbxml_detail

template <typename TSink>
void EscapeXml(std::u16string_view aText, const TXmlEscapeRules& aRules, TSink&& aSink) {
  std::u16string scratch;
  size_t run = 0;
  for (size_t i = 0; i < aText.size(); ++i) {
    if (!wbxml_detail::MayNeedEscape(aText[i], aRules)) continue;
    const wbxml_detail::TEscape escape = wbxml_detail::EscapeAt(aText, i, aRules, scratch);
    if (escape.Replace) {
      aSink(aText.substr(run, i - run));
      aSink(escape.With);
      run = i + escape.Length;
    }
    i += escape.Length - 1;
  }
  aSink(aText.substr(run));
}
