/*
 * Holds a formula as a reverse-Polish token list and turns it back into text, moves its references
 * when cells are inserted, guesses its result type and calculates it. Text and value come from the
 * same kind of walk: each token, in list order, works on a stack, and exactly one entry must
 * remain at the end. The operator and function tables are indexed by the enum values, and the
 * parser uses them as well. A calculation passes one call list from cell to cell, and a finished
 * result stays cached in the formula.
 */
#include "workbook/model/RPNFormula.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportCellBoolean.h"
#include "workbook/model/ExportNamedCells.h"
#include "workbook/model/FormulaParser.h"
#include "workbook/model/RPNResult.h"
#include "workbook/model/WbExport.h"
#include "workbook/xml/WbXmlUtils.h"

namespace {

// A higher priority binds tighter. Operands tells how many stack entries the operator takes.
struct TOperatorInfo {
  const char16_t* Text;
  int Priority;
  int Operands;
};

// In the order of TRPNOperator.
constexpr std::array<TOperatorInfo, 15> kOperators = {{
    {u"+", 3, 2}, {u"-", 3, 2}, {u"*", 4, 2}, {u"/", 4, 2}, {u"^", 5, 2}, {u"+", 6, 1}, {u"-", 6, 1}, {u"%", 6, 1},
    {u"=", 1, 2}, {u"<>", 1, 2}, {u"<", 1, 2}, {u"<=", 1, 2}, {u">", 1, 2}, {u">=", 1, 2}, {u"&", 2, 2},
}};

// Args is the exact number of stack entries the function takes, and ApplyFunction relies on it
// when it indexes the arguments.
struct TFunctionInfo {
  const char16_t* Name;
  int Args;
};

// In the order of TRPNFunction.
constexpr std::array<TFunctionInfo, 39> kFunctions = {{
    {u"SIN", 1},     {u"COS", 1},     {u"TAN", 1},      {u"ATAN", 1},      {u"PI", 0},       {u"SQRT", 1},
    {u"EXP", 1},     {u"LN", 1},      {u"LOG10", 1},    {u"ABS", 1},       {u"INT", 1},      {u"SIGN", 1},
    {u"ROUND", 2},   {u"DATE", 3},    {u"TIME", 3},     {u"DAY", 1},       {u"MONTH", 1},    {u"YEAR", 1},
    {u"WEEKDAY", 1}, {u"HOUR", 1},    {u"MINUTE", 1},   {u"SECOND", 1},    {u"NOW", 0},      {u"ASIN", 1},
    {u"ACOS", 1},    {u"DATEVALUE", 1}, {u"TIMEVALUE", 1}, {u"TODAY", 0},  {u"ROUNDUP", 2},  {u"ROUNDDOWN", 2},
    {u"SINH", 1},    {u"COSH", 1},    {u"TANH", 1},     {u"ASINH", 1},     {u"ACOSH", 1},    {u"ATANH", 1},
    {u"TRUE", 0},    {u"FALSE", 0},   {u"NOT", 1},
}};

// In the order of TRPNVarFunction.
constexpr std::array<const char16_t*, 11> kVarFunctions = {
    u"SUM", u"AVERAGE", u"MIN", u"MAX", u"TRUNC", u"AND", u"OR", u"PRODUCT", u"CONCATENATE", u"ROW", u"COLUMN",
};

// A column or row moved by an insertion, kept inside the sheet.
int32_t Shifted(int32_t aValue, bool aAbsolute, int32_t aFrom, int32_t aInc, int32_t aMax) {
  // Positions before the insertion point and those fixed by "$" stay.
  if (aAbsolute || aValue < aFrom || aInc == 0) return aValue;
  // Adds in 64 bits so that the sum cannot overflow before it is clamped. Column 4 with an
  // insertion of 3 at column 2 becomes 7.
  return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(aValue) + aInc, 0, aMax));
}

std::u16string SheetPrefix(const TExportWorkSheet* aSheet) {
  return u"'" + QuoteSheetName(aSheet ? aSheet->Title() : std::u16string(), true) + u"'!";
}

// Replaces the top aCount texts by one; false when the stack holds fewer.
bool ReplaceTop(std::vector<std::u16string>& aStack, size_t aCount, const std::u16string& aText) {
  // A shortage leaves one empty text on the stack in place of everything that was there, so the
  // tokens after it still find an entry.
  if (aStack.size() < aCount) {
    aStack.clear();
    aStack.emplace_back();
    return false;
  }
  // The old texts are destroyed before aText is pushed, so aText must not refer to an element of
  // aStack. The callers pass newly built strings.
  aStack.resize(aStack.size() - aCount);
  aStack.push_back(aText);
  return true;
}

