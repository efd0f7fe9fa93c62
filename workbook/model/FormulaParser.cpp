/*
 * Splits a formula text into tokens, decides what each one is and fills a TRPNFormula with them in
 * reverse-Polish order. Parse trims the text and hands it to a TFormulaParse, whose Run loop
 * alternates ReadToken and Classify. Operands go straight to the formula; operators and functions
 * wait on a stack, with left parentheses as barriers, until precedence, a comma, a closing
 * parenthesis or the end of the text moves them over. The classification methods keep no state:
 * what a parse shares is the formula, the stack and the argument flag.
 */
#include "workbook/model/FormulaParser.h"

#include <algorithm>

#include "platform/rtl/Character.h"
#include "platform/rtl/SysUtils.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportRange.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/RPNFormula.h"
#include "workbook/model/WbExport.h"
#include "workbook/xml/WbXmlUtils.h"

namespace {

bool IsDigit(char16_t aChar) { return aChar >= u'0' && aChar <= u'9'; }

// Whether the text is a number's mantissa followed by an exponent letter ("1E", "2.5e",
// ".5E"), so that a sign after it belongs to the number.
bool IsMantissaWithExponentLetter(std::u16string_view aText) {
  // A lone "E" is too short, so in "E+1" the plus stays an operator.
  if (aText.size() < 2 || (aText.back() != u'E' && aText.back() != u'e')) return false;
  bool digits = false, point = false;
  for (const char16_t c : aText.substr(0, aText.size() - 1)) {
    if (IsDigit(c)) {
      digits = true;
    } else if ((c == u'.' || c == u',') && !point) {
      point = true;
    } else {
      // Any other character makes it a name: "RATE+1" stops here at the "R" and splits at the
      // plus.
      return false;
    }
  }
  return digits;
}

// Past the closing quote of a quoted part that opens at aPos; "''" (or a doubled double quote)
// is one character of it. The end of the text when the quote is not closed.
size_t SkipQuoted(std::u16string_view aText, size_t aPos, size_t aLen) {
  // The quote found at aPos, single or double, is the only kind that closes the part. aPos must
  // lie below aLen, and aLen within the text.
  const char16_t quote = aText[aPos];
  size_t p = aPos + 1;
  while (p < aLen) {
    if (aText[p] == quote) {
      if (p + 1 < aLen && aText[p + 1] == quote) {
        // Steps over both quotes of a pair; the bound check before it keeps p from passing aLen.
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

// Keeps such a pair in one token. "=<" is not among them and reads as two operators.
bool TFormulaParser::IsOperatorChar2(char16_t aFirst, char16_t aSecond) {
  return (aFirst == u'<' && (aSecond == u'=' || aSecond == u'>')) || (aFirst == u'>' && aSecond == u'=');
}

void TFormulaParser::ReadToken(std::u16string_view aString, size_t& ioStrPos, size_t aStrLen,
                               std::u16string& outToken) {
  // A length beyond the text is cut back, so the reads below stay inside aString.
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
    // Each step looks at two neighbours. "A1<=5" breaks before "<" and gives "A1"; then "<="
    // passes as a pair and the break comes after "="; "5" is left as the last token.
    while (++p < aStrLen) {
      const char16_t before = aString[p - 1], at = aString[p];
      if (IsOperatorChar2(before, at)) continue;
      if ((at == u'+' || at == u'-') && IsMantissaWithExponentLetter(aString.substr(start, p - start))) {
        // Holds for one step only: in "1E-7" it lets the "7" pass although its left neighbour is a
        // break character. The reset below makes later break characters count again.
        exponentSign = true;
        continue;
      }
      if (IsBreakChar(at) || (IsBreakChar(before) && !exponentSign)) break;
      exponentSign = false;
    }
  }
  // The position ends directly behind the token, blanks not skipped, because Run looks at the very
  // next character to recognise a function call.
  ioStrPos = p;
  outToken = Trim(aString.substr(start, p - start));
}

std::u16string FormulaTextToXML(std::u16string_view aText) {
  std::u16string text = Trim(aText);
  if (!text.empty() && text.front() == u'=') text.erase(0, 1);
  // Quoted parts are jumped over whole, so =SUM(A1;"x;y") becomes SUM(A1,"x;y").
  for (size_t i = 0; i < text.size();) {
    if (text[i] == u'"' || text[i] == u'\'') {
      i = SkipQuoted(text, i, text.size());
      continue;
    }
    if (text[i] == u';') text[i] = u',';
    ++i;
  }
  // Trimmed again because blanks may have followed the "=".
  return Trim(text);
}

namespace {

size_t SkipDigits(std::u16string_view aText, size_t aPos) {
  while (aPos < aText.size() && IsDigit(aText[aPos])) ++aPos;
  return aPos;
}

// "B7", "$AB$12" or "XFZ99999" alike: letters then digits, each optionally after "$".
bool ReadsAsA1Cell(std::u16string_view aText) {
  // Sheet limits are not checked, so a name is refused even when the cell it looks like lies
  // outside the sheet.
  size_t p = aText.size() > 0 && aText[0] == u'$' ? 1 : 0;
  const size_t letters = p;
  while (p < aText.size() && ((aText[p] | 0x20) >= u'a' && (aText[p] | 0x20) <= u'z')) ++p;
  if (p == letters) return false;
  if (p < aText.size() && aText[p] == u'$') ++p;
  const size_t digits = p;
  p = SkipDigits(aText, p);
  // Needs at least one digit and nothing after the digits; "AB" and "A1B" do not read as cells.
  return p > digits && p == aText.size();
}

// "R", "C", "RC", "R1C1", "R12", "C3": a cell or line in R1C1 form.
bool ReadsAsR1C1Cell(std::u16string_view aText) {
  // The A1 test misses "R1C1", whose digits are followed by a letter. Here the whole text must be
  // used up, so "Rate" stays a possible name.
  size_t p = 0;
  const bool row = p < aText.size() && (aText[p] | 0x20) == u'r';
  if (row) p = SkipDigits(aText, p + 1);
  const bool col = p < aText.size() && (aText[p] | 0x20) == u'c';
  if (col) p = SkipDigits(aText, p + 1);
  return (row || col) && p == aText.size();
}

}  // namespace

bool IsValidName(std::u16string_view aName) {
  // IsNameText has to come before the look at aName[0], since it refuses the empty name.
  return aName.size() <= 255 && IsNameText(aName) && !IsDigit(aName[0]) && !ReadsAsA1Cell(aName) &&
         !ReadsAsR1C1Cell(aName) && !SameText(aName, u"TRUE") && !SameText(aName, u"FALSE");
}

bool IsNameText(std::u16string_view aName) {
  if (aName.empty()) return false;
  for (size_t i = 0, units = 1; i < aName.size(); i += units) {
    units = 1;
    const char16_t c = aName[i];
    if (IsDigit(c) || c == u'_') continue;
    // IsLetterAt gets units by reference, so the loop can step over a letter that takes more than
    // one UTF-16 unit.
    if (!IsLetterAt(aName, i, units)) return false;
  }
  return true;
}

TExportWorkSheet* FindFormulaSheet(const TExportWorkSheet* aSheet, std::u16string_view aName) {
  const TWbExport* book = aSheet ? aSheet->ExportObject() : nullptr;
  if (book == nullptr || aName.empty()) return nullptr;
  const TExportWorkSheets& sheets = book->WorkSheets();
  for (int32_t i = 0; i < sheets.Count(); ++i) {
    TExportWorkSheet* sheet = sheets.GetWS(i);
    // The first sheet in workbook order that fits either way wins, so an earlier sheet's cut title
    // goes before a later sheet's full one.
    if (SameText(sheet->Title(), aName) || SameText(CutSheetName(sheet->Title()), aName)) return sheet;
  }
  return nullptr;
}

namespace {

// The reference part of a token and the sheet its qualifier names; false when a qualifier
// names no sheet (or is broken).
bool SplitQualified(std::u16string_view aToken, const TExportWorkSheet* aSheet, std::u16string_view& aReference,
                    bool& aQualified, TExportWorkSheet*& aQualifierSheet) {
  std::u16string sheetName;
  if (!SplitSheetReference(aToken, sheetName, aReference)) return false;
  // The reference is shorter than the token exactly when a qualifier was split off. An unknown
  // sheet still returns true, with aQualifierSheet null, and the callers decide what that means.
  aQualified = aReference.size() != aToken.size();
  aQualifierSheet = aQualified ? FindFormulaSheet(aSheet, sheetName) : nullptr;
  return true;
}

}  // namespace

bool TFormulaParser::IsOperator(std::u16string_view aToken) {
  return (aToken.size() == 1 && IsOperatorChar(aToken[0])) ||
         (aToken.size() == 2 && IsOperatorChar2(aToken[0], aToken[1]));
}

bool TFormulaParser::IsNumber(std::u16string_view aToken, double& aValue) {
  // ClassifyOperand runs before the comma is looked at, so a lone "," must be refused here to
  // remain the argument separator.
  return aToken != u"," && TryXMLTextToFloat(aToken, aValue);
}

bool TFormulaParser::IsBoolean(std::u16string_view aToken, char16_t aNext, bool& aValue) {
  // "TRUE(" is left to the function table, which has TRUE and FALSE without arguments.
  if (aNext == u'(' || (aToken != u"TRUE" && aToken != u"FALSE")) return false;
  aValue = aToken == u"TRUE";
  return true;
}

bool TFormulaParser::IsString(std::u16string_view aToken, std::u16string& aValue) {
  if (aToken.size() < 2 || aToken.front() != u'"' || aToken.back() != u'"') return false;
  aValue.clear();
  for (size_t i = 1; i + 1 < aToken.size(); ++i) {
    if (aToken[i] == u'"') {
      // An inner quote needs a partner that is not the closing quote: "a""b" gives a"b, while "a""
      // fails because the second quote of the pair is the last character.
      if (aToken[i + 1] != u'"' || i + 2 == aToken.size()) return false;
      ++i;
    }
    aValue += aToken[i];
  }
  return true;
}

bool TFormulaParser::IsCell(std::u16string_view aToken, const TExportWorkSheet* aSheet, TExportWorkSheet*& aCellSheet,
                            int32_t& aCol, int32_t& aRow, bool& aColAbs, bool& aRowAbs) {
  std::u16string_view reference;
  bool qualified = false;
  if (!SplitQualified(aToken, aSheet, reference, qualified, aCellSheet) || (qualified && aCellSheet == nullptr))
    return false;
  return ParseCellRef(reference, aCol, aRow, aColAbs, aRowAbs) && aCol <= kRPNMaxCol && aRow <= kRPNMaxRow;
}

bool TFormulaParser::IsCellRange(std::u16string_view aToken, const TExportWorkSheet* aSheet,
                                 TExportWorkSheet*& aRangeSheet, int32_t (&aCorners)[4], bool (&aAbs)[4]) {
  std::u16string_view reference;
  bool qualified = false;
  if (!SplitQualified(aToken, aSheet, reference, qualified, aRangeSheet) || (qualified && aRangeSheet == nullptr))
    return false;
  if (!ParseCellRange(reference, aCorners[0], aCorners[1], aCorners[2], aCorners[3], true, aAbs[0], aAbs[1], aAbs[2],
                      aAbs[3]))
    return false;
  // Takes the larger of each pair, so the check does not depend on the order in which the corners
  // were written.
  return std::max(aCorners[0], aCorners[2]) <= kRPNMaxCol && std::max(aCorners[1], aCorners[3]) <= kRPNMaxRow;
}

bool TFormulaParser::IsNamedCellRange(std::u16string_view aToken, const TExportWorkSheet* aSheet, std::u16string& aName,
                                      bool& aQualified, TExportWorkSheet*& aNameSheet) {
  std::u16string_view reference;
  // Unlike a cell or range, a name with an unknown qualifier is accepted; the caller sees
  // aQualified true and a null aNameSheet.
  if (!SplitQualified(aToken, aSheet, reference, aQualified, aNameSheet) || !IsValidName(reference)) return false;
  aName = std::u16string(reference);
  return true;
}

bool TFormulaParser::IsSingleOperatorAfterThisOperator(std::u16string_view aPrevious) {
  if (aPrevious.empty() || aPrevious == u"(" || aPrevious == u",") return true;
  // "%" stands after its operand, so in "5%-1" the minus subtracts, while in "2*-1" it is a sign.
  return IsOperator(aPrevious) && aPrevious != u"%";
}

namespace {

// One parse: the output list, the operator stack and the argument flag.
class TFormulaParse {
public:
  TFormulaParse(TRPNFormula& aFormula) : theFormula(aFormula) {
    // Without an owner cell there is no sheet, and so no workbook in which a qualifier could be
    // found.
    const TExportCell* cell = aFormula.OwnerCell();
    theSheet = cell ? cell->WorkSheet() : nullptr;
  }

  bool Run(std::u16string_view aText) {
    size_t pos = 0;
    std::u16string token, previous;
    for (;;) {
      TFormulaParser::ReadToken(aText, pos, aText.size(), token);
      if (token.empty()) break;
      // A function name counts only with "(" directly behind it; a blank between them makes next a
      // blank.
      const char16_t next = pos < aText.size() ? aText[pos] : u'\0';
      if (!Classify(token, previous, next)) return false;
      previous = token;
    }
    // What still waits is moved over from the top, so the operator read last comes first. A left
    // parenthesis here was never closed and fails the parse; it has been popped and is in no list,
    // hence the delete.
    while (TRPNFormulaToken* top = theStack.Pop()) {
      if (dynamic_cast<TRPNFormulaTokenLeftParenthesis*>(top)) {
        delete top;
        return false;
      }
      theFormula.Add(top);
    }
    return true;
  }

private:
  template <typename T>
  T* Output() {
    return TOwnedListObject::CreateAdd<T>(&theFormula);
  }

  void OutputAttribute(TRPNFormulaTokenAttributeType aType) { Output<TRPNFormulaTokenAttribute>()->SetAType(aType); }

  bool Classify(const std::u16string& aToken, const std::u16string& aPrevious, char16_t aNext) {
    if (ClassifyOperand(aToken, aNext)) {
      theArgument = true;
      return true;
    }
    if (aNext == u'(' && ClassifyFunction(aToken)) return true;
    if (aToken == u",") return Comma();
    if (TFormulaParser::IsOperator(aToken)) {
      // StrToRPNOperator throws on an unknown text; the IsOperator test above keeps that from
      // happening.
      PushOperator(StrToRPNOperator(aToken, TFormulaParser::IsSingleOperatorAfterThisOperator(aPrevious)));
      return true;
    }
    if (aToken == u"(") {
      // False right after a variable function, so "SUM()" counts no argument. The ROW, SUM or
      // other token lies directly below the parenthesis pushed next.
      theArgument = dynamic_cast<TRPNFormulaTokenVarFunction*>(theStack.Top()) == nullptr;
      theStack.Push(TOwnedListObject::Create<TRPNFormulaTokenLeftParenthesis>());
      return true;
    }
    if (aToken == u")") return RightParenthesis();
    return false;
  }

  bool ClassifyOperand(const std::u16string& aToken, char16_t aNext) {
    double number = 0;
    bool boolean = false;
    std::u16string text;
    if (TFormulaParser::IsNumber(aToken, number)) {
      Output<TRPNFormulaTokenNumber>()->SetValue(number);
      return true;
    }
    if (TFormulaParser::IsBoolean(aToken, aNext, boolean)) {
      Output<TRPNFormulaTokenBoolean>()->SetValue(boolean);
      return true;
    }
    if (TFormulaParser::IsString(aToken, text)) {
      Output<TRPNFormulaTokenString>()->SetValue(std::move(text));
      return true;
    }
    // A reference before "(" is no operand: "LOG10(" is a function, not the cell LOG10.
    if (aNext == u'(') return false;
    TExportWorkSheet* sheet = nullptr;
    int32_t corners[4];
    bool abs[4];
    if (TFormulaParser::IsCellRange(aToken, theSheet, sheet, corners, abs)) {
      theFormula.AddCellRange(corners[0], corners[1], corners[2], corners[3], abs[0], abs[1], abs[2], abs[3], sheet);
      return true;
    }
    if (TFormulaParser::IsCell(aToken, theSheet, sheet, corners[0], corners[1], abs[0], abs[1])) {
      // CellIsReference reads the stack as it is now, before later operators arrive, to mark the
      // cell in "ROW(A1)" as a reference.
      theFormula.AddCell(corners[0], corners[1], abs[0], abs[1], sheet, theStack.CellIsReference());
      return true;
    }
    bool qualified = false;
    if (TFormulaParser::IsNamedCellRange(aToken, theSheet, text, qualified, sheet)) {
      if (qualified) theFormula.AddNamedCellXRange(sheet, std::move(text));
      else theFormula.AddNamedCellRange(std::move(text));
      return true;
    }
    return false;
  }

  bool ClassifyFunction(const std::u16string& aToken) {
    TRPNFunction function;
    TRPNVarFunction varFunction;
    if (StrToRPNFunction(aToken, function)) {
      auto* token = TOwnedListObject::Create<TRPNFormulaTokenFunction>();
      token->SetFunction(function);
      theStack.Push(token);
      // The attribute is written when the name is read, so it stands before the arguments; the
      // function token itself follows them at the closing parenthesis.
      OutputAttribute(TRPNFormulaTokenAttributeType::ftaFunctionAttribute);
    } else if (StrToRPNVarFunction(aToken, varFunction)) {
      auto* token = TOwnedListObject::Create<TRPNFormulaTokenVarFunction>();
      token->SetVarFunction(varFunction);
      theStack.Push(token);
      if (varFunction != TRPNVarFunction::rfRow && varFunction != TRPNVarFunction::rfColumn)
        OutputAttribute(varFunction == TRPNVarFunction::rfSum ? TRPNFormulaTokenAttributeType::ftaSumAttribute
                                                              : TRPNFormulaTokenAttributeType::ftaFunctionAttribute);
    } else {
      return false;
    }
    theArgument = false;
    return true;
  }

  // Moves the stack's tokens above the nearest left parenthesis to the output; false when
  // there is none.
  bool PopToLeftParenthesis() {
    // Leaves the parenthesis in place: a comma still needs it, and RightParenthesis removes it
    // itself.
    while (TRPNFormulaToken* top = theStack.Top()) {
      if (dynamic_cast<TRPNFormulaTokenLeftParenthesis*>(top)) return true;
      theFormula.Add(theStack.Pop());
    }
    return false;
  }

  void IncParameterCount() {
    // Finds the innermost function around the current place. A fixed-argument function ends the
    // search uncounted, so a comma in "ROUND(1,2)" does not reach a SUM around it.
    for (int32_t i = theStack.Count() - 1; i >= 0; --i) {
      TRPNFormulaToken* token = theStack.GetI(i);
      if (auto* varFunction = dynamic_cast<TRPNFormulaTokenVarFunction*>(token)) {
        varFunction->SetParameterCount(varFunction->ParameterCount() + 1);
        return;
      }
      if (dynamic_cast<TRPNFormulaTokenFunction*>(token)) return;
    }
  }

  bool Comma() {
    if (!PopToLeftParenthesis()) return false;
    // Counts the argument that ends here. In "SUM(1,2)" the comma counts the first and the closing
    // parenthesis the second.
    if (theArgument) IncParameterCount();
    OutputAttribute(TRPNFormulaTokenAttributeType::ftaUnknown);
    theArgument = false;
    return true;
  }

  void PushOperator(TRPNOperator aOperator) {
    const int priority = RPNOperatorPriority(aOperator);
    const bool right = RPNOperatorIsRightAssociative(aOperator);
    while (auto* top = dynamic_cast<TRPNFormulaTokenOperator*>(theStack.Top())) {
      const int topPriority = RPNOperatorPriority(top->Operator());
      // Equal priority moves the waiting operator out when the new one is left associative:
      // "1-2-3" becomes 1 2 - 3 -. A sign or percent leaves it waiting, so "-5%" becomes 5 % -.
      if (right ? topPriority <= priority : topPriority < priority) break;
      theFormula.Add(theStack.Pop());
    }
    auto* token = TOwnedListObject::Create<TRPNFormulaTokenOperator>();
    token->SetOperator(aOperator);
    theStack.Push(token);
    theArgument = true;
  }

  bool RightParenthesis() {
    if (!PopToLeftParenthesis()) return false;
    theStack.RemoveLastTokens(1);
    TRPNFormulaToken* top = theStack.Top();
    const bool varFunction = dynamic_cast<TRPNFormulaTokenVarFunction*>(top) != nullptr;
    if (varFunction || dynamic_cast<TRPNFormulaTokenFunction*>(top)) {
      if (theArgument) IncParameterCount();
      theFormula.Add(theStack.Pop());
    } else {
      // Grouping parentheses do not affect the calculation; this token lets the text be rebuilt
      // with them.
      Output<TRPNFormulaTokenRightParenthesis>();
    }
    // What the parentheses closed is an argument of the function around them.
    theArgument = true;
    return true;
  }

  TRPNFormula& theFormula;
  const TExportWorkSheet* theSheet = nullptr;
  TRPNStack theStack;
  // Whether something has been read since the last "(" or "," that the next "," or ")" must count
  // as an argument.
  bool theArgument = false;
};

}  // namespace

bool TFormulaParser::Parse(std::u16string_view aText, TRPNFormula& aFormula) {
  std::u16string text = Trim(aText);
  if (!text.empty() && text.front() == u'=') text.erase(0, 1);
  if (Trim(text).empty()) return false;
  TFormulaParse parse(aFormula);
  if (parse.Run(text)) return true;
  // Tokens have already gone into the formula when a later one fails, so they are taken out again.
  aFormula.Clear();
  return false;
}
