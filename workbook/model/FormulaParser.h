#pragma once
// The reading of formula texts: character classes, the tokenizer, the classification of a
// token, and the parse of a whole text into a reverse-Polish token list.

#include <cstddef>
#include <string>
#include <cstdint>
#include <string_view>

class TRPNFormula;
class TExportWorkSheet;

class TFormulaParser {
public:
  static bool IsWhiteSpaceChar(char16_t aChar);
  // White space and % & ( ) * + , - / < = > ^
  static bool IsBreakChar(char16_t aChar);
  // % & * + - / < = > ^
  static bool IsOperatorChar(char16_t aChar);
  // Whether the two characters form "<=", ">=" or "<>".
  static bool IsOperatorChar2(char16_t aFirst, char16_t aSecond);
  static bool IsOperator(std::u16string_view aToken);
  static bool IsNumber(std::u16string_view aToken, double& aValue);
  // TRUE or FALSE (upper case) not followed by "(".
  static bool IsBoolean(std::u16string_view aToken, char16_t aNext, bool& aValue);
  // A text in double quotes, every inner double quote doubled; aValue gets them single.
  static bool IsString(std::u16string_view aToken, std::u16string& aValue);
  // An A1 cell, optionally qualified with a sheet of aSheet's workbook (by its title or its
  // title cut to 31 units). A qualifier naming no sheet, or a cell beyond XFD1048576, fails.
  static bool IsCell(std::u16string_view aToken, const TExportWorkSheet* aSheet, TExportWorkSheet*& aCellSheet,
                     int32_t& aCol, int32_t& aRow, bool& aColAbs, bool& aRowAbs);
  // The same for a block "A1:B2"; aCorners left, top, right, bottom.
  static bool IsCellRange(std::u16string_view aToken, const TExportWorkSheet* aSheet,
                          TExportWorkSheet*& aRangeSheet, int32_t (&aCorners)[4], bool (&aAbs)[4]);
  // A name, optionally qualified; aNameSheet is null when the qualifier names no sheet.
  static bool IsNamedCellRange(std::u16string_view aToken, const TExportWorkSheet* aSheet, std::u16string& aName,
                               bool& aQualified, TExportWorkSheet*& aNameSheet);
  // Whether a "+" or "-" after aPrevious is a sign: at the start, after "(", "," and every
  // operator but "%".
  static bool IsSingleOperatorAfterThisOperator(std::u16string_view aPrevious);
  // The next token from ioStrPos (0-based) on; ioStrPos ends right after it. The token is
  // empty at the end of the text.
  static void ReadToken(std::u16string_view aString, size_t& ioStrPos, size_t aStrLen, std::u16string& outToken);
  // Fills the empty aFormula from the text (one leading "=" dropped); false leaves it empty.
  static bool Parse(std::u16string_view aText, TRPNFormula& aFormula);
};

// A formula text as the file holds it: trimmed, without one leading "=", every ";" outside
// string constants and quoted sheet names written as ",".
std::u16string FormulaTextToXML(std::u16string_view aText);

// The sheet of aSheet's workbook that a formula's qualifier names; null for none.
TExportWorkSheet* FindFormulaSheet(const TExportWorkSheet* aSheet, std::u16string_view aName);

// Whether a name consists only of letters, digits and "_" (one or more).
bool IsNameText(std::u16string_view aName);
// A name a workbook may define: such a text of at most 255 units that does not start with a
// digit, does not read as a cell in A1 or R1C1 form and is not TRUE or FALSE.
bool IsValidName(std::u16string_view aName);