// "NAME(a,b,...)" of the top aCount texts.
void CallText(std::vector<std::u16string>& aStack, const std::u16string& aName, int32_t aCount) {
  if (aCount < 0 || aStack.size() < static_cast<size_t>(aCount)) {
    // No stack holds that many entries, so this takes the shortage branch on purpose.
    ReplaceTop(aStack, static_cast<size_t>(-1), {});
    return;
  }
  // The arguments lie in written order with the last on top. For "ROUND" and 2 the texts "A1" and
  // "2" become "ROUND(A1,2)"; with a count of 0 nothing is taken and "PI()" is pushed.
  std::u16string text = aName + u"(";
  for (size_t i = aStack.size() - static_cast<size_t>(aCount); i < aStack.size(); ++i)
    text += (i + static_cast<size_t>(aCount) == aStack.size() ? u"" : u",") + aStack[i];
  ReplaceTop(aStack, static_cast<size_t>(aCount), text + u")");
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Tables

TRPNOperator StrToRPNOperator(std::u16string_view aText, bool aUnary) {
  // "+" and "-" stand twice in the table, as operator and as sign, so the text alone cannot
  // choose; they are settled before the loop.
  if (aText == u"+") return aUnary ? TRPNOperator::roSignPositive : TRPNOperator::roAdd;
  if (aText == u"-") return aUnary ? TRPNOperator::roSignNegative : TRPNOperator::roSubtract;
  for (size_t i = 0; i < kOperators.size(); ++i)
    if (aText == kOperators[i].Text) return static_cast<TRPNOperator>(i);
  throw Exception(u"StrToRPNOperator: invalid string \"" + std::u16string(aText) + u"\".");
}

bool StrToRPNFunction(std::u16string_view aText, TRPNFunction& aFunction) {
  // Names match in any letter case. aFunction is left untouched when nothing fits.
  const std::u16string name = UpperCase(aText);
  for (size_t i = 0; i < kFunctions.size(); ++i) {
    if (name != kFunctions[i].Name) continue;
    aFunction = static_cast<TRPNFunction>(i);
    return true;
  }
  return false;
}

bool StrToRPNVarFunction(std::u16string_view aText, TRPNVarFunction& aVarFunction) {
  const std::u16string name = UpperCase(aText);
  for (size_t i = 0; i < kVarFunctions.size(); ++i) {
    if (name != kVarFunctions[i]) continue;
    aVarFunction = static_cast<TRPNVarFunction>(i);
    return true;
  }
  return false;
}

// The at() calls here and below throw for a value outside the table.
std::u16string RPNOperatorText(TRPNOperator aOperator) { return kOperators.at(static_cast<size_t>(aOperator)).Text; }
int RPNOperatorPriority(TRPNOperator aOperator) { return kOperators.at(static_cast<size_t>(aOperator)).Priority; }
int RPNOperatorOperandCount(TRPNOperator aOperator) { return kOperators.at(static_cast<size_t>(aOperator)).Operands; }
// Priority 6 belongs to the two signs and the percent. "^" is left associative, so 2^3^2 is
// (2^3)^2 = 64. A new operator given priority 6 would become right associative too.
bool RPNOperatorIsRightAssociative(TRPNOperator aOperator) { return RPNOperatorPriority(aOperator) == 6; }
std::u16string RPNFunctionName(TRPNFunction aFunction) { return kFunctions.at(static_cast<size_t>(aFunction)).Name; }
int RPNFunctionArgCount(TRPNFunction aFunction) { return kFunctions.at(static_cast<size_t>(aFunction)).Args; }
std::u16string RPNVarFunctionName(TRPNVarFunction aVarFunction) {
  return kVarFunctions.at(static_cast<size_t>(aVarFunction));
}

// ---------------------------------------------------------------------------------------
// Tokens: place and text

TRPNFormula* TRPNFormulaToken::Formula() const { return dynamic_cast<TRPNFormula*>(OwnerList()); }

// Null while the token is in no formula, as on the parser's stack.
TExportCell* TRPNFormulaToken::OwnerCell() const {
  const TRPNFormula* formula = Formula();
  return formula ? formula->OwnerCell() : nullptr;
}

void TRPNFormulaToken::AddToStringStack(std::vector<std::u16string>& aStack) const { aStack.push_back(TokenText()); }

// Does nothing by default; the cell and range tokens override it.
void TRPNFormulaToken::Adjust(const TExportWorkSheet*, int32_t, int32_t, int32_t, int32_t, bool) {}

void TRPNFormulaTokenCell::Setup(int32_t aCol, int32_t aRow, bool aColAbs, bool aRowAbs, bool aIsReference) {
  // Positions outside the sheet are pulled to its edge here, whereas SetFromString refuses them.
  theSavedCol = std::clamp(aCol, 0, kRPNMaxCol);
  theSavedRow = std::clamp(aRow, 0, kRPNMaxRow);
  theColAbs = aColAbs;
  theRowAbs = aRowAbs;
  theIsReference = aIsReference;
}

TExportWorkSheet* TRPNFormulaTokenCell::GetWorkSheet() const {
  const TExportCell* cell = OwnerCell();
  return cell ? cell->WorkSheet() : nullptr;
}

bool TRPNFormulaTokenCell::SetFromString(std::u16string_view aText) {
  int32_t col = 0, row = 0;
  bool colAbs = false, rowAbs = false;
  if (!ParseCellRef(aText, col, row, colAbs, rowAbs) || col > kRPNMaxCol || row > kRPNMaxRow) return false;
  // Keeps the reference mark the token already had. A text that fails leaves the whole token
  // unchanged.
  Setup(col, row, colAbs, rowAbs, theIsReference);
  return true;
}

// Null when the token has no sheet or the sheet has no cell at that place; the callers treat both
// as an empty cell.
TExportCell* TRPNFormulaTokenCell::FindCell() const {
  const TExportWorkSheet* sheet = GetWorkSheet();
  TExportCell* cell = nullptr;
  return sheet && sheet->FindCell(theSavedCol, theSavedRow, cell) ? cell : nullptr;
}

void TRPNFormulaTokenCell::AddToStringStack(std::vector<std::u16string>& aStack) const { aStack.push_back(TokenText()); }

std::u16string TRPNFormulaTokenCell::TokenText() const {
  return GetCellRef(theSavedCol, theSavedRow, 1, 1, theColAbs, theRowAbs, false, false);
}

void TRPNFormulaTokenCell::Adjust(const TExportWorkSheet* aWorksheet, int32_t aFromCol, int32_t aIncCols,
                                  int32_t aFromRow, int32_t aIncRows, bool aIncColsOnlyInFromRow) {
  // An insertion on another sheet does not move this reference.
  if (GetWorkSheet() != aWorksheet) return;
  // The row must be compared before it is shifted below, since a shifted row could no longer be
  // matched with aFromRow.
  if (!aIncColsOnlyInFromRow || theSavedRow == aFromRow)
    theSavedCol = Shifted(theSavedCol, theColAbs, aFromCol, aIncCols, kRPNMaxCol);
  theSavedRow = Shifted(theSavedRow, theRowAbs, aFromRow, aIncRows, kRPNMaxRow);
}

TOwnedListObjectClass TRPNFormulaTokenCell::GuessCellType() const {
  const TExportCell* cell = FindCell();
  // Null means no opinion, and TRPNFormula::GuessCellType then asks the token before this one.
  return cell ? cell->ClassType() : nullptr;
}

std::u16string TRPNFormulaTokenExternalCell::TokenText() const {
  return SheetPrefix(theWorkSheet) + TRPNFormulaTokenCell::TokenText();
}

TExportWorkSheet* TRPNFormulaTokenCellRange::GetWorkSheet() const {
  // A sheet set on the range goes first; without one the range lies on the sheet of the formula's
  // cell.
  if (theSavedRange.WorkSheet()) return theSavedRange.WorkSheet();
  const TExportCell* cell = OwnerCell();
  return cell ? cell->WorkSheet() : nullptr;
}

bool TRPNFormulaTokenCellRange::SetFromString(std::u16string_view aText) {
  int32_t col1, row1, col2, row2;
  bool abs[4];
  if (!ParseCellRange(aText, col1, row1, col2, row2, true, abs[0], abs[1], abs[2], abs[3])) return false;
  if (std::max(col1, col2) > kRPNMaxCol || std::max(row1, row2) > kRPNMaxRow) return false;
  // SetAbs takes the corner positions, SetAbsolute the "$" marks.
  theSavedRange.SetAbs(col1, row1, col2, row2);
  theSavedRange.SetAbsolute(abs[0], abs[1], abs[2], abs[3]);
  return true;
}

void TRPNFormulaTokenCellRange::AddToStringStack(std::vector<std::u16string>& aStack) const {
  aStack.push_back(TokenText());
}

std::u16string TRPNFormulaTokenCellRange::TokenText() const {
  const TExportRange& r = theSavedRange;
  // Each corner is written with its own "$" marks, and a block of one cell still comes out as
  // "A1:A1".
  std::u16string text = GetCellRef(r.Col(), r.Row(), 1, 1, r.Col1Abs(), r.Row1Abs(), false, false) + u":" +
                        GetCellRef(r.RightCol(), r.BottomRow(), 1, 1, r.Col2Abs(), r.Row2Abs(), false, false);
  return r.WorkSheet() ? SheetPrefix(r.WorkSheet()) + text : text;
}

void TRPNFormulaTokenCellRange::Adjust(const TExportWorkSheet* aWorksheet, int32_t aFromCol, int32_t aIncCols,
                                       int32_t aFromRow, int32_t aIncRows, bool aIncColsOnlyInFromRow) {
  if (GetWorkSheet() != aWorksheet) return;
  TExportRange& r = theSavedRange;
  int32_t left = r.LeftCol(), right = r.RightCol();
  // When only the cells of one row move sideways, the columns of a range stay as they are, even if
  // it covers that row.
  if (!aIncColsOnlyInFromRow) {
    left = Shifted(left, r.Col1Abs(), aFromCol, aIncCols, kRPNMaxCol);
    right = Shifted(right, r.Col2Abs(), aFromCol, aIncCols, kRPNMaxCol);
  }
  // The corners move separately, so an insertion inside the block makes it larger: rows 2 to 5
  // with two rows inserted at 4 become 2 to 7. A corner fixed by "$" does not move.
  const int32_t top = Shifted(r.TopRow(), r.Row1Abs(), aFromRow, aIncRows, kRPNMaxRow);
  const int32_t bottom = Shifted(r.BottomRow(), r.Row2Abs(), aFromRow, aIncRows, kRPNMaxRow);
  r.SetAbs(left, top, right, bottom);
}

std::u16string TRPNFormulaTokenNamedCellXRange::TokenText() const {
  // "[0]!" is written when the qualifier named no sheet; FindNamedRange then looks the name up in
  // the workbook.
  return (theWorkSheet ? SheetPrefix(theWorkSheet) : u"[0]!") + Name();
}

void TRPNFormulaTokenOperator::AddToStringStack(std::vector<std::u16string>& aStack) const {
  // No parentheses are added according to priority. 1 2 + 3 * reads "1+2*3" unless a
  // right-parenthesis token follows the "+", as the parser puts it there.
  switch (theOperator) {
    case TRPNOperator::roSignPositive:
      if (aStack.empty()) ReplaceTop(aStack, 1, {});
      return;
    case TRPNOperator::roSignNegative:
      if (!aStack.empty()) ReplaceTop(aStack, 1, u"-" + aStack.back());
      else ReplaceTop(aStack, 1, {});
      return;
    case TRPNOperator::roPercent:
      if (!aStack.empty()) ReplaceTop(aStack, 1, aStack.back() + u"%");
      else ReplaceTop(aStack, 1, {});
      return;
    default:
      if (aStack.size() < 2) {
        ReplaceTop(aStack, 2, {});
        return;
      }
      // The left operand lies below the right one. The new text is complete before ReplaceTop
      // removes both.
      ReplaceTop(aStack, 2, aStack[aStack.size() - 2] + TokenText() + aStack.back());
  }
}

TOwnedListObjectClass TRPNFormulaTokenOperator::GuessCellType() const {
  // Relies on the six comparisons lying next to each other in TRPNOperator, from roEqual to
  // roGreaterEqual.
  if (theOperator >= TRPNOperator::roEqual && theOperator <= TRPNOperator::roGreaterEqual)
    return ClassOf<TExportCellBoolean>();
  if (theOperator == TRPNOperator::roConcat) return ClassOf<TExportCellString>();
  return ClassOf<TExportCellCustomNumber>();
}

void TRPNFormulaTokenFunction::AddToStringStack(std::vector<std::u16string>& aStack) const {
  CallText(aStack, TokenText(), RPNFunctionArgCount(theFunction));
}

TOwnedListObjectClass TRPNFormulaTokenFunction::GuessCellType() const {
  if (theFunction == TRPNFunction::rfTrue || theFunction == TRPNFunction::rfFalse || theFunction == TRPNFunction::rfNot)
    return ClassOf<TExportCellBoolean>();
  return ClassOf<TExportCellCustomNumber>();
}

void TRPNFormulaTokenVarFunction::AddToStringStack(std::vector<std::u16string>& aStack) const {
  // The count comes from the parser or from AddVarFunction; one larger than the stack gives the
  // shortage text.
  CallText(aStack, TokenText(), theParameterCount);
}

TOwnedListObjectClass TRPNFormulaTokenVarFunction::GuessCellType() const {
  if (theVarFunction == TRPNVarFunction::rfAnd || theVarFunction == TRPNVarFunction::rfOr)
    return ClassOf<TExportCellBoolean>();
  if (theVarFunction == TRPNVarFunction::rfConcatenate) return ClassOf<TExportCellString>();
  return ClassOf<TExportCellCustomNumber>();
}

TOwnedListObjectClass TRPNFormulaTokenBoolean::GuessCellType() const { return ClassOf<TExportCellBoolean>(); }

std::u16string TRPNFormulaTokenNumber::TokenText() const {
  // Infinity and NaN cannot be written as a number in the formula, so they give an empty text.
  return std::isfinite(Value()) ? FloatToXMLText(Value()) : std::u16string();
}

TOwnedListObjectClass TRPNFormulaTokenNumber::GuessCellType() const { return ClassOf<TExportCellCustomNumber>(); }

std::u16string TRPNFormulaTokenString::TokenText() const {
  std::u16string text = u"\"";
  // The reverse of TFormulaParser::IsString: a"b is written as "a""b".
  for (const char16_t c : Value()) text += c == u'"' ? u"\"\"" : std::u16string(1, c);
  return text + u"\"";
}

TOwnedListObjectClass TRPNFormulaTokenString::GuessCellType() const { return ClassOf<TExportCellString>(); }

void TRPNFormulaTokenRightParenthesis::AddToStringStack(std::vector<std::u16string>& aStack) const {
  // Puts the parentheses around the text built last. The parser creates this token only for
  // grouping parentheses; those of a call are written by CallText.
  if (aStack.empty()) ReplaceTop(aStack, 1, {});
  else ReplaceTop(aStack, 1, u"(" + aStack.back() + u")");
}

// ---------------------------------------------------------------------------------------
// TRPNStack

void TRPNStack::SetI(int32_t aIndex, TRPNFormulaToken* aToken) {
  TRPNFormulaToken*& slot = theTokens.at(static_cast<size_t>(aIndex));
  // The stack owns only tokens that are in no list. A token of a formula belongs to the formula
  // and must survive its removal here.
  if (slot != aToken && slot->OwnerList() == nullptr) delete slot;
  slot = aToken;
}

TRPNFormulaToken* TRPNStack::Pop() {
  if (theTokens.empty()) return nullptr;
  // The caller takes the token over; the parser hands it to the formula or deletes it.
  TRPNFormulaToken* token = theTokens.back();
  theTokens.pop_back();
  return token;
}

void TRPNStack::RemoveLastTokens(int32_t aCount) {
  for (int32_t i = 0; i < aCount && !theTokens.empty(); ++i) {
    TRPNFormulaToken* token = theTokens.back();
    theTokens.pop_back();
    // Deletes intermediate results and the parser's left parentheses, but not tokens that belong
    // to a formula.
    if (token->OwnerList() == nullptr) delete token;
  }
}

bool TRPNStack::CellIsReference() const {
  for (auto it = theTokens.rbegin(); it != theTokens.rend(); ++it) {
    // Parentheses are looked through, so "ROW((A1))" counts as well. Any other token decides: in
    // "ROW(1+A1)" the "+" lies on top and the answer is false.
    if (dynamic_cast<const TRPNFormulaTokenLeftParenthesis*>(*it)) continue;
    const auto* function = dynamic_cast<const TRPNFormulaTokenVarFunction*>(*it);
    return function && (function->VarFunction() == TRPNVarFunction::rfRow ||
                        function->VarFunction() == TRPNVarFunction::rfColumn);
  }
  return false;
}

// ---------------------------------------------------------------------------------------
// TRPNFormula

TRPNFormula::TRPNFormula(TExportCell* aOwnerCell) : TOwnedList(aOwnerCell) {}

TExportCell* TRPNFormula::OwnerCell() const { return static_cast<TExportCell*>(OwnerObject()); }

bool TRPNFormula::AssignFromStringFormula(std::u16string_view aString) {
  // Parse expects an empty formula, and a result cached for the old text must not outlive it.
  // After a failed parse the formula is empty.
  Clear();
  theCalculated = false;
  theResult = TVariant();
  return TFormulaParser::Parse(aString, *this);
}

std::u16string TRPNFormula::AsString() const {
  std::vector<std::u16string> stack;
  for (int32_t i = 0; i < Count(); ++i) GetI(i)->AddToStringStack(stack);
  // More or fewer than one text means the tokens do not form one expression, which gives an empty
  // string.
  return stack.size() == 1 ? stack.front() : std::u16string();
}

void TRPNFormula::Adjust(const TExportWorkSheet* aWorksheet, int32_t aFromCol, int32_t aIncCols, int32_t aFromRow,
                         int32_t aIncRows, bool aIncColsOnlyInFromRow) {
  for (int32_t i = 0; i < Count(); ++i)
    GetI(i)->Adjust(aWorksheet, aFromCol, aIncCols, aFromRow, aIncRows, aIncColsOnlyInFromRow);
}

TOwnedListObjectClass TRPNFormula::GuessCellType() const {
  // Goes from the end because the last token is the outermost operation: "A1=2" ends in "=" and is
  // boolean. Tokens without an opinion are passed over.
  for (int32_t i = Count() - 1; i >= 0; --i)
    if (TOwnedListObjectClass guessed = GetI(i)->GuessCellType()) return guessed;
  return ClassOf<TExportCellNumber>();
}

namespace {

// Compared as list items: the sheet may be a sheet whose destruction has begun.
bool SameSheet(const TExportWorkSheet* aSheet, const TOwnedListObject* aItem) {
  // A null sheet refers to nothing, not even when aItem is null.
  return aSheet != nullptr && static_cast<const TOwnedListObject*>(aSheet) == aItem;
}

}  // namespace

bool TRPNFormulaTokenExternalCell::RefersTo(const TOwnedListObject* aSheet) const {
  return SameSheet(theWorkSheet, aSheet);
}

bool TRPNFormulaTokenCellRange::RefersTo(const TOwnedListObject* aSheet) const {
  return SameSheet(theSavedRange.WorkSheet(), aSheet);
}

bool TRPNFormulaTokenNamedCellXRange::RefersTo(const TOwnedListObject* aSheet) const {
  return SameSheet(theWorkSheet, aSheet);
}

bool TRPNFormula::RefersTo(const TOwnedListObject* aSheet) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (GetI(i)->RefersTo(aSheet)) return true;
  return false;
}

