#include "platform/rtl/Format.h"


#include "platform/rtl/SysUtils.h"

namespace {

struct TSpecifier {
  bool leftAlign = false;
  int width = 0;
  int precision = -1;
  char16_t type = 0;
};

[[noreturn]] void RaiseInvalid(std::u16string_view aFormat) {
  throw EConvertError(u"Format '" + std::u16string(aFormat) +
                      u"' invalid or incompatible with argument");
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Reads a decimal number of at most 6 digits; -1 when there is none.
int ReadNumber(std::u16string_view aFormat, size_t& aPos) {
  if (aPos >= aFormat.size() || !IsDigit(aFormat[aPos])) return -1;
  int value = 0;
  int digits = 0;
  while (aPos < aFormat.size() && IsDigit(aFormat[aPos])) {
    if (++digits > 6) RaiseInvalid(aFormat);
    value = value * 10 + (aFormat[aPos++] - u'0');
  }
  return value;
}

// Decimal digits of aValue, written backwards from aEnd; answers where they start.
char16_t* DecimalDigits(uint64_t aValue, char16_t* aEnd) {
  do {
    *--aEnd = static_cast<char16_t>(u'0' + aValue % 10);
    aValue /= 10;
  } while (aValue != 0);
  return aEnd;
}

// Appends an argument of %d, %u or %x with its precision (zero padding), unpadded.
void AppendDigits(std::u16string& aResult, const TFormatArg& aArg, const TSpecifier& aSpecifier, std::u16string_view aFormat) {
  using TKind = TFormatArg::TKind;
  if (aArg.Kind() == TKind::fkText) RaiseInvalid(aFormat);
  const uint64_t mask = aArg.Bits() == 32 ? 0xFFFFFFFFull : ~0ull;
  const bool isSigned = aArg.Kind() == TKind::fkInteger;
  const uint64_t raw = isSigned ? static_cast<uint64_t>(aArg.Integer()) & mask : aArg.Unsigned();
  char16_t buffer[24];
  char16_t* const end = buffer + 24;
  std::u16string_view digits;
  std::u16string hex;
  bool negative = false;
  if (aSpecifier.type == u'x') {
    hex = IntToHex(raw, 1);
    digits = hex;
  } else {
    negative = aSpecifier.type == u'd' && isSigned && aArg.Integer() < 0;
    const char16_t* start = DecimalDigits(negative ? 0 - static_cast<uint64_t>(aArg.Integer()) : raw, end);
    digits = std::u16string_view(start, static_cast<size_t>(end - start));
  }
  if (negative) aResult += u'-';
  if (aSpecifier.precision > static_cast<int>(digits.size()))
    aResult.append(static_cast<size_t>(aSpecifier.precision) - digits.size(), u'0');
  aResult += digits;
}

// Appends one argument as its specifier asks, padded to the width.
void AppendArg(std::u16string& aResult, const TFormatArg& aArg, const TSpecifier& aSpecifier, std::u16string_view aFormat) {
  const size_t start = aResult.size();
  if (aSpecifier.type == u's') {
    if (aArg.Kind() != TFormatArg::TKind::fkText) RaiseInvalid(aFormat);
    std::u16string_view text = aArg.Text();
    if (aSpecifier.precision >= 0 && static_cast<size_t>(aSpecifier.precision) < text.size())
      text = text.substr(0, static_cast<size_t>(aSpecifier.precision));
    aResult += text;
  } else {
    AppendDigits(aResult, aArg, aSpecifier, aFormat);
  }
  const size_t length = aResult.size() - start;
  if (aSpecifier.width > static_cast<int>(length)) {
    const size_t pad = static_cast<size_t>(aSpecifier.width) - length;
    if (aSpecifier.leftAlign) aResult.append(pad, u' ');
    else aResult.insert(start, pad, u' ');
  }
}

}  // namespace

std::u16string Format(std::u16string_view aFormat, std::initializer_list<TFormatArg> aArgs) {
  const TFormatArg* const args = aArgs.begin();
  std::u16string result;
  result.reserve(aFormat.size());
  size_t next = 0;
  size_t pos = 0;
  while (pos < aFormat.size()) {
    const char16_t c = aFormat[pos++];
    if (c != u'%') {
      result += c;
      continue;
    }
    if (pos < aFormat.size() && aFormat[pos] == u'%') {
      result += u'%';
      ++pos;
      continue;
    }
    TSpecifier specifier;
    int number = ReadNumber(aFormat, pos);
    if (number >= 0 && pos < aFormat.size() && aFormat[pos] == u':') {
      next = static_cast<size_t>(number);
      ++pos;
      number = -1;
    }
    if (number < 0) {
      if (pos < aFormat.size() && aFormat[pos] == u'-') {
        specifier.leftAlign = true;
        ++pos;
      }
      number = ReadNumber(aFormat, pos);
    }
    specifier.width = number < 0 ? 0 : number;
    if (pos < aFormat.size() && aFormat[pos] == u'.') {
      ++pos;
      specifier.precision = ReadNumber(aFormat, pos);
      if (specifier.precision < 0) RaiseInvalid(aFormat);
    }
    if (pos >= aFormat.size()) RaiseInvalid(aFormat);
    specifier.type = LoCaseChar(aFormat[pos++]);
    if (specifier.type != u's' && specifier.type != u'd' && specifier.type != u'u' && specifier.type != u'x')
      RaiseInvalid(aFormat);
    if (next >= aArgs.size()) RaiseInvalid(aFormat);
    AppendArg(result, args[next++], specifier, aFormat);
  }
  return result;
}
