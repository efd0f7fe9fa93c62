#pragma once
// XML character classes, qualified names, line-break texts and a read-only stream over
// outside memory.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/Classes.h"

RK_DECLARE_EXCEPTION(EXMLDOMException, Exception);

enum class TXMLLineBreak { lbLF, lbCR, lbCRLF, lbDoNotProcess };

// XML 1.0 (fifth edition) NameStartChar and NameChar within the Basic Multilingual Plane.
bool IsXmlNameStartChar(char16_t aChar);
bool IsXmlNameChar(char16_t aChar);
// A non-empty name of those characters.
bool IsValidXmlName(std::u16string_view aName);
bool IsXmlWhiteSpace(char16_t aChar);
bool IsDecimalDigit(char16_t aChar);
bool IsHexDigit(char16_t aChar);
bool IsSignChar(char16_t aChar);
// Code units that no XML 1.0 document may hold.
bool IsXmlForbiddenChar(char16_t aChar);
inline bool IsHighSurrogate(char16_t aChar) { return aChar >= 0xD800 && aChar <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t aChar) { return aChar >= 0xDC00 && aChar <= 0xDFFF; }
inline bool IsSurrogate(char16_t aChar) { return aChar >= 0xD800 && aChar <= 0xDFFF; }
// 2 where a well-formed surrogate pair starts at aIndex, else 0.
size_t SurrogatePairAt(std::u16string_view aText, size_t aIndex);
char32_t SurrogatePairCodePoint(char16_t aHigh, char16_t aLow);
// A surrogate at aIndex without its partner.
bool IsLoneSurrogateAt(std::u16string_view aText, size_t aIndex);
bool HasLoneSurrogate(std::u16string_view aText);
// Neither a forbidden code unit nor a lone surrogate.
bool IsValidXmlText(std::u16string_view aText);

// "prefix:local" split at the first colon; without one the prefix is empty.
void SplitQName(std::u16string_view aName, std::u16string& aPrefix, std::u16string& aLocalName);
std::u16string_view LocalNameOf(std::u16string_view aName);
std::u16string_view PrefixOf(std::u16string_view aName);
// True when aName is aPrefix + ":" + something, which goes to aLocalName.
bool NameHasPrefix(std::u16string_view aName, std::u16string_view aPrefix, std::u16string& aLocalName);
std::u16string JoinQName(std::u16string_view aPrefix, std::u16string_view aLocalName);

std::u16string_view XmlLineBreakText(TXMLLineBreak aLineBreak);
std::u16string_view XmlLineBreakEntity(TXMLLineBreak aLineBreak);

// A read-only stream over memory that someone else owns; writing raises.
class TVirtualMemoryStream : public TReadOnlyMemoryStream {
public:
  using TReadOnlyMemoryStream::TReadOnlyMemoryStream;
  explicit TVirtualMemoryStream(std::string_view aBytes) : TReadOnlyMemoryStream(aBytes.data(), aBytes.size()) {}
  explicit TVirtualMemoryStream(std::u16string_view aText)
      : TReadOnlyMemoryStream(aText.data(), aText.size() * sizeof(char16_t)) {}
  int64_t Write(const void* aBuffer, int64_t aCount) override;
};

// Numbers as XML holds them: up to 15 significant digits; fixed for 0 and 1E-5 <= |x| < 1E15, else "1E-7" or "1.5E20";
// "NAN", "INF" and "-INF" for the non-finite values. Never a locale's separators.
std::u16string FloatToXMLText(double aValue);
// The same text appended to aOut.
void AppendFloatXMLText(std::string& aOut, double aValue);
// "," is read as "."; aDefault when the text is not a number.
bool TryXMLTextToFloat(std::u16string_view aText, double& aValue);
double XMLTextToFloat(std::u16string_view aText, double aDefault = 0);
// The number truncated toward zero.
int64_t XMLTextToInt(std::u16string_view aText, int64_t aDefault = 0);