namespace {

template <typename T>
T* AddToken(TRPNFormula& aFormula) {
  return TOwnedListObject::CreateAdd<T>(&aFormula);
}

}  // namespace

TRPNFormula* TRPNFormula::AddCell(int32_t aColIndex, int32_t aRowIndex, bool aColAbs, bool aRowAbs,
                                  TExportWorkSheet* aWS, bool aIsReference) {
  TRPNFormulaTokenCell* token = nullptr;
  // With a sheet given, the token writes the sheet's name before the cell, even if it is the
  // formula's own sheet.
  if (aWS) {
    auto* external = AddToken<TRPNFormulaTokenExternalCell>(*this);
    external->SetWorkSheet(aWS);
    token = external;
  } else {
    token = AddToken<TRPNFormulaTokenCell>(*this);
  }
  token->Setup(aColIndex, aRowIndex, aColAbs, aRowAbs, aIsReference);
  return this;
}

TRPNFormula* TRPNFormula::AddCellRange(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow,
                                       bool aCol1Abs, bool aRow1Abs, bool aCol2Abs, bool aRow2Abs,
                                       TExportWorkSheet* aWS) {
  TRPNFormulaTokenCellRange* token = aWS ? AddToken<TRPNFormulaTokenExternalCellRange>(*this)
                                         : AddToken<TRPNFormulaTokenCellRange>(*this);
  // Sets the sheet, with a block of one cell as a start; the real corners and the "$" marks
  // follow.
  token->Range().SetRange(aWS, 0, 0, 1, 1);
  token->Range().SetAbs(std::clamp(aLeftCol, 0, kRPNMaxCol), std::clamp(aTopRow, 0, kRPNMaxRow),
                        std::clamp(aRightCol, 0, kRPNMaxCol), std::clamp(aBottomRow, 0, kRPNMaxRow));
  token->Range().SetAbsolute(aCol1Abs, aRow1Abs, aCol2Abs, aRow2Abs);
  return this;
}

