#pragma once
// The reading of formula texts: character classes, the tokenizer, the classification of a
// token, and the parse of a whole text into a reverse-Polish token list.

#include <cstddef>
#include <string>
#include <string_view>

class TFormulaParser {
public:
  static bool IsWhiteSpaceChar(char16_t aChar);
  // White space and % & ( ) * + , - / < = > ^
  static bool IsBreakChar(char16_t aChar);
  // % & * + - / < = > ^
  static bool IsOperatorChar(char16_t aChar);
  // Whether the two characters form "<=", ">=" or "<>".
  static bool IsOperatorChar2(char16_t aFirst, char16_t aSecond);
  // The next token from ioStrPos (0-based) on; ioStrPos ends right after it. The token is
  // empty at the end of the text.
  static void ReadToken(std::u16string_view aString, size_t& ioStrPos, size_t aStrLen, std::u16string& outToken);
};

// A formula text as the file holds it: trimmed, without one leading "=", every ";" outside
// string constants and quoted sheet names written as ",".
std::u16string FormulaTextToXML(std::u16string_view aText);

// Whether a name consists only of letters, digits and "_" (one or more).
bool IsNameText(std::u16string_view aName);
