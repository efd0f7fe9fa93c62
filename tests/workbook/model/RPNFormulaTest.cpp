/*
 * Checks formulas from text to value. A text is parsed into a list of tokens in evaluation order,
 * operands before their operator, and that list is described, rebuilt into text, shifted, used to
 * guess a cell kind and calculated on a stack. Malformed or unsupported texts leave the list
 * empty, while a calculation that fails mostly gives an empty text instead of raising. The later
 * tests recalculate whole books, where cells depend on each other, change their kind, form cycles
 * or lose the sheet they refer to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/ScopeGuard.h"
#include "tests/support/TestSupport.h"
#include "tests/workbook/model/WorkbookTestSupport.h"
#include "workbook/model/ExportCellBoolean.h"
#include "workbook/model/ExportCellNumberKinds.h"
#include "workbook/model/RPNFormula.h"
#include "workbook/model/RPNResult.h"

namespace {

using wbtest::TModelScope;

// The tokens as "1 2 * @ SUM/2": attributes "@", right parentheses ")", functions with
// their counts, cells marked "#" when they are references.
std::string Describe(const TRPNFormula& aFormula) {
  std::string text;
  for (int32_t i = 0; i < aFormula.Count(); ++i) {
    const TRPNFormulaToken* token = aFormula[i];
    std::string part;
    // The first cast that matches decides the form, so the order of these branches is part of the
    // notation.
    if (dynamic_cast<const TRPNFormulaTokenAttribute*>(token)) {
      part = "@";
    } else if (const auto* f = dynamic_cast<const TRPNFormulaTokenVarFunction*>(token)) {
      part = StringToUtf8(f->TokenText()) + "/" + std::to_string(f->ParameterCount());
    } else if (const auto* op = dynamic_cast<const TRPNFormulaTokenOperator*>(token)) {
      part = StringToUtf8(op->TokenText());
      // Unary and binary minus share the text "-"; the s keeps them apart, so -2^2 shows as "2 s-
      // 2 ^".
      if (op->Operator() == TRPNOperator::roSignNegative || op->Operator() == TRPNOperator::roSignPositive) part = "s" + part;
    } else {
      part = StringToUtf8(token->TokenText());
      if (const auto* cell = dynamic_cast<const TRPNFormulaTokenCell*>(token); cell && cell->IsReference()) part += "#";
      if (dynamic_cast<const TRPNFormulaTokenString*>(token)) part = "str:" + part;
    }
    text += (text.empty() ? "" : " ") + part;
  }
  return text;
}

// The formulas sit in the first row of "Data", while "Sheet2" holds the values they refer to.
// Tests that add rows to "Sheet2" start at its row 1, as the fixture leaves it empty.
class FormulaTest : public ::testing::Test {
protected:
  TModelScope scope;
  TWbExport book;
  TExportWorkSheet* data = book.AddWorkSheet(u"Data");
  TExportWorkSheet* other = book.AddWorkSheet(u"Sheet2");
  TExportRow* row = data->AddRow();

  // A formula owned by a cell of "Data" row 1.
  TRPNFormula& Parsed(const std::u16string& aText) {
    // Each call appends another cell to the same row, so a formula has an owner that tells it its
    // sheet and position; =ROW() gives 1 for that reason. The reference points into the cell,
    // which the row owns.
    TExportCell* cell = row->AddCellNumber(0, 0)->SetFormula(aText);
    return *cell->RPNFormula();
  }
};

TEST_F(FormulaTest, TextsBecomeTokensInEvaluationOrder) {
  struct TCase {
    const char16_t* Text;
    const char* Tokens;
  };
  // The order of tokens shows the precedence: 2^3^2 groups from the left as (2^3)^2, and a sign
  // binds tighter than a power. The ")" token has no part in the evaluation order but lets the
  // text be rebuilt with its parentheses. A name on an unknown sheet is kept as [0]!Rate, whereas
  // a cell on an unknown sheet breaks the formula. Missing operands, as in "=1+", still give
  // tokens.
  const std::vector<TCase> cases = {
      {u"=1+2*3", "1 2 3 * +"},
      {u"=2^3^2", "2 3 ^ 2 ^"},
      {u"=-2^2", "2 s- 2 ^"},
      {u"=1=-1", "1 1 s- ="},
      {u"=A1<-1", "A1 1 s- <"},
      {u"=1E-7*2", "1E-7 2 *"},
      {u"=50%", "50 %"},
      {u"=SUM(A1:A3,5)", "@ A1:A3 @ 5 SUM/2"},
      {u"=SUM()", "@ SUM/0"},
      {u"=SUM(ROW(),1)", "@ ROW/0 @ 1 SUM/2"},
      {u"=A1=TRUE", "A1 TRUE ="},
      {u"=AND(TRUE,A1)", "@ TRUE @ A1 AND/2"},
      {u"=TRUE()", "@ TRUE"},
      {u"=LOG10(100)", "@ 100 LOG10"},
      {u"=ROW(B3)+COLUMN($C$1)", "B3# ROW/1 $C$1# COLUMN/1 +"},
      {u"=(A1+B1)*2", "A1 B1 + ) 2 *"},
      {u"=Sheet2!B3", "'Sheet2'!B3"},
      {u"='sheet2'!A1:B2", "'Sheet2'!A1:B2"},
      {u"=\"say \"\"hi\"\"\"&x", "str:\"say \"\"hi\"\"\" x &"},
      {u"=Rate*Data!Rate+Nope!Rate", "Rate 'Data'!Rate * [0]!Rate +"},
      {u"=+A1", "A1 s+"},
      {u"= 1 + 2 ", "1 2 +"},
      {u"=*2", "2 *"},
      {u"=1+", "1 +"},
      {u"=XFD1048576", "XFD1048576"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Describe(Parsed(c.Text)), c.Tokens) << StringToUtf8(c.Text);
}

// Operands and operators in the order of the text, as openpyxl's tokenizer lists them.
std::string InTextOrder(const TRPNFormula& aFormula) {
  // Evaluates the token list with texts instead of values. For 1 1 s- = the sign turns the top
  // entry into "prefix:- 1", then the comparison joins both into "1 infix:= prefix:- 1". Each
  // operator must find its operands on the stack, so this suits complete formulas.
  std::vector<std::string> stack;
  for (int32_t i = 0; i < aFormula.Count(); ++i) {
    const TRPNFormulaToken* token = aFormula[i];
    const auto* op = dynamic_cast<const TRPNFormulaTokenOperator*>(token);
    if (op == nullptr) {
      stack.push_back(StringToUtf8(token->TokenText()));
      continue;
    }
    const std::string text = StringToUtf8(op->TokenText());
    const std::string right = stack.back();
    stack.pop_back();
    if (op->Operator() == TRPNOperator::roSignNegative || op->Operator() == TRPNOperator::roSignPositive) {
      stack.push_back("prefix:" + text + " " + right);
    } else if (op->Operator() == TRPNOperator::roPercent) {
      stack.push_back(right + " postfix:" + text);
    } else {
      // The right operand was pushed last and is popped first; the left one lies below it.
      const std::string left = stack.back();
      stack.pop_back();
      stack.push_back(left + " infix:" + text + " " + right);
    }
  }
  // A complete formula leaves one entry. Anything else is reported as "?", which the comparison
  // then shows as a difference.
  return stack.size() == 1 ? stack.front() : "?";
}

TEST_F(FormulaTest, OpenpyxlsTokenizerReadsTheSameOperandsAndOperators) {
  // The sheet has to exist before the last text is parsed, since a cell reference to an unknown
  // sheet leaves the list empty.
  book.AddWorkSheet(u"It's a test");
  const std::vector<std::string> texts = {"=1=-1", "=A1<-1", "=1E-7*2", "=-2^2", "=50%", "='It''s a test'!A1"};
  std::string command = "/usr/bin/python3 " RK_SOURCE_DIR "/tests/oracle/formula_tokens.py";
  // The shell reads each text between double quotes, so a text added to the list must hold no
  // double quote, dollar sign or backquote.
  for (const std::string& text : texts) command += " \"" + text + "\"";
  std::string output;
  ASSERT_EQ(rktest::RunCommand(command, &output), 0);
  std::string ours;
  for (const std::string& text : texts) ours += InTextOrder(Parsed(Utf8ToString(text))) + "\n";
  EXPECT_EQ(ours, output);
}

TEST_F(FormulaTest, BrokenTextsLeaveTheListEmpty) {
  // The reasons differ: a function that is not supported, unbalanced parentheses, an unknown
  // sheet, one row or one column past XFD1048576, an open quote, a comma outside a call, nothing
  // after the =, and a lower-case true.
  for (const char16_t* text : {u"=IF(1,2,3)", u"=(1", u"=1)", u"=Nope!A1", u"=A1048577", u"=XFE1", u"=\"ab",
                               u"=1,2", u"=", u"  ", u"=A1 B1:", u"=#REF!", u"=Nope!R1C1", u"=1E", u"=true"}) {
    TRPNFormula& formula = Parsed(text);
    EXPECT_EQ(formula.Count(), 0) << StringToUtf8(text);
    // Parsing once more reports the failure through its result; setting the formula on the cell
    // did not raise.
    EXPECT_FALSE(formula.AssignFromStringFormula(text)) << StringToUtf8(text);
  }
}

TEST_F(FormulaTest, RebuiltTextsParseToTheSameTokens) {
  struct TCase {
    const char16_t* Text;
    const char16_t* Rebuilt;
  };
  // Rebuilding normalizes spaces and quotes sheet titles. The last two texts do parse into tokens,
  // but an operator lacks an operand there, so there is no text to give.
  const std::vector<TCase> cases = {
      {u"=(A1+B1)*2", u"(A1+B1)*2"},
      {u"=Sheet2!B3", u"'Sheet2'!B3"},
      {u"=\"a\"\"b\"&1.5", u"\"a\"\"b\"&1.5"},
      {u"=-2^2+50%", u"-2^2+50%"},
      {u"=SUM($A$1:B2, 5,ROW())", u"SUM($A$1:B2,5,ROW())"},
      {u"=1E-7*PI()", u"1E-7*PI()"},
      {u"=Rate+[0]!Rate+Data!Rate", u"Rate+[0]!Rate+'Data'!Rate"},
      {u"=NOT(1<=2)", u"NOT(1<=2)"},
      {u"=1+", u""},
      {u"=*2", u""},
  };
  for (const TCase& c : cases) {
    TRPNFormula& formula = Parsed(c.Text);
    const std::u16string rebuilt = formula.AsString();
    EXPECT_EQ(StringToUtf8(rebuilt), StringToUtf8(c.Rebuilt)) << StringToUtf8(c.Text);
    if (rebuilt.empty()) continue;
    TRPNFormula& again = Parsed(rebuilt);
    // Comparing tokens and not texts proves that the rebuilt formula keeps its grouping, for
    // example (A1+B1)*2.
    EXPECT_EQ(Describe(again), Describe(Parsed(c.Text))) << StringToUtf8(c.Text);
  }
  // Infinity has no text as a formula constant, so the right operand comes out empty and "1+"
  // remains.
  EXPECT_EQ(StringToUtf8(Parsed(u"=1").AddNumber(std::numeric_limits<double>::infinity())->AddOperator(TRPNOperator::roAdd)->AsString()),
            "1+");
}

TEST_F(FormulaTest, OperatorTextsOutsideTheTableRaise) {
  // The second argument asks for the sign in front of an operand; the same "-" without it would
  // mean a subtraction.
  EXPECT_EQ(StrToRPNOperator(u"-", true), TRPNOperator::roSignNegative);
  EXPECT_EQ(StrToRPNOperator(u"<>", false), TRPNOperator::roNotEqual);
  try {
    StrToRPNOperator(u"x", false);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(StringToUtf8(e.Message()), "StrToRPNOperator: invalid string \"x\".");
  }
}

TEST_F(FormulaTest, AdjustMovesRelativeReferencesOfTheSheetAndClamps) {
  TRPNFormula& formula = Parsed(u"=B2+$B$2+B$2+Sheet2!B2+SUM(B2:C3)+XFD1048576");
  // The offsets are 2 columns and 3 rows, so B2 becomes D5. Parts marked with $ stay, which turns
  // B$2 into D$2, and the reference to the other sheet is left alone. XFD1048576 is at the edge
  // already and does not move.
  formula.Adjust(data, 1, 2, 1, 3, false);
  EXPECT_EQ(StringToUtf8(formula.AsString()), "D5+$B$2+D$2+'Sheet2'!B2+SUM(D5:E6)+XFD1048576");
  // Going back by 10 stops at column A and row 1, so D5:E6 shrinks to A1:A1. The last reference
  // has room: XFD less 10 columns is XET, and 1048576 less 10 is 1048566.
  formula.Adjust(data, 0, -10, 0, -10, false);
  EXPECT_EQ(StringToUtf8(formula.AsString()), "A1+$B$2+A$2+'Sheet2'!B2+SUM(A1:A1)+XET1048566");
  TRPNFormula& oneRow = Parsed(u"=B1+B2");
  // With the last argument true, only references in the given row move. Row index 5 matches
  // neither B1 nor B2; index 0 below matches B1 alone.
  oneRow.Adjust(data, 0, 1, 5, 0, true);
  EXPECT_EQ(StringToUtf8(oneRow.AsString()), "B1+B2");
  oneRow.Adjust(data, 0, 1, 0, 0, true);
  EXPECT_EQ(StringToUtf8(oneRow.AsString()), "C1+B2");
}

TEST_F(FormulaTest, TheLastDecidingTokenGuessesTheCellKind) {
  // Row 1 of "Sheet2" gets a text in A1 and a boolean in B1, so that a bare reference can take
  // over the kind of its target.
  TExportRow* values = other->AddRow();
  values->AddCellString(u"t");
  values->AddCellBoolean(true);
  struct TCase {
    const char16_t* Text;
    TOwnedListObjectClass Class;
  };
  // Comparisons and logical functions point to a boolean, concatenation to a string, arithmetic to
  // a number. Without such a hint, as for a missing cell or a plain name, the guess is a number.
  const std::vector<TCase> cases = {
      {u"=1<2", ClassOf<TExportCellBoolean>()},       {u"=AND(1,0)", ClassOf<TExportCellBoolean>()},
      {u"=NOT(1)", ClassOf<TExportCellBoolean>()},    {u"=\"a\"&1", ClassOf<TExportCellString>()},
      {u"=CONCATENATE(1)", ClassOf<TExportCellString>()}, {u"=\"a\"", ClassOf<TExportCellString>()},
      {u"=1+A1", ClassOf<TExportCellCustomNumber>()}, {u"=Sheet2!A1", ClassOf<TExportCellString>()},
      {u"=Sheet2!B1", ClassOf<TExportCellBoolean>()}, {u"=(Sheet2!Z9)", ClassOf<TExportCellNumber>()},
      {u"=Rate", ClassOf<TExportCellNumber>()},
  };
  for (const TCase& c : cases) EXPECT_EQ(Parsed(c.Text).GuessCellType(), c.Class) << StringToUtf8(c.Text);
}

TEST_F(FormulaTest, CalculatedValues) {
  SetNowOverride(45000.75);
  // Runs even when a fatal assertion leaves the test early, so the fixed clock does not reach
  // later tests.
  const TScopeExit realClock([] { SetNowOverride(std::numeric_limits<double>::quiet_NaN()); });
  // Row 1 of "Sheet2" becomes 2, the text "7", TRUE and the date 45000, in columns A to D.
  TExportRow* values = other->AddRow();
  values->AddCellNumber(2, 0);
  values->AddCellString(u"7");
  values->AddCellBoolean(true);
  values->AddCellDate(45000);
  struct TCase {
    const char16_t* Text;
    TVariant Value;
  };
  // An empty text stands for a failed result: a division by zero, a date or time out of range, an
  // unknown name, or a range of several cells where one value is needed. ROUND takes halves to the
  // even neighbour, 2.5 to 2 and 3.5 to 4. SUM over A1:D1 is 2 + 1 + 45000: TRUE counts as 1 and
  // the text "7" in the range is skipped, while the text "4" given as an argument of its own is
  // added. AND and OR give numbers, comparisons give booleans.
  const std::vector<TCase> cases = {
      {u"=Sheet2!A1+1", 3.0},          {u"=1/0", u""},                 {u"=\"5\"*2", 10.0},
      {u"=\"abc\"=\"xyz\"", true},     {u"=PRODUCT(2,3)", 6.0},        {u"=AVERAGE()", 0.0},
      {u"=AND(1,0)", 0.0},             {u"=OR(0,1)", 1.0},             {u"=ROUND(2.5,0)", 2.0},
      {u"=ROUND(3.5,0)", 4.0},         {u"=ROUNDUP(-1.21,1)", -1.2},   {u"=ROUNDDOWN(-1.21,1)", -1.3},
      {u"=ROUNDDOWN(0.29,2)", 0.29},   {u"=TRUNC(0.29,2)", 0.29},      {u"=TRUNC(-1.9)", -1.0},
      {u"=INT(-1.5)", -1.0},           {u"=ROW()", 1.0},               {u"=COLUMN(C1)", 3.0},
      {u"=ROW(Sheet2!B7)", 7.0},       {u"=1=-1", false},              {u"=-2^2", 4.0},
      {u"=50%", 0.5},                  {u"=2^3^2", 64.0},              {u"=\"a\"&1.5&TRUE", u"a1.5TRUE"},
      {u"=SUM(Sheet2!A1:D1)", 45003.0}, {u"=SUM(Sheet2!A1:D1,\"4\")", 45003.0 + 4},
      {u"=MIN(3,1,2)", 1.0},           {u"=MAX(3,1,2)", 3.0},          {u"=Sheet2!B1&\"!\"", u"7!"},
      {u"=Sheet2!C1", true},           {u"=Sheet2!Z9", u""},           {u"=Sheet2!A1:A1*3", 6.0},
      {u"=Sheet2!A1:B1", u""},         {u"=Rate", u""},                {u"=DATE(2024,13,1)", u""},
      {u"=DATE(2024,2,29)", 45351.0},  {u"=TIME(25,0,0)", u""},        {u"=TIME(6,0,0)", 0.25},
      {u"=YEAR(Sheet2!D1)", 2023.0},   {u"=MONTH(45000)", 3.0},        {u"=DAY(45000)", 15.0},
      {u"=WEEKDAY(45000)", 4.0},       {u"=HOUR(0.75)", 18.0},         {u"=YEAR(3000000)", u""},
      {u"=NOW()", 45000.75},           {u"=TODAY()", 45000.0},         {u"=DATEVALUE(1.5)", 1.0},
      {u"=SIGN(-3)", -1.0},            {u"=ABS(-3)", 3.0},             {u"=NOT(\"false\")", true},
      {u"=CONCATENATE(\"a\",1,TRUE)", u"a1TRUE"}, {u"=1+", u""},        {u"=*2", u""},
      {u"=ATANH(1)", std::numeric_limits<double>::infinity()},        {u"=IF(1,2,3)", u""},
  };
  for (const TCase& c : cases) {
    const TVariant result = Parsed(c.Text).CalculateResult(false, nullptr);
    // The kinds must agree before the values are read, and a mismatch stops the test here. It also
    // tells the number 1 from TRUE, and a failed result from zero.
    ASSERT_EQ(TRPNResult::ValueType(result), TRPNResult::ValueType(c.Value)) << StringToUtf8(c.Text);
    if (TRPNResult::ValueType(c.Value) == TRPNResultType::rtFloat) {
      EXPECT_DOUBLE_EQ(result.AsDouble(), c.Value.AsDouble()) << StringToUtf8(c.Text);
    } else {
      EXPECT_EQ(StringToUtf8(TRPNResult::GetS(result)), StringToUtf8(TRPNResult::GetS(c.Value))) << StringToUtf8(c.Text);
    }
  }
  // A digit count of 25 raises, unlike the failures above that end in an empty text.
  EXPECT_THROW(Parsed(u"=ROUND(1,25)").CalculateResult(false, nullptr), Exception);
  EXPECT_THROW(TRPNResult::ValueType(TVariant::Null()), Exception);
}

TEST_F(FormulaTest, BuiltListsShortOfOperandsReadNothingBelowTheStack) {
  TRPNFormula& formula = Parsed(u"=1");
  // One value meets two binary operators and a rounding. The parser would not be needed for such a
  // list, as tokens can be appended by hand, so the calculation itself has to check how many
  // operands are there.
  formula.AddOperator(TRPNOperator::roAdd)->AddOperator(TRPNOperator::roMultiply)->AddFunction(TRPNFunction::rfRound);
  EXPECT_EQ(StringToUtf8(TRPNResult::GetS(formula.CalculateResult(false, nullptr))), "");
  TRPNFormula& sum = Parsed(u"=1");
  // SUM claims three parameters while the stack holds one, so neither a value nor a text can be
  // made.
  sum.AddVarFunction(TRPNVarFunction::rfSum, 3);
  EXPECT_EQ(StringToUtf8(TRPNResult::GetS(sum.CalculateResult(false, nullptr))), "");
  EXPECT_EQ(StringToUtf8(sum.AsString()), "");
}

TEST_F(FormulaTest, OnlyTrueCyclesGiveTheEmptyResult) {
  // A1 = B1+1, B1 = 2; C1 refers to itself; D1 = E1+E1 with E1 = B1*2; F1 and G1 refer to each other.
  TExportRow* r = other->AddRow();
  r->AddCellNumber(0, 0)->SetFormula(u"B1+1");
  r->AddCellNumber(2, 0);
  r->AddCellNumber(0, 0)->SetFormula(u"C1");
  r->AddCellNumber(0, 0)->SetFormula(u"E1+E1");
  r->AddCellNumber(0, 0)->SetFormula(u"B1*2");
  r->AddCellNumber(0, 0)->SetFormula(u"G1+1");
  r->AddCellNumber(0, 0)->SetFormula(u"F1+1");
  book.RecalculateFormulas(false, false);
  // Column positions count from zero: 0 is A1 and 6 is G1. The cells keep their number kind,
  // because this recalculation does not transform them.
  const auto value = [r](int aCol) { return static_cast<TExportCellCustomNumber*>(r->Cells().GetC(aCol))->Value(); };
  EXPECT_EQ(value(0), 3);
  // C1 meets itself, and the empty result is stored as 0 in a number cell.
  EXPECT_EQ(value(2), 0);
  // E1 is reached twice from D1 but is no cycle: 2*2 = 4, and 4 + 4 = 8. A mark for cells in
  // progress must therefore be gone once a cell is finished.
  EXPECT_EQ(value(3), 8);
  // F1 meets itself through G1: G1's inner value is "" + 1.
  EXPECT_EQ(value(6), 1);
  // F1 is G1's inner value 1 plus 1. G1 keeps that inner value and is not worked out again from
  // the finished F1.
  EXPECT_EQ(value(5), 2);
}

TEST_F(FormulaTest, RecalculationTransformsCellsIntoTheGuessedKind) {
  TExportRow* r = other->AddRow();
  // Each formula sits in a cell of a kind that does not fit its result, so all three have to
  // change.
  r->AddCellNumber(0, 0)->SetFormula(u"1<2");
  r->AddCellEmpty()->SetFormula(u"\"a\"&\"b\"");
  r->AddCellString(u"")->SetFormula(u"1+2");
  book.RecalculateFormulas(true, false);
  // A C++ object cannot change its class, so a new kind means a new cell object. The cells are
  // fetched from the row again instead of keeping the pointers returned when they were added.
  ASSERT_EQ(r->Cells().GetC(0)->CellType(), TExportCellType::ectBoolean);
  EXPECT_TRUE(static_cast<TExportCellBoolean*>(r->Cells().GetC(0))->Value());
  ASSERT_EQ(r->Cells().GetC(1)->CellType(), TExportCellType::ectString);
  EXPECT_EQ(StringToUtf8(r->Cells().GetC(1)->SqlText()), "ab");
  ASSERT_EQ(r->Cells().GetC(2)->CellType(), TExportCellType::ectNumber);
  EXPECT_EQ(static_cast<TExportCellNumber*>(r->Cells().GetC(2))->Value(), 3);
  // The formula moves along to the new cell and reads back with its leading =, although it was set
  // without one.
  EXPECT_EQ(StringToUtf8(r->Cells().GetC(2)->Formula()), "=1+2");
}

TEST_F(FormulaTest, ALongChainInRowOrderIsExactAndAReverseOneHitsTheCap) {
  // Row index i refers to A followed by i, which is the row above it: index 1 holds A1+1. Going
  // down the sheet each cell finds its predecessor finished, so the length of the chain does not
  // add up to nesting.
  for (int i = 0; i < 200000; ++i) {
    TExportRow* r = other->AddRow();
    if (i == 0) r->AddCellNumber(1, 0);
    else r->AddCellNumber(0, 0)->SetFormula(u"A" + IntToStr(i) + u"+1");
  }
  book.RecalculateFormulas(false, false);
  EXPECT_EQ(static_cast<TExportCellNumber*>(other->Rows().GetI(199999)->Cells().GetC(0))->Value(), 200000);

  TExportWorkSheet* reverse = book.AddWorkSheet(u"Reverse");
  // Here each cell refers to the one below: index 0 holds A2+1. The first cell needs the whole
  // chain at once, and with kRPNMaxNesting + 1 formulas that passes the limit.
  for (int i = 0; i <= kRPNMaxNesting; ++i) reverse->AddRow()->AddCellNumber(0, 0)->SetFormula(u"A" + IntToStr(i + 2) + u"+1");
  try {
    book.RecalculateFormulas(false, false);
    FAIL();
  } catch (const EWbExportException& e) {
    // The message has to name a cell of the failing sheet; which cell it is stays open.
    EXPECT_NE(StringToUtf8(e.Message()).find("'Reverse'!A"), std::string::npos) << StringToUtf8(e.Message());
  }
}

TEST_F(FormulaTest, AFreedSheetsReferencesNoLongerParse) {
  TExportCell* cell = row->AddCellNumber(0, 0)->SetFormula(u"Sheet2!A1+1");
  // The three tokens are the reference, the number 1 and the operator.
  ASSERT_EQ(cell->RPNFormula()->Count(), 3);
  delete other;
  // The sheet is gone, so the fixture's pointer is cleared and cannot be used by mistake.
  other = nullptr;
  // The formula still exists but its sheet title resolves to nothing, so the list is empty instead
  // of holding a token that points to the freed sheet.
  EXPECT_EQ(cell->RPNFormula()->Count(), 0);
  book.RecalculateFormulas(false, false);
  EXPECT_EQ(static_cast<TExportCellNumber*>(cell)->Value(), 0);
}

// Uses a book of its own without the fixture. Even with the change of kinds switched on, cells
// without a formula keep both kind and content.
TEST(FormulaFreeBooks, RecalculationChangesNothing) {
  TModelScope scope;
  TWbExport book;
  TExportRow* row = book.AddWorkSheet(u"S")->AddRow();
  row->AddCellNumber(1.5, 2);
  row->AddCellString(u"x");
  book.RecalculateFormulas(true, false);
  EXPECT_FALSE(book.HasFormulas());
  EXPECT_EQ(row->Cells().GetC(0)->CellType(), TExportCellType::ectNumber);
  EXPECT_EQ(StringToUtf8(row->Cells().GetC(1)->SqlText()), "x");
}

}  // namespace