TRPNFormula* TRPNFormula::AddCellRangeSpan(int32_t aColIndex, int32_t aRowIndex, int32_t aColSpan, int32_t aRowSpan) {
  // The last column and row are inclusive: column 2 with a span of 3 ends at column 4.
  return AddCellRange(aColIndex, aRowIndex, aColIndex + aColSpan - 1, aRowIndex + aRowSpan - 1);
}

TRPNFormula* TRPNFormula::AddNamedCellRange(std::u16string aName) {
  AddToken<TRPNFormulaTokenNamedCellRange>(*this)->SetName(std::move(aName));
  return this;
}

TRPNFormula* TRPNFormula::AddNamedCellXRange(TExportWorkSheet* aWS, std::u16string aName) {
  auto* token = AddToken<TRPNFormulaTokenNamedCellXRange>(*this);
  token->SetWorkSheet(aWS);
  token->SetName(std::move(aName));
  return this;
}

TRPNFormula* TRPNFormula::AddOperator(TRPNOperator aOperator) {
  AddToken<TRPNFormulaTokenOperator>(*this)->SetOperator(aOperator);
  return this;
}

TRPNFormula* TRPNFormula::AddFunction(TRPNFunction aFunction) {
  AddToken<TRPNFormulaTokenFunction>(*this)->SetFunction(aFunction);
  return this;
}

