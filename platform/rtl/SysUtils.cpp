/*
 * Supplies the exception base, UTF-8 and UTF-16 conversion, ASCII case folding and the conversions
 * between texts, integers and Booleans. Both conversion directions work through single code points
 * and replace what is ill-formed, except in the strict form, which gives up. The number and
 * Boolean readers build on TryStrToInt64, and the text comparisons on UpCaseChar, so a change to
 * either reaches several functions.
 */
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <charconv>

// theWhat is built from theMessage, not from the moved-from parameter, which relies on theMessage
// being declared first.
Exception::Exception(std::u16string aMessage)
    : theMessage(std::move(aMessage)), theWhat(StringToUtf8(theMessage)) {}

// Renews both forms together so that what() keeps matching Message(); a pointer obtained earlier
// from what() may no longer be valid.
void Exception::SetMessage(std::u16string aMessage) {
  theMessage = std::move(aMessage);
  theWhat = StringToUtf8(theMessage);
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char aByte) { return (aByte & 0xC0) == 0x80; }

// Decodes one UTF-8 sequence at aText[aPos]; advances aPos past what it consumed.
char32_t DecodeUtf8(std::string_view aText, size_t& aPos) {
  const auto lead = static_cast<unsigned char>(aText[aPos++]);
  if (lead < 0x80) return lead;
  int extra;
  char32_t code;
  char32_t minimum;
  // minimum is the smallest code that needs this length. It exposes overlong forms: C0 80 decodes
  // to 0, below 0x80, and is replaced.
  if ((lead & 0xE0) == 0xC0) { extra = 1; code = lead & 0x1F; minimum = 0x80; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; code = lead & 0x0F; minimum = 0x800; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; code = lead & 0x07; minimum = 0x10000; }
  else return kReplacement;
  // A byte that does not continue the sequence is left unread, so the next call starts at it: E2
  // 82 41 gives U+FFFD and then "A".
  for (int i = 0; i < extra; ++i) {
    if (aPos >= aText.size() || !IsContinuation(static_cast<unsigned char>(aText[aPos])))
      return kReplacement;
    code = (code << 6) | (static_cast<unsigned char>(aText[aPos++]) & 0x3F);
  }
  // Surrogate codes are refused too, because they are no characters of their own and would leave
  // lone halves in the UTF-16 result.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kReplacement;
  return code;
}

void AppendUtf8(std::string& aOut, char32_t aCode) {
  if (aCode < 0x80) {
    aOut += static_cast<char>(aCode);
  } else if (aCode < 0x800) {
    aOut += static_cast<char>(0xC0 | (aCode >> 6));
    aOut += static_cast<char>(0x80 | (aCode & 0x3F));
  } else if (aCode < 0x10000) {
    aOut += static_cast<char>(0xE0 | (aCode >> 12));
    aOut += static_cast<char>(0x80 | ((aCode >> 6) & 0x3F));
    aOut += static_cast<char>(0x80 | (aCode & 0x3F));
  } else {
    aOut += static_cast<char>(0xF0 | (aCode >> 18));
    aOut += static_cast<char>(0x80 | ((aCode >> 12) & 0x3F));
    aOut += static_cast<char>(0x80 | ((aCode >> 6) & 0x3F));
    aOut += static_cast<char>(0x80 | (aCode & 0x3F));
  }
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Converts to UTF-8; a lone surrogate becomes U+FFFD, or stops the conversion when aStrict.
bool EncodeUtf8(std::u16string_view aText, std::string& aOut, bool aStrict) {
  aOut.reserve(aOut.size() + aText.size());
  for (size_t i = 0; i < aText.size(); ++i) {
    // Runs of ASCII, most of any text here, go across in one step.
    size_t ascii = i;
    while (ascii < aText.size() && aText[ascii] < 0x80) ++ascii;
    if (ascii > i) {
      const size_t start = aOut.size();
      aOut.resize(start + (ascii - i));
      for (size_t k = i; k < ascii; ++k) aOut[start + (k - i)] = static_cast<char>(aText[k]);
      // Steps back by one because the loop's own ++i follows.
      i = ascii - 1;
      continue;
    }
    char32_t code = aText[i];
    if (IsHighSurrogate(aText[i]) && i + 1 < aText.size() && IsLowSurrogate(aText[i + 1])) {
      // Joins the ten low bits of each half: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (aText[i + 1] - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(aText[i]) || IsLowSurrogate(aText[i])) {
      // aOut already holds the text converted so far, so a strict caller has to discard it on
      // false.
      if (aStrict) return false;
      code = kReplacement;
    }
    AppendUtf8(aOut, code);
  }
  return true;
}

}  // namespace

std::u16string Utf8ToString(std::string_view aText) {
  std::u16string result;
  result.reserve(aText.size());
  size_t pos = 0;
  while (pos < aText.size()) {
    const char32_t code = DecodeUtf8(aText, pos);
    // Codes above FFFF need two units: 1F600 less 0x10000 is F600, whose upper bits 0x3D give D83D
    // and lower ten bits 0x200 give DE00.
    if (code >= 0x10000) {
      result += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      result += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      result += static_cast<char16_t>(code);
    }
  }
  return result;
}

std::string StringToUtf8(std::u16string_view aText) {
  std::string result;
  EncodeUtf8(aText, result, false);
  return result;
}

void AppendStringUtf8(std::string& aOut, std::u16string_view aText) { EncodeUtf8(aText, aOut, false); }

