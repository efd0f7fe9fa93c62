#include "workbook/model/FormulaParser.h"

#include <algorithm>

#include "platform/rtl/Character.h"
#include "platform/rtl/SysUtils.h"

namespace {

bool IsDigit(char16_t aChar) { return aChar >= u'0' && aChar <= u'9'; }

// Whether the text is a number's mantissa followed by an exponent letter ("1E", "2.5e",
// ".5E"), so that a sign after it belongs to the number.
bool IsMantissaWithExponentLetter(std::u16string_view aText) {
  if (aText.size() < 2 || (aText.back() != u'E' && aText.back() != u'e')) return false;
  bool digits = false, point = false;
  for (const char16_t c : aText.substr(0, aText.size() - 1)) {
    if (IsDigit(c)) {
      digits = true;
    } else if ((c == u'.' || c == u',') && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// Past the closing quote of a quoted part that opens at aPos; "''" (or a doubled double quote)
// is one character of it. The end of the text when the quote is not closed.
size_t SkipQuoted(std::u16string_view aText, size_t aPos, size_t aLen) {
  const char16_t quote = aText[aPos];
  size_t p = aPos + 1;
  while (p < aLen) {
    if (aText[p] == quote) {
      if (p + 1 < aLen && aText[p + 1] == quote) {
        p += 2;
        continue;
      }
      return p + 1;
    }
    ++p;
  }
  return aLen;
}

}  // namespace

bool TFormulaParser::IsWhiteSpaceChar(char16_t aChar) {
  return aChar == u'\t' || aChar == u'\n' || aChar == u'\r' || aChar == u' ';
}

bool TFormulaParser::IsBreakChar(char16_t aChar) {
  if (IsWhiteSpaceChar(aChar)) return true;
  switch (aChar) {
    case u'%': case u'&': case u'(': case u')': case u'*': case u'+': case u',':
    case u'-': case u'/': case u'<': case u'=': case u'>': case u'^': return true;
    default: return false;
  }
}

bool TFormulaParser::IsOperatorChar(char16_t aChar) {
  switch (aChar) {
    case u'%': case u'&': case u'*': case u'+': case u'-': case u'/': case u'<': case u'=': case u'>': case u'^':
      return true;
    default: return false;
  }
}

bool TFormulaParser::IsOperatorChar2(char16_t aFirst, char16_t aSecond) {
  return (aFirst == u'<' && (aSecond == u'=' || aSecond == u'>')) || (aFirst == u'>' && aSecond == u'=');
}

void TFormulaParser::ReadToken(std::u16string_view aString, size_t& ioStrPos, size_t aStrLen,
                               std::u16string& outToken) {
  aStrLen = std::min(aStrLen, aString.size());
  size_t p = ioStrPos;
  while (p < aStrLen && IsWhiteSpaceChar(aString[p])) ++p;
  const size_t start = p;
  if (p < aStrLen && aString[p] == u'"') {
    p = SkipQuoted(aString, p, aStrLen);
  } else if (p < aStrLen) {
    // A quoted sheet name is read whole; the reference after it follows the common rule.
    if (aString[p] == u'\'') p = SkipQuoted(aString, p, aStrLen) - 1;
    // The sign of a number's exponent ("1E-7") stays in the number.
    bool exponentSign = false;
    while (++p < aStrLen) {
      const char16_t before = aString[p - 1], at = aString[p];
      if (IsOperatorChar2(before, at)) continue;
      if ((at == u'+' || at == u'-') && IsMantissaWithExponentLetter(aString.substr(start, p - start))) {
        exponentSign = true;
        continue;
      }
      if (IsBreakChar(at) || (IsBreakChar(before) && !exponentSign)) break;
      exponentSign = false;
    }
  }
  ioStrPos = p;
  outToken = Trim(aString.substr(start, p - start));
}

std::u16string FormulaTextToXML(std::u16string_view aText) {
  std::u16string text = Trim(aText);
  if (!text.empty() && text.front() == u'=') text.erase(0, 1);
  for (size_t i = 0; i < text.size();) {
    if (text[i] == u'"' || text[i] == u'\'') {
      i = SkipQuoted(text, i, text.size());
      continue;
    }
    if (text[i] == u';') text[i] = u',';
    ++i;
  }
  return Trim(text);
}

bool IsNameText(std::u16string_view aName) {
  if (aName.empty()) return false;
  for (size_t i = 0, units = 1; i < aName.size(); i += units) {
    units = 1;
    const char16_t c = aName[i];
    if (IsDigit(c) || c == u'_') continue;
    if (!IsLetterAt(aName, i, units)) return false;
  }
  return true;
}