// The arguments must have been added before, and aParameterCount must match them, since nothing
// here compares the two.
TRPNFormula* TRPNFormula::AddVarFunction(TRPNVarFunction aVarFunction, int32_t aParameterCount) {
  auto* token = AddToken<TRPNFormulaTokenVarFunction>(*this);
  token->SetVarFunction(aVarFunction);
  token->SetParameterCount(aParameterCount);
  return this;
}

TRPNFormula* TRPNFormula::AddBoolean(bool aValue) {
  AddToken<TRPNFormulaTokenBoolean>(*this)->SetValue(aValue);
  return this;
}

TRPNFormula* TRPNFormula::AddNumber(double aValue) {
  AddToken<TRPNFormulaTokenNumber>(*this)->SetValue(aValue);
  return this;
}

TRPNFormula* TRPNFormula::AddString(std::u16string aValue) {
  AddToken<TRPNFormulaTokenString>(*this)->SetValue(std::move(aValue));
  return this;
}

// ---------------------------------------------------------------------------------------
// Tokens: calculation

namespace {

// One shared object for every calculation that yields no value; the callers copy it.
const TVariant& EmptyResult() {
  static const TVariant theEmpty(u"");
  return theEmpty;
}

// The stack after an operation short of operands: nothing below it is read.
void PushShortResult(TRPNStack& aStack) {
  // Everything is dropped, including operands of outer operations, so the tokens after it work on
  // this one entry.
  aStack.Clear();
  aStack.Push(TRPNResult::CreateRPNFormulaToken(EmptyResult()));
}

// Replaces the top aCount tokens by a result.
void PushResult(TRPNStack& aStack, int32_t aCount, const TVariant& aResult) {
  // The removal may delete the operands, so aResult must be worked out beforehand and must not
  // refer into them.
  aStack.RemoveLastTokens(aCount);
  aStack.Push(TRPNResult::CreateRPNFormulaToken(aResult));
}

// The limit is below the largest 32-bit int, so RoundToInt cannot overflow after this check. NaN
// and infinity fail it.
bool FitsInt(double aValue) { return std::isfinite(aValue) && std::fabs(aValue) < 2e9; }

// Halves go to the even neighbour in the default rounding mode: 2.5 becomes 2 and 3.5 becomes 4.
int RoundToInt(double aValue) { return static_cast<int>(std::nearbyint(aValue)); }

// x * 10^digits brought to a whole number it equals within the tolerance, so that
// ROUNDDOWN(0.29,2) does not fall to 0.28 through 28.999999999999996.
double Scaled(double aValue, double aScale) {
  const double scaled = aValue * aScale;
  const double whole = std::nearbyint(scaled);
  return SameValue(scaled, whole) ? whole : scaled;
}

// Negative digits give a fraction: -2 gives 0.01, so ROUNDDOWN(1234,-2) works on 12.34, falls to
// 12 and returns 1200.
double PowerOfTen(double aDigits) { return std::pow(10.0, std::nearbyint(aDigits)); }

// Days of the years 1 to 9999.
bool IsDateSerial(double aValue) { return std::isfinite(aValue) && aValue >= -693593 && aValue < 2958466; }

TVariant DatePart(TRPNFunction aFunction, double aValue) {
  // Checked before decoding, so DecodeDateTime gets only serials in this range.
  if (!IsDateSerial(aValue)) return EmptyResult();
  int year, month, day, hour, minute, second;
  DecodeDateTime(aValue, year, month, day, hour, minute, second);
  switch (aFunction) {
    case TRPNFunction::rfDay: return TVariant(static_cast<double>(day));
    case TRPNFunction::rfMonth: return TVariant(static_cast<double>(month));
    case TRPNFunction::rfYear: return TVariant(static_cast<double>(year));
    case TRPNFunction::rfHour: return TVariant(static_cast<double>(hour));
    case TRPNFunction::rfMinute: return TVariant(static_cast<double>(minute));
    // Seconds are the remaining case: ApplyFunction calls this for the six date and time parts
    // only.
    default: return TVariant(static_cast<double>(second));
  }
}

TVariant EncodeDate(double aYear, double aMonth, double aDay) {
  // Checked first because converting a too large double to int is undefined.
  if (!FitsInt(aYear) || !FitsInt(aMonth) || !FitsInt(aDay)) return EmptyResult();
  const std::optional<TDateTime> date = TryEncodeDateTime(RoundToInt(aYear), RoundToInt(aMonth), RoundToInt(aDay), 0, 0, 0);
  return date ? TVariant(*date) : EmptyResult();
}

TVariant EncodeTime(double aHour, double aMinute, double aSecond) {
  if (!FitsInt(aHour) || !FitsInt(aMinute) || !FitsInt(aSecond)) return EmptyResult();
  const int hour = RoundToInt(aHour), minute = RoundToInt(aMinute), second = RoundToInt(aSecond);
  // Nothing is carried over: an hour of 24 or a minute of 60 gives the empty result.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return EmptyResult();
  // A time is a fraction of a day: 6:30:00 is 23400 of 86400 seconds, about 0.2708.
  return TVariant((hour * 3600.0 + minute * 60.0 + second) / 86400.0);
}

TVariant ApplyFunction(TRPNFunction aFunction, const std::vector<TVariant>& aArgs) {
  // Reads an argument only when a case asks for it. aArgs holds exactly the count from kFunctions,
  // so a case may not use an index beyond it.
  const auto n = [&aArgs](size_t i) { return TRPNResult::GetN(aArgs[i]); };
  switch (aFunction) {
    case TRPNFunction::rfSin: return TVariant(std::sin(n(0)));
    case TRPNFunction::rfCos: return TVariant(std::cos(n(0)));
    case TRPNFunction::rfTan: return TVariant(std::tan(n(0)));
    case TRPNFunction::rfATan: return TVariant(std::atan(n(0)));
    case TRPNFunction::rfASin: return TVariant(std::asin(n(0)));
    case TRPNFunction::rfACos: return TVariant(std::acos(n(0)));
    case TRPNFunction::rfSinh: return TVariant(std::sinh(n(0)));
    case TRPNFunction::rfCosh: return TVariant(std::cosh(n(0)));
    case TRPNFunction::rfTanh: return TVariant(std::tanh(n(0)));
    case TRPNFunction::rfASinh: return TVariant(std::asinh(n(0)));
    case TRPNFunction::rfACosh: return TVariant(std::acosh(n(0)));
    case TRPNFunction::rfATanh: return TVariant(std::atanh(n(0)));
    case TRPNFunction::rfPI: return TVariant(3.141592653589793);
    case TRPNFunction::rfSqrt: return TVariant(std::sqrt(n(0)));
    case TRPNFunction::rfExp: return TVariant(std::exp(n(0)));
    case TRPNFunction::rfLn: return TVariant(std::log(n(0)));
    case TRPNFunction::rfLog10: return TVariant(std::log10(n(0)));
    case TRPNFunction::rfAbs: return TVariant(std::fabs(n(0)));
    case TRPNFunction::rfInt: return TVariant(std::trunc(n(0)));
    case TRPNFunction::rfSign: return TVariant(static_cast<double>((n(0) > 0) - (n(0) < 0)));
    case TRPNFunction::rfRound: {
      const double digits = n(1);
      // RoundTo takes the power of ten to round to, hence the changed sign: ROUND(x,2) passes -2.
      return TVariant(RoundTo(n(0), FitsInt(digits) ? -RoundToInt(digits) : 21));
    }
    case TRPNFunction::rfRoundUp: return TVariant(std::ceil(Scaled(n(0), PowerOfTen(n(1)))) / PowerOfTen(n(1)));
    case TRPNFunction::rfRoundDown: return TVariant(std::floor(Scaled(n(0), PowerOfTen(n(1)))) / PowerOfTen(n(1)));
    case TRPNFunction::rfDate: return EncodeDate(n(0), n(1), n(2));
    case TRPNFunction::rfTime: return EncodeTime(n(0), n(1), n(2));
    case TRPNFunction::rfDay:
    case TRPNFunction::rfMonth:
    case TRPNFunction::rfYear:
    case TRPNFunction::rfHour:
    case TRPNFunction::rfMinute:
    case TRPNFunction::rfSecond: return DatePart(aFunction, n(0));
    case TRPNFunction::rfWeekDay: {
      if (!IsDateSerial(n(0))) return EmptyResult();
      const int64_t days = static_cast<int64_t>(std::floor(n(0)));
      // Gives 1 to 7: serial 1 gives 1, 7 gives 7 and 8 gives 1 again. The added 7 is for serials
      // below 1, where the C++ remainder is negative: serial 0 gives -1, then 6, then 7.
      return TVariant(static_cast<double>(((days - 1) % 7 + 7) % 7 + 1));
    }
    case TRPNFunction::rfNow: return TVariant(Now());
    case TRPNFunction::rfToday: return TVariant(Date());
    case TRPNFunction::rfDateValue: return TVariant(std::trunc(n(0)));
    // Keeps the part after the whole days: 1.75 gives 0.75.
    case TRPNFunction::rfTimeValue: return TVariant(n(0) - std::trunc(n(0)));
    case TRPNFunction::rfTrue: return TVariant(true);
    case TRPNFunction::rfFalse: return TVariant(false);
    case TRPNFunction::rfNot: return TVariant(!TRPNResult::GetB(aArgs[0]));
  }
  return EmptyResult();
}

TVariant ApplyOperator(TRPNOperator aOperator, const TVariant& aLeft, const TVariant& aRight) {
  // Operators with one operand use aRight only; Calculate passes 0 as the left one.
  const double l = TRPNResult::GetN(aLeft), r = TRPNResult::GetN(aRight);
  switch (aOperator) {
    case TRPNOperator::roAdd: return TVariant(l + r);
    case TRPNOperator::roSubtract: return TVariant(l - r);
    case TRPNOperator::roMultiply: return TVariant(l * r);
    // A divisor that equals zero within the tolerance gives the empty result instead of infinity.
    case TRPNOperator::roDivide: return SameValue(r, 0) ? EmptyResult() : TVariant(l / r);
    case TRPNOperator::roPower: return TVariant(std::pow(l, r));
    case TRPNOperator::roEqual: return TVariant(SameValue(l, r));
    case TRPNOperator::roNotEqual: return TVariant(!SameValue(l, r));
    case TRPNOperator::roLessThan: return TVariant(l < r);
    case TRPNOperator::roGreaterThan: return TVariant(l > r);
    // The tolerance counts as equal here as well, so 0.1+0.2<=0.3 holds although the sum is
    // slightly larger in binary.
    case TRPNOperator::roLessEqual: return TVariant(SameValue(l, r) || l < r);
    case TRPNOperator::roGreaterEqual: return TVariant(SameValue(l, r) || l > r);
    case TRPNOperator::roConcat: return TVariant(TRPNResult::GetS(aLeft) + TRPNResult::GetS(aRight));
    case TRPNOperator::roSignPositive: return TVariant(r);
    case TRPNOperator::roSignNegative: return TVariant(-r);
    case TRPNOperator::roPercent: return TVariant(r / 100);
  }
  return EmptyResult();
}

// ROW and COLUMN: of the formula's own cell, or of the one cell token given.
TVariant RowOrColumn(bool aRow, const TExportCell* aOwner, const TRPNStack& aStack, int32_t aCount) {
  if (aCount == 0) {
    if (aOwner == nullptr) return TVariant(0.0);
    // Indexes start at 0 and formula rows and columns at 1: a cell with RowIndex 4 gives 5.
    return TVariant(static_cast<double>((aRow ? aOwner->RowIndex() : aOwner->ColIndex()) + 1));
  }
  // Looks at the token itself and not at its value, because the place is what is asked for. This
  // works because a cell token pushes itself on the stack. Anything but one cell token gives 0.
  const auto* cell = aCount == 1 ? dynamic_cast<const TRPNFormulaTokenCell*>(aStack.Top()) : nullptr;
  if (cell == nullptr) return TVariant(0.0);
  return TVariant(static_cast<double>((aRow ? cell->Row() : cell->Col()) + 1));
}

TVariant Aggregate(TRPNVarFunction aFunction, TRPNFunctionCalculateMembers& aMembers, TRPNCallList& aCallList) {
  std::vector<TVariant> values(static_cast<size_t>(aMembers.Count()));
  // Every member is evaluated once, up front, so the loops below work on plain values and do not
  // calculate a cell again.
  for (int32_t i = 0; i < aMembers.Count(); ++i) aMembers.GetI(i)->Evaluate(aCallList, values[static_cast<size_t>(i)]);
  if (aFunction == TRPNVarFunction::rfConcatenate) {
    std::u16string text;
    for (const TVariant& value : values) text += TRPNResult::GetS(value);
    return TVariant(text);
  }
  // Comes before values[0] is read. A sum or average over no numeric cell is therefore 0.
  if (values.empty()) return TVariant(0.0);
  // Lowest and highest start at the first value, so all-negative or all-positive members need no
  // special start.
  double sum = 0, product = 1, low = TRPNResult::GetN(values[0]), high = low;
  bool all = true, any = false;
  for (const TVariant& value : values) {
    const double number = TRPNResult::GetN(value);
    sum += number;
    product *= number;
    low = std::min(low, number);
    high = std::max(high, number);
    const bool nonZero = !SameValue(number, 0);
    all = all && nonZero;
    any = any || nonZero;
  }
  switch (aFunction) {
    case TRPNVarFunction::rfSum: return TVariant(sum);
    // Divides by the members found and not by the arguments: a block of five cells with three
    // numeric ones is divided by 3.
    case TRPNVarFunction::rfAverage: return TVariant(sum / static_cast<double>(values.size()));
    case TRPNVarFunction::rfMin: return TVariant(low);
    case TRPNVarFunction::rfMax: return TVariant(high);
    case TRPNVarFunction::rfAnd: return TVariant(all ? 1.0 : 0.0);
    case TRPNVarFunction::rfOr: return TVariant(any ? 1.0 : 0.0);
    case TRPNVarFunction::rfProduct: return TVariant(product);
    default: return EmptyResult();
  }
}

}  // namespace

