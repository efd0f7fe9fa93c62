#pragma once
// What formula calculation works with: result values and their readings, the list of the
// cells a calculation has started, and the members a variable-argument function works on.

#include <cstdint>
#include <string>
#include <unordered_set>

#include "platform/rtl/Variants.h"
#include "workbook/lists/OwnedList.h"

class TExportCell;
class TRPNFormulaToken;

enum class TRPNResultType : uint8_t { rtBoolean, rtFloat, rtString };

// Formulas nested deeper than this (a cell whose value needs a chain of this many formula
// cells not yet calculated) make the calculation fail instead of exhausting the stack.
constexpr int32_t kRPNMaxNesting = 1000;

class TRPNResult {
public:
  // Raises Exception for a variant that is no Boolean, number or string.
  static TRPNResultType ValueType(const TVariant& aVariant);
  static bool GetB(const TVariant& aVariant);
  static double GetN(const TVariant& aVariant);
  static std::u16string GetS(const TVariant& aVariant);
  static TVariant SetB(bool aValue) { return TVariant(aValue); }
  static TVariant SetN(double aValue) { return TVariant(aValue); }
  static TVariant SetS(std::u16string aValue) { return TVariant(std::move(aValue)); }
  // A free Boolean, number or string token holding the value.
  static TRPNFormulaToken* CreateRPNFormulaToken(const TVariant& aVariant);
  // |a - b| <= max(1e-12, min(|a|, |b|) * 1e-12).
  static bool SameNumber(double a, double b);
};

// The cells of one calculation: those on the current path, whose meeting again is a cycle,
// and those finished, whose result is reused.
class TRPNCallList {
public:
  // With aReuseCalculated every formula already calculated counts as finished (a pass over
  // the whole workbook, which cleared the marks before it began).
  explicit TRPNCallList(bool aReuseCalculated = false) : theReuseCalculated(aReuseCalculated) {}
  // Enters the cell on the path; false when it is on it already. Raises EWbExportException
  // naming the cell when the path would grow beyond kRPNMaxNesting.
  bool TryAdd(const TExportCell* aCell);
  // Takes the cell off the path and records it as finished.
  void Finish(const TExportCell* aCell);
  bool IsFinished(const TExportCell* aCell) const { return theFinished.count(aCell) != 0; }
  bool ReuseCalculated() const { return theReuseCalculated; }

private:
  std::unordered_set<const TExportCell*> thePath;
  std::unordered_set<const TExportCell*> theFinished;
  bool theReuseCalculated;
};

class TRPNFunctionCalculateMember : public TOwnedListObject {
public:
  RK_OWNED_CLASS(TRPNFunctionCalculateMember)
  virtual void Evaluate(TRPNCallList& aCallList, TVariant& aResult);
};

class TRPNFunctionCalculateMemberCell : public TRPNFunctionCalculateMember {
public:
  RK_OWNED_CLASS(TRPNFunctionCalculateMemberCell)
  TExportCell* Cell() const { return theCell; }
  void SetCell(TExportCell* aCell) { theCell = aCell; }
  void Evaluate(TRPNCallList& aCallList, TVariant& aResult) override;

private:
  TExportCell* theCell = nullptr;
};

class TRPNFunctionCalculateMemberFunctionToken : public TRPNFunctionCalculateMember {
public:
  RK_OWNED_CLASS(TRPNFunctionCalculateMemberFunctionToken)
  TRPNFormulaToken* Token() const { return theToken; }
  void SetToken(TRPNFormulaToken* aToken) { theToken = aToken; }
  void Evaluate(TRPNCallList& aCallList, TVariant& aResult) override;

private:
  TRPNFormulaToken* theToken = nullptr;
};

class TRPNFunctionCalculateMembers : public TOwnedList {
public:
  ~TRPNFunctionCalculateMembers() override { Clear(); }
  TRPNFunctionCalculateMember* GetI(int32_t aIndex) const {
    return static_cast<TRPNFunctionCalculateMember*>(TOwnedList::GetI(aIndex));
  }
  void AddCell(TExportCell* aCell);
  void AddToken(TRPNFormulaToken* aToken);
};

// The value of a cell as formulas read it: a formula cell is calculated first; a Boolean
// cell gives its Boolean, a numeric cell its number, any other its displayed text.
void EvaluateCellValue(TExportCell& aCell, TRPNCallList& aCallList, TVariant& aResult);
