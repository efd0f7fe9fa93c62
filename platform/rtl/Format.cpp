#include "platform/rtl/Format.h"

#include <vector>

#include "platform/rtl/SysUtils.h"

namespace {

struct TSpec {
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

std::u16string Digits(const TFormatArg& aArg, const TSpec& aSpec, std::u16string_view aFormat) {
  using TKind = TFormatArg::TKind;
  if (aArg.Kind() == TKind::fkText) RaiseInvalid(aFormat);
  const uint64_t mask = aArg.Bits() == 32 ? 0xFFFFFFFFull : ~0ull;
  const bool isSigned = aArg.Kind() == TKind::fkInteger;
  const uint64_t raw = isSigned ? static_cast<uint64_t>(aArg.Integer()) & mask : aArg.Unsigned();
  std::u16string sign;
  std::u16string digits;
  switch (aSpec.type) {
    case u'd':
      if (isSigned && aArg.Integer() < 0) {
        sign = u"-";
        digits = UIntToStr(0 - static_cast<uint64_t>(aArg.Integer()));
      } else {
        digits = UIntToStr(raw);
      }
      break;
    case u'u': digits = UIntToStr(raw); break;
    default: digits = IntToHex(raw, 1); break;
  }
  if (aSpec.precision > static_cast<int>(digits.size()))
    digits.insert(0, static_cast<size_t>(aSpec.precision) - digits.size(), u'0');
  return sign + digits;
}

std::u16string Fill(const TFormatArg& aArg, const TSpec& aSpec, std::u16string_view aFormat) {
  std::u16string text;
  if (aSpec.type == u's') {
    if (aArg.Kind() != TFormatArg::TKind::fkText) RaiseInvalid(aFormat);
    text = aArg.Text();
    if (aSpec.precision >= 0 && static_cast<size_t>(aSpec.precision) < text.size())
      text.resize(static_cast<size_t>(aSpec.precision));
  } else {
    text = Digits(aArg, aSpec, aFormat);
  }
  if (aSpec.width > static_cast<int>(text.size())) {
    const size_t pad = static_cast<size_t>(aSpec.width) - text.size();
    if (aSpec.leftAlign) text.append(pad, u' ');
    else text.insert(0, pad, u' ');
  }
  return text;
}

}  // namespace

std::u16string Format(std::u16string_view aFormat, std::initializer_list<TFormatArg> aArgs) {
  const std::vector<TFormatArg> args(aArgs);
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
    TSpec spec;
    int number = ReadNumber(aFormat, pos);
    if (number >= 0 && pos < aFormat.size() && aFormat[pos] == u':') {
      next = static_cast<size_t>(number);
      ++pos;
      number = -1;
    }
    if (number < 0) {
      if (pos < aFormat.size() && aFormat[pos] == u'-') {
        spec.leftAlign = true;
        ++pos;
      }
      number = ReadNumber(aFormat, pos);
    }
    spec.width = number < 0 ? 0 : number;
    if (pos < aFormat.size() && aFormat[pos] == u'.') {
      ++pos;
      spec.precision = ReadNumber(aFormat, pos);
      if (spec.precision < 0) RaiseInvalid(aFormat);
    }
    if (pos >= aFormat.size()) RaiseInvalid(aFormat);
    spec.type = LoCaseChar(aFormat[pos++]);
    if (spec.type != u's' && spec.type != u'd' && spec.type != u'u' && spec.type != u'x')
      RaiseInvalid(aFormat);
    if (next >= args.size()) RaiseInvalid(aFormat);
    result += Fill(args[next++], spec, aFormat);
  }
  return result;
}