// Operands push themselves and are evaluated only when an operation needs them, so ROW or SUM can
// still see the reference. The token stays the formula's property, which the stack respects.
void TRPNFormulaToken::Calculate(TRPNStack& aStack, TRPNCallList&) { aStack.Push(this); }

void TRPNFormulaToken::Evaluate(TRPNCallList&, TVariant& aResult) { aResult = EmptyResult(); }

void TRPNFormulaToken::AddMembersToList(TRPNFunctionCalculateMembers&) {}

void TRPNFormulaTokenAttribute::Calculate(TRPNStack&, TRPNCallList&) {}

// The order of the tokens already expresses the grouping, so there is nothing to calculate.
void TRPNFormulaTokenParenthesis::Calculate(TRPNStack&, TRPNCallList&) {}

void TRPNFormulaTokenCell::Evaluate(TRPNCallList& aCallList, TVariant& aResult) {
  TExportCell* cell = FindCell();
  if (cell == nullptr) {
    aResult = EmptyResult();
    return;
  }
  EvaluateCellValue(*cell, aCallList, aResult);
}

void TRPNFormulaTokenCell::AddMembersToList(TRPNFunctionCalculateMembers& aList) {
  TExportCell* cell = FindCell();
  // Text cells and places without a cell are left out, so they do not count in an average or a
  // product.
  if (cell && dynamic_cast<TExportCellCustomNumber*>(cell)) aList.AddCell(cell);
}

