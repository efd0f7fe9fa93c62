#pragma once
// A cell's formula as a list of tokens in reverse Polish order: the token classes, the
// calculation stack, the operator and function tables, the rebuilt text, the shift after
// inserted rows or columns and the guess of the cell kind a result needs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Variants.h"
#include "workbook/lists/OwnedList.h"
#include "workbook/model/ExportRange.h"

class TExportCell;
class TExportWorkSheet;
class TRPNFormula;
class TRPNStack;
class TRPNCallList;
class TRPNFunctionCalculateMembers;

enum class TRPNOperator : uint8_t {
  roAdd, roSubtract, roMultiply, roDivide, roPower, roSignPositive, roSignNegative, roPercent,
  roEqual, roNotEqual, roLessThan, roLessEqual, roGreaterThan, roGreaterEqual, roConcat,
};

enum class TRPNFunction : uint8_t {
  rfSin, rfCos, rfTan, rfATan, rfPI, rfSqrt, rfExp, rfLn, rfLog10, rfAbs, rfInt, rfSign, rfRound,
  rfDate, rfTime, rfDay, rfMonth, rfYear, rfWeekDay, rfHour, rfMinute, rfSecond, rfNow, rfASin,
  rfACos, rfDateValue, rfTimeValue, rfToday, rfRoundUp, rfRoundDown, rfSinh, rfCosh, rfTanh, rfASinh,
  rfACosh, rfATanh, rfTrue, rfFalse, rfNot,
};

enum class TRPNVarFunction : uint8_t {
  rfSum, rfAverage, rfMin, rfMax, rfTrunc, rfAnd, rfOr, rfProduct, rfConcatenate, rfRow, rfColumn,
};

enum class TRPNFormulaTokenAttributeType : uint8_t { ftaFunctionAttribute, ftaSumAttribute, ftaUnknown };

// Raises Exception "StrToRPNOperator: invalid string "<aText>".".
TRPNOperator StrToRPNOperator(std::u16string_view aText, bool aUnary);
bool StrToRPNFunction(std::u16string_view aText, TRPNFunction& aFunction);
bool StrToRPNVarFunction(std::u16string_view aText, TRPNVarFunction& aVarFunction);
std::u16string RPNOperatorText(TRPNOperator aOperator);
int RPNOperatorPriority(TRPNOperator aOperator);
int RPNOperatorOperandCount(TRPNOperator aOperator);
bool RPNOperatorIsRightAssociative(TRPNOperator aOperator);
std::u16string RPNFunctionName(TRPNFunction aFunction);
int RPNFunctionArgCount(TRPNFunction aFunction);
std::u16string RPNVarFunctionName(TRPNVarFunction aVarFunction);

// The largest cell the tokens hold.
constexpr int32_t kRPNMaxCol = 16383;
constexpr int32_t kRPNMaxRow = 1048575;

class TRPNFormulaToken : public TOwnedListObject {
public:
  RK_OWNED_CLASS(TRPNFormulaToken)
  // The formula that holds the token; null for a free result token.
  TRPNFormula* Formula() const;
  // The cell of the formula; null for a free token.
  TExportCell* OwnerCell() const;

  virtual void Calculate(TRPNStack& aStack, TRPNCallList& aCallList);
  virtual void Evaluate(TRPNCallList& aCallList, TVariant& aResult);
  virtual void AddMembersToList(TRPNFunctionCalculateMembers& aList);
  virtual void AddToStringStack(std::vector<std::u16string>& aStack) const;
  virtual std::u16string TokenText() const { return {}; }
  virtual void Adjust(const TExportWorkSheet* aWorksheet, int32_t aFromCol, int32_t aIncCols, int32_t aFromRow,
                      int32_t aIncRows, bool aIncColsOnlyInFromRow);
  // The cell class a result of this token needs; null when the token does not decide.
  virtual TOwnedListObjectClass GuessCellType() const { return nullptr; }
  // Whether the token refers to aSheet, which may be a sheet in the middle of being freed.
  virtual bool RefersTo(const TOwnedListObject*) const { return false; }
};

class TRPNFormulaTokenCell : public TRPNFormulaToken {
public:
  RK_OWNED_CLASS(TRPNFormulaTokenCell)
  void Setup(int32_t aCol, int32_t aRow, bool aColAbs, bool aRowAbs, bool aIsReference);
  virtual TExportWorkSheet* GetWorkSheet() const;
  int32_t Col() const { return theSavedCol; }
  int32_t Row() const { return theSavedRow; }
  bool ColAbs() const { return theColAbs; }
  bool RowAbs() const { return theRowAbs; }
  bool IsReference() const { return theIsReference; }
  // An A1 cell; false leaves the token unchanged.
  bool SetFromString(std::u16string_view aText);
  // The cell the token names; null when it does not exist.
  TExportCell* FindCell() const;