std::optional<std::string> StringToUtf8Strict(std::u16string_view aText) {
  std::string result;
  if (!EncodeUtf8(aText, result, true)) return std::nullopt;
  return result;
}

char16_t UpCaseChar(char16_t aChar) {
  return (aChar >= u'a' && aChar <= u'z') ? static_cast<char16_t>(aChar - 32) : aChar;
}

char16_t LoCaseChar(char16_t aChar) {
  return (aChar >= u'A' && aChar <= u'Z') ? static_cast<char16_t>(aChar + 32) : aChar;
}

std::u16string UpperCase(std::u16string_view aText) {
  std::u16string result(aText);
  for (auto& c : result) c = UpCaseChar(c);
  return result;
}

std::u16string LowerCase(std::u16string_view aText) {
  std::u16string result(aText);
  for (auto& c : result) c = LoCaseChar(c);
  return result;
}

// Compares unit by unit with letters folded to upper case, so "_" sorts after every letter. When
// one text is the beginning of the other, the shorter comes first.
int CompareText(std::u16string_view a, std::u16string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char16_t ca = UpCaseChar(a[i]);
    const char16_t cb = UpCaseChar(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && CompareText(a, b) == 0;
}

std::u16string IntToStr(int64_t aValue) {
  // Negating in unsigned arithmetic also works for the lowest int64_t, whose magnitude does not
  // fit the signed type.
  if (aValue < 0) return u"-" + UIntToStr(0 - static_cast<uint64_t>(aValue));
  return UIntToStr(static_cast<uint64_t>(aValue));
}

std::u16string UIntToStr(uint64_t aValue) {
  // The largest uint64_t has 20 digits, so the buffer always suffices and the result code needs no
  // check.
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, aValue).ptr;
  return std::u16string(buffer, end);
}

std::u16string IntToHex(uint64_t aValue, int aDigits) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string result;
  // The body runs at least once, so 0 gives "0" and not an empty text. Digits are found from the
  // lowest up and put in front: 0x1F with four digits becomes "1F", then "001F".
  do {
    result.insert(result.begin(), kDigits[aValue & 0xF]);
    aValue >>= 4;
  } while (aValue != 0);
  if (static_cast<int>(result.size()) < aDigits)
    result.insert(0, static_cast<size_t>(aDigits) - result.size(), u'0');
  return result;
}

std::optional<int64_t> TryStrToInt64(std::u16string_view aText) {
  if (aText.empty() || aText.size() > 21) return std::nullopt;
  std::string narrow;
  for (char16_t c : aText) {
    // Must come before the narrowing cast, which would turn U+0131 into the digit "1".
    if (c > 0x7F) return std::nullopt;
    narrow += static_cast<char>(c);
  }
  const char* first = narrow.data();
  // from_chars accepts a minus but no plus, so the plus is skipped by hand; "+" alone and "+-5"
  // are refused here.
  if (*first == '+') {
    ++first;
    if (first == narrow.data() + narrow.size() || *first == '-') return std::nullopt;
  }
  int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(first, narrow.data() + narrow.size(), value);
  // Demanding that the whole text was read rejects "12a" and "12 "; overflow arrives as an error
  // code.
  if (ec != std::errc() || ptr != narrow.data() + narrow.size() || first == ptr) return std::nullopt;
  return value;
}

int64_t StrToInt64(std::u16string_view aText) {
  if (auto value = TryStrToInt64(aText)) return *value;
  throw EConvertError(u"'" + std::u16string(aText) + u"' is not a valid integer value");
}

std::u16string Trim(std::u16string_view aText) {
  // Everything up to the space counts as blank, tabs, line breaks and other control characters
  // included. A text of blanks only yields an empty one.
  size_t first = 0;
  size_t last = aText.size();
  while (first < last && aText[first] <= u' ') ++first;
  while (last > first && aText[last - 1] <= u' ') --last;
  return std::u16string(aText.substr(first, last - first));
}

// Shared by the whole process: replacing these lists changes what BoolToStr writes and
// StrToBoolDef accepts everywhere.
std::vector<std::u16string> TrueBoolStrs;
std::vector<std::u16string> FalseBoolStrs;

std::u16string BoolToStr(bool aValue, bool aUseBoolStrs) {
  if (!aUseBoolStrs) return aValue ? u"-1" : u"0";
  const auto& texts = aValue ? TrueBoolStrs : FalseBoolStrs;
  if (texts.empty()) return aValue ? u"True" : u"False";
  return texts.front();
}

bool StrToBoolDef(std::u16string_view aText, bool aDefault) {
  // Numbers win over the lists, so "0" is false even if TrueBoolStrs contains it. This also reads
  // back the "-1" and "0" of BoolToStr.
  if (const std::optional<int64_t> number = TryStrToInt64(aText)) return *number != 0;
  const auto isOneOf = [aText](const std::vector<std::u16string>& aTexts, const char16_t* aStandard) {
    if (aTexts.empty()) return SameText(aText, aStandard);
    return std::any_of(aTexts.begin(), aTexts.end(), [aText](const std::u16string& t) { return SameText(aText, t); });
  };
  // The true texts are tried first and win when a text stands in both lists.
  if (isOneOf(TrueBoolStrs, u"True")) return true;
  if (isOneOf(FalseBoolStrs, u"False")) return false;
  return aDefault;
}