void TRPNFormulaTokenCellRange::EvaluateRange(TRPNCallList& aCallList, TVariant& aResult) {
  // Set first, because only a block of exactly one existing cell has a value of its own; a larger
  // block used as an operand stays empty.
  aResult = EmptyResult();
  const TExportRange& r = theSavedRange;
  const TExportWorkSheet* sheet = GetWorkSheet();
  TExportCell* cell = nullptr;
  if (r.ColSpan() == 1 && r.RowSpan() == 1 && sheet && sheet->FindCell(r.Col(), r.Row(), cell))
    EvaluateCellValue(*cell, aCallList, aResult);
}

void TRPNFormulaTokenCellRange::AddRangeMembers(TRPNFunctionCalculateMembers& aList) {
  TExportRange range;
  range.Assign(&theSavedRange);
  // Works on a copy that is given the sheet. Setting it on theSavedRange would make TokenText
  // write a sheet name the formula did not have.
  range.SetRange(GetWorkSheet(), range.Col(), range.Row(), range.ColSpan(), range.RowSpan());
  std::vector<TExportCell*> cells;
  range.GetCells(cells, ClassOf<TExportCellCustomNumber>());
  for (TExportCell* cell : cells) aList.AddCell(cell);
}

void TRPNFormulaTokenCellRange::Evaluate(TRPNCallList& aCallList, TVariant& aResult) {
  EvaluateRange(aCallList, aResult);
}

void TRPNFormulaTokenCellRange::AddMembersToList(TRPNFunctionCalculateMembers& aList) { AddRangeMembers(aList); }

void TRPNFormulaTokenNamedCellRange::Evaluate(TRPNCallList& aCallList, TVariant& aResult) {
  // FindNamedRange also copies the cells behind the name into this token, so it must run before
  // each use of the range; a name defined anew is followed that way.
  if (FindNamedRange()) EvaluateRange(aCallList, aResult);
  else aResult = EmptyResult();
}

void TRPNFormulaTokenNamedCellRange::AddMembersToList(TRPNFunctionCalculateMembers& aList) {
  if (FindNamedRange()) AddRangeMembers(aList);
}

template <typename TValue>
void TRPNFormulaTokenConstant<TValue>::AddMembersToList(TRPNFunctionCalculateMembers& aList) {
  // A constant is a member whatever its type, unlike a cell, which has to be numeric.
  aList.AddToken(this);
}