  void Evaluate(TRPNCallList& aCallList, TVariant& aResult) override;
  void AddMembersToList(TRPNFunctionCalculateMembers& aList) override;
  void AddToStringStack(std::vector<std::u16string>& aStack) const override;
  std::u16string TokenText() const override;
  void Adjust(const TExportWorkSheet* aWorksheet, int32_t aFromCol, int32_t aIncCols, int32_t aFromRow,
              int32_t aIncRows, bool aIncColsOnlyInFromRow) override;
  TOwnedListObjectClass GuessCellType() const override;

private:
  int32_t theSavedCol = 0;
  int32_t theSavedRow = 0;
  bool theColAbs = false;
  bool theRowAbs = false;
  bool theIsReference = false;
};

class TRPNFormulaTokenExternalCell : public TRPNFormulaTokenCell {
public:
  RK_OWNED_CLASS(TRPNFormulaTokenExternalCell)
  void SetWorkSheet(TExportWorkSheet* aWorkSheet) { theWorkSheet = aWorkSheet; }
  TExportWorkSheet* GetWorkSheet() const override { return theWorkSheet; }
  std::u16string TokenText() const override;
  bool RefersTo(const TOwnedListObject* aSheet) const override;

private:
  TExportWorkSheet* theWorkSheet = nullptr;
};

class TRPNFormulaTokenCellRange : public TRPNFormulaToken {
public:
  RK_OWNED_CLASS(TRPNFormulaTokenCellRange)
  TExportRange& Range() { return theSavedRange; }
  const TExportRange& Range() const { return theSavedRange; }
  // The range's sheet, else the formula cell's.
  TExportWorkSheet* GetWorkSheet() const;
  int32_t LeftCol() const { return theSavedRange.LeftCol(); }
  int32_t TopRow() const { return theSavedRange.TopRow(); }
  int32_t RightCol() const { return theSavedRange.RightCol(); }
  int32_t BottomRow() const { return theSavedRange.BottomRow(); }
  bool SetFromString(std::u16string_view aText);

  void Evaluate(TRPNCallList& aCallList, TVariant& aResult) override;
  void AddMembersToList(TRPNFunctionCalculateMembers& aList) override;
  void AddToStringStack(std::vector<std::u16string>& aStack) const override;
  std::u16string TokenText() const override;
  void Adjust(const TExportWorkSheet* aWorksheet, int32_t aFromCol, int32_t aIncCols, int32_t aFromRow,
              int32_t aIncRows, bool aIncColsOnlyInFromRow) override;
  bool RefersTo(const TOwnedListObject* aSheet) const override;

protected:
  // Evaluates and collects the range as it stands.
  void EvaluateRange(TRPNCallList& aCallList, TVariant& aResult);
  void AddRangeMembers(TRPNFunctionCalculateMembers& aList);

private:
  TExportRange theSavedRange;
};

class TRPNFormulaTokenExternalCellRange : public TRPNFormulaTokenCellRange {
public:
  RK_OWNED_CLASS(TRPNFormulaTokenExternalCellRange)
};

class TRPNFormulaTokenNamedCellRange : public TRPNFormulaTokenCellRange {
public:
  RK_OWNED_CLASS(TRPNFormulaTokenNamedCellRange)
  const std::u16string& Name() const { return theName; }
  void SetName(std::u16string aName) { theName = std::move(aName); }
  // Copies the named area into the token; false when the name is not defined.
  virtual bool FindNamedRange();

  void Evaluate(TRPNCallList& aCallList, TVariant& aResult) override;
  void AddMembersToList(TRPNFunctionCalculateMembers& aList) override;
  std::u16string TokenText() const override { return theName; }
  void Adjust(const TExportWorkSheet*, int32_t, int32_t, int32_t, int32_t, bool) override {}
  bool RefersTo(const TOwnedListObject*) const override { return false; }

private:
  std::u16string theName;
};

class TRPNFormulaTokenNamedCellXRange : public TRPNFormulaTokenNamedCellRange {
public:
  RK_OWNED_CLASS(TRPNFormulaTokenNamedCellXRange)
  TExportWorkSheet* QualifyingSheet() const { return theWorkSheet; }
  void SetWorkSheet(TExportWorkSheet* aWorkSheet) { theWorkSheet = aWorkSheet; }
  bool FindNamedRange() override;
  std::u16string TokenText() const override;
  bool RefersTo(const TOwnedListObject* aSheet) const override;

private:
  TExportWorkSheet* theWorkSheet = nullptr;
};

class TRPNFormulaTokenOperator : public TRPNFormulaToken {
public:
  RK_OWNED_CLASS(TRPNFormulaTokenOperator)
  TRPNOperator Operator() const { return theOperator; }
  void SetOperator(TRPNOperator aOperator) { theOperator = aOperator; }
  void Calculate(TRPNStack& aStack, TRPNCallList& aCallList) override;
  void AddToStringStack(std::vector<std::u16string>& aStack) const override;
  std::u16string TokenText() const override { return RPNOperatorText(theOperator); }
  TOwnedListObjectClass GuessCellType() const override;

private:
  TRPNOperator theOperator = TRPNOperator::roAdd;
};

class TRPNFormulaTokenFunction : public TRPNFormulaToken {
public:
  RK_OWNED_CLASS(TRPNFormulaTokenFunction)
  TRPNFunction Function() const { return theFunction; }
  void SetFunction(TRPNFunction aFunction) { theFunction = aFunction; }
  void Calculate(TRPNStack& aStack, TRPNCallList& aCallList) override;
  void AddToStringStack(std::vector<std::u16string>& aStack) const override;
  std::u16string TokenText() const override { return RPNFunctionName(theFunction); }
  TOwnedListObjectClass GuessCellType() const override;

private:
  TRPNFunction theFunction = TRPNFunction::rfSin;
};

class TRPNFormulaTokenVarFunction : public TRPNFormulaToken {
public:
  RK_OWNED_CLASS(TRPNFormulaTokenVarFunction)
  TRPNVarFunction VarFunction() const { return theVarFunction; }
  void SetVarFunction(TRPNVarFunction aVarFunction) { theVarFunction = aVarFunction; }
  int32_t ParameterCount() const { return theParameterCount; }
  void SetParameterCount(int32_t aCount) { theParameterCount = aCount; }
  void Calculate(TRPNStack& aStack, TRPNCallList& aCallList) override;
  void AddToStringStack(std::vector<std::u16string>& aStack) const override;
  std::u16string TokenText() const override { return RPNVarFunctionName(theVarFunction); }
  TOwnedListObjectClass GuessCellType() const override;

private:
  TRPNVarFunction theVarFunction = TRPNVarFunction::rfSum;
  int32_t theParameterCount = 0;
};

// Where a function's arguments begin and after each ",": no effect on value or text.
class TRPNFormulaTokenAttribute : public TRPNFormulaToken {
public:
  RK_OWNED_CLASS(TRPNFormulaTokenAttribute)
  TRPNFormulaTokenAttributeType AType() const { return theAType; }
  void SetAType(TRPNFormulaTokenAttributeType aType) { theAType = aType; }
  void Calculate(TRPNStack& aStack, TRPNCallList& aCallList) override;
  void AddToStringStack(std::vector<std::u16string>&) const override {}

private:
  TRPNFormulaTokenAttributeType theAType = TRPNFormulaTokenAttributeType::ftaUnknown;
};

// A constant: it gives its value and is a member of the functions that collect values.
template <typename TValue>
class TRPNFormulaTokenConstant : public TRPNFormulaToken {
public:
  const TValue& Value() const { return theValue; }
  void SetValue(TValue aValue) { theValue = std::move(aValue); }
  void Evaluate(TRPNCallList&, TVariant& aResult) override { aResult = TVariant(theValue); }
  void AddMembersToList(TRPNFunctionCalculateMembers& aList) override;

private:
  TValue theValue{};
};

class TRPNFormulaTokenBoolean : public TRPNFormulaTokenConstant<bool> {
public:
  RK_OWNED_CLASS(TRPNFormulaTokenBoolean)
  std::u16string TokenText() const override { return Value() ? u"TRUE" : u"FALSE"; }
  TOwnedListObjectClass GuessCellType() const override;
};

class TRPNFormulaTokenNumber : public TRPNFormulaTokenConstant<double> {
public:
  RK_OWNED_CLASS(TRPNFormulaTokenNumber)
  // Locale-free; empty when the value is not finite.
  std::u16string TokenText() const override;
  TOwnedListObjectClass GuessCellType() const override;
};

class TRPNFormulaTokenString : public TRPNFormulaTokenConstant<std::u16string> {
public:
  RK_OWNED_CLASS(TRPNFormulaTokenString)
  // In double quotes, every double quote doubled.
  std::u16string TokenText() const override;
  TOwnedListObjectClass GuessCellType() const override;
};

class TRPNFormulaTokenParenthesis : public TRPNFormulaToken {
public:
  RK_OWNED_CLASS(TRPNFormulaTokenParenthesis)
  void Calculate(TRPNStack& aStack, TRPNCallList& aCallList) override;
  void AddToStringStack(std::vector<std::u16string>&) const override {}
};