// The member template is defined in this source file, so the three types in use are instantiated
// here for the other files to link with.
template class TRPNFormulaTokenConstant<bool>;
template class TRPNFormulaTokenConstant<double>;
template class TRPNFormulaTokenConstant<std::u16string>;

void TRPNFormulaTokenOperator::Calculate(TRPNStack& aStack, TRPNCallList& aCallList) {
  const int32_t operands = RPNOperatorOperandCount(theOperator);
  // The count is checked before Top and GetI are used; "1+" parses and ends here with the empty
  // result.
  if (aStack.Count() < operands) return PushShortResult(aStack);
  TVariant left(0.0), right;
  aStack.Top()->Evaluate(aCallList, right);
  // For "7-2" the 2 is on top and the 7 below it. With one operand left keeps its 0.
  if (operands == 2) aStack.GetI(aStack.Count() - 2)->Evaluate(aCallList, left);
  PushResult(aStack, operands, ApplyOperator(theOperator, left, right));
}

void TRPNFormulaTokenFunction::Calculate(TRPNStack& aStack, TRPNCallList& aCallList) {
  const int32_t count = RPNFunctionArgCount(theFunction);
  if (aStack.Count() < count) return PushShortResult(aStack);
  std::vector<TVariant> args(static_cast<size_t>(count));
  // Index 0 is the deepest of the arguments, so args follows the written order. A count of 0, as
  // for PI, takes nothing from the stack.
  for (int32_t i = 0; i < count; ++i) aStack.GetI(aStack.Count() - count + i)->Evaluate(aCallList, args[static_cast<size_t>(i)]);
  PushResult(aStack, count, ApplyFunction(theFunction, args));
}

void TRPNFormulaTokenVarFunction::Calculate(TRPNStack& aStack, TRPNCallList& aCallList) {
  const int32_t count = theParameterCount;
  // The count can be set from outside through AddVarFunction, so a negative one is refused as
  // well.
  if (count < 0 || aStack.Count() < count) return PushShortResult(aStack);
  TVariant result;
  switch (theVarFunction) {
    case TRPNVarFunction::rfRow:
    case TRPNVarFunction::rfColumn:
      result = RowOrColumn(theVarFunction == TRPNVarFunction::rfRow, OwnerCell(), aStack, count);
      break;
    case TRPNVarFunction::rfTrunc: {
      TVariant x, y(0.0);
      // With one argument this is the top entry, with two the one below it. The digits keep their
      // 0 when not given, which makes the scale 1.
      if (count == 1 || count == 2) aStack.GetI(aStack.Count() - count)->Evaluate(aCallList, x);
      if (count == 2) aStack.Top()->Evaluate(aCallList, y);
      const double scale = PowerOfTen(TRPNResult::GetN(y));
      // Cuts toward zero on the scaled value: TRUNC(-2.57,1) goes from -25.7 to -25 and gives
      // -2.5.
      result = count == 1 || count == 2 ? TVariant(std::trunc(Scaled(TRPNResult::GetN(x), scale)) / scale)
                                        : TVariant(0.0);
      break;
    }
    default: {
      TRPNFunctionCalculateMembers members;
      // From the first argument to the last, since the order matters for joined texts. A range is
      // unfolded into its cells here.
      for (int32_t i = aStack.Count() - count; i < aStack.Count(); ++i) {
        TRPNFormulaToken* token = aStack.GetI(i);
        // Joined texts take a text cell too; the numeric functions only numeric cells.
        if (theVarFunction == TRPNVarFunction::rfConcatenate && dynamic_cast<TRPNFormulaTokenCell*>(token))
          members.AddToken(token);
        else
          token->AddMembersToList(members);
      }
      result = Aggregate(theVarFunction, members, aCallList);
    }
  }
  // Comes after all evaluation, because it deletes argument tokens that no formula owns.
  PushResult(aStack, count, result);
}

TVariant TRPNFormula::CalculateResult(bool aForceRecalculate, TRPNCallList* aCallList) {
  if (aForceRecalculate && theCalculated) return theResult;
  TRPNCallList ownList;
  // The outermost call starts a list; the formulas it reaches are given the same one, so they
  // share what has been finished.
  TRPNCallList& callList = aCallList ? *aCallList : ownList;
  const TExportCell* cell = OwnerCell();
  // A cached value is used when this run has already finished the cell or the list allows older
  // results.
  if (theCalculated && (callList.IsFinished(cell) || callList.ReuseCalculated())) return theResult;
  // When the list refuses the cell, its tokens are not run and the cached result stays as it was,
  // so references that lead back here come to an end.
  if (!callList.TryAdd(cell)) return EmptyResult();
  TRPNStack stack;
  for (int32_t i = 0; i < Count(); ++i) GetI(i)->Calculate(stack, callList);
  TVariant result = EmptyResult();
  // The entry left may still be a reference, as in "=A1", so it is evaluated too. Any other count
  // leaves the empty result.
  if (stack.Count() == 1) stack.Top()->Evaluate(callList, result);
  // Stored before Finish, so that whoever finds the cell finished reads the new value.
  theResult = result;
  theCalculated = true;
  callList.Finish(cell);
  return result;
}

// ---------------------------------------------------------------------------------------
// Names

namespace {

bool CopyNamedRange(const TExportNamedCells* aNames, const std::u16string& aName, TExportRange& aTarget) {
  const TExportRange* range = nullptr;
  if (aNames == nullptr || !aNames->Find(aName, range)) return false;
  // aTarget changes only when the name is found.
  aTarget.Assign(range);
  return true;
}

}  // namespace

bool TRPNFormulaTokenNamedCellRange::FindNamedRange() {
  const TExportCell* cell = OwnerCell();
  const TExportWorkSheet* sheet = cell ? cell->WorkSheet() : nullptr;
  const TWbExport* book = sheet ? sheet->ExportObject() : nullptr;
  // The sheet's own names come first and hide a workbook name of the same text.
  return (sheet && CopyNamedRange(sheet->NamedCells_ReadOnly(), theName, Range())) ||
         (book && CopyNamedRange(&book->NamedCells(), theName, Range()));
}

bool TRPNFormulaTokenNamedCellXRange::FindNamedRange() {
  // A name qualified with a sheet is looked up on that sheet alone, without falling back to the
  // workbook. Only a name whose qualifier gave no sheet uses the workbook's names.
  if (theWorkSheet) return CopyNamedRange(theWorkSheet->NamedCells_ReadOnly(), Name(), Range());
  const TExportCell* cell = OwnerCell();
  const TWbExport* book = cell ? cell->ExportObject() : nullptr;
  return book && CopyNamedRange(&book->NamedCells(), Name(), Range());
}