class TRPNFormulaTokenLeftParenthesis : public TRPNFormulaTokenParenthesis {
public:
  RK_OWNED_CLASS(TRPNFormulaTokenLeftParenthesis)
  std::u16string TokenText() const override { return u"("; }
};

// Kept in the list so that the text can be rebuilt.
class TRPNFormulaTokenRightParenthesis : public TRPNFormulaTokenParenthesis {
public:
  RK_OWNED_CLASS(TRPNFormulaTokenRightParenthesis)
  std::u16string TokenText() const override { return u")"; }
  void AddToStringStack(std::vector<std::u16string>& aStack) const override;
};

// The calculation stack; a token that belongs to no list (a result) is freed when it leaves.
class TRPNStack {
public:
  TRPNStack() = default;
  ~TRPNStack() { Clear(); }
  TRPNStack(const TRPNStack&) = delete;
  TRPNStack& operator=(const TRPNStack&) = delete;

  int32_t Count() const { return static_cast<int32_t>(theTokens.size()); }
  TRPNFormulaToken* GetI(int32_t aIndex) const { return theTokens.at(static_cast<size_t>(aIndex)); }
  void SetI(int32_t aIndex, TRPNFormulaToken* aToken);
  TRPNFormulaToken* Top() const { return theTokens.empty() ? nullptr : theTokens.back(); }
  void Push(TRPNFormulaToken* aToken) { theTokens.push_back(aToken); }
  // Takes the top token off without freeing it; null on an empty stack.
  TRPNFormulaToken* Pop();
  // Removes at most aCount tokens from the top.
  void RemoveLastTokens(int32_t aCount);
  void Clear() { RemoveLastTokens(Count()); }
  // Whether the innermost open function (past left parentheses) is ROW or COLUMN.
  bool CellIsReference() const;

private:
  std::vector<TRPNFormulaToken*> theTokens;
};

class TRPNFormula : public TOwnedList {
public:
  explicit TRPNFormula(TExportCell* aOwnerCell);
  ~TRPNFormula() override { Clear(); }

  TExportCell* OwnerCell() const;
  TRPNFormulaToken* GetI(int32_t aIndex) const { return static_cast<TRPNFormulaToken*>(TOwnedList::GetI(aIndex)); }
  TRPNFormulaToken* operator[](int32_t aIndex) const { return GetI(aIndex); }
  const TVariant& Result() const { return theResult; }
  bool Calculated() const { return theCalculated; }
  void SetCalculated(bool aValue) { theCalculated = aValue; }

  // Clears the list and parses; false leaves it empty.
  bool AssignFromStringFormula(std::u16string_view aString);
  // The formula text rebuilt from the tokens, without "="; empty when they do not reduce to
  // one text.
  std::u16string AsString() const;
  void Adjust(const TExportWorkSheet* aWorksheet, int32_t aFromCol, int32_t aIncCols, int32_t aFromRow,
              int32_t aIncRows, bool aIncColsOnlyInFromRow);
  // TExportCellCustomNumber when no token decides.
  TOwnedListObjectClass GuessCellType() const;
  bool RefersTo(const TOwnedListObject* aSheet) const;
  TVariant CalculateResult(bool aForceRecalculate, TRPNCallList* aCallList);

  TRPNFormula* AddCell(int32_t aColIndex, int32_t aRowIndex, bool aColAbs = false, bool aRowAbs = false,
                       TExportWorkSheet* aWS = nullptr, bool aIsReference = false);
  TRPNFormula* AddCellRange(int32_t aLeftCol, int32_t aTopRow, int32_t aRightCol, int32_t aBottomRow,
                            bool aCol1Abs = false, bool aRow1Abs = false, bool aCol2Abs = false,
                            bool aRow2Abs = false, TExportWorkSheet* aWS = nullptr);
  TRPNFormula* AddCellRangeSpan(int32_t aColIndex, int32_t aRowIndex, int32_t aColSpan, int32_t aRowSpan);
  TRPNFormula* AddNamedCellRange(std::u16string aName);
  TRPNFormula* AddNamedCellXRange(TExportWorkSheet* aWS, std::u16string aName);
  TRPNFormula* AddOperator(TRPNOperator aOperator);
  TRPNFormula* AddFunction(TRPNFunction aFunction);
  TRPNFormula* AddVarFunction(TRPNVarFunction aVarFunction, int32_t aParameterCount);
  TRPNFormula* AddBoolean(bool aValue);
  TRPNFormula* AddNumber(double aValue);
  TRPNFormula* AddString(std::u16string aValue);

private:
  TVariant theResult;
  bool theCalculated = false;
};
