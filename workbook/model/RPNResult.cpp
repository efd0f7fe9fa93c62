/*
 * Turns variants into formula results and lets function arguments be evaluated under cycle
 * control. TRPNResult sorts a variant into Boolean, number or string through ValueType, and its
 * readers and the token factory branch on that answer. EvaluateCellValue goes the other way and
 * makes a variant from a cell, calculating the cell's formula first. The member classes send both
 * cells and tokens through one Evaluate call, and the same TRPNCallList travels down through it,
 * so nested calculations share one path and one set of finished cells.
 */
#include "workbook/model/RPNResult.h"

#include <cmath>

#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportCellBoolean.h"
#include "workbook/model/RPNFormula.h"
#include "workbook/model/WbExport.h"
#include "workbook/xml/WbXmlUtils.h"

TRPNResultType TRPNResult::ValueType(const TVariant& aVariant) {
  if (aVariant.VarType() == TVarType::varBoolean) return TRPNResultType::rtBoolean;
  // Currency and date variants count as numbers, so a date takes part in arithmetic by its serial
  // value and becomes a number token in CreateRPNFormulaToken.
  if (aVariant.IsInteger() || aVariant.IsFloat() || aVariant.VarType() == TVarType::varCurrency ||
      aVariant.VarType() == TVarType::varDate)
    return TRPNResultType::rtFloat;
  if (aVariant.IsString()) return TRPNResultType::rtString;
  throw Exception(u"TRPNResult.ValueType: internal error - wrong variant type.");
}

bool TRPNResult::GetB(const TVariant& aVariant) {
  switch (ValueType(aVariant)) {
    case TRPNResultType::rtBoolean: return aVariant.AsBoolean();
    case TRPNResultType::rtFloat: return aVariant.AsDouble() != 0;
    case TRPNResultType::rtString: break;
  }
  // Text is true unless it is empty or "false" in any letter case. The text "0" therefore reads as
  // true, although the number 0 reads as false.
  return !aVariant.AsString().empty() && !SameText(aVariant.AsString(), u"false");
}

double TRPNResult::GetN(const TVariant& aVariant) {
  switch (ValueType(aVariant)) {
    case TRPNResultType::rtBoolean: return aVariant.AsBoolean() ? 1 : 0;
    case TRPNResultType::rtFloat: return aVariant.AsDouble();
    case TRPNResultType::rtString: break;
  }
  double value = 0;
  // Text that does not parse as a number counts as 0 and raises nothing: "abc" gives 0.
  return TryXMLTextToFloat(aVariant.AsString(), value) ? value : 0;
}

std::u16string TRPNResult::GetS(const TVariant& aVariant) {
  switch (ValueType(aVariant)) {
    case TRPNResultType::rtBoolean: return aVariant.AsBoolean() ? u"TRUE" : u"FALSE";
    case TRPNResultType::rtFloat: {
      const double value = aVariant.AsDouble();
      // Infinity and NaN have no number text here and read as an empty string.
      return std::isfinite(value) ? FloatToXMLText(value) : std::u16string();
    }
    case TRPNResultType::rtString: break;
  }
  return aVariant.AsString();
}

TRPNFormulaToken* TRPNResult::CreateRPNFormulaToken(const TVariant& aVariant) {
  switch (ValueType(aVariant)) {
    case TRPNResultType::rtBoolean: {
      auto* token = TOwnedListObject::Create<TRPNFormulaTokenBoolean>();
      token->SetValue(aVariant.AsBoolean());
      return token;
    }
    case TRPNResultType::rtFloat: {
      auto* token = TOwnedListObject::Create<TRPNFormulaTokenNumber>();
      token->SetValue(aVariant.AsDouble());
      return token;
    }
    case TRPNResultType::rtString: break;
  }
  auto* token = TOwnedListObject::Create<TRPNFormulaTokenString>();
  token->SetValue(aVariant.AsString());
  return token;
}

bool TRPNResult::SameNumber(double a, double b) { return SameValue(a, b); }

// ---------------------------------------------------------------------------------------
// TRPNCallList

bool TRPNCallList::TryAdd(const TExportCell* aCell) {
  // This test comes before the depth test, so meeting a cell again on a full path still answers
  // false for a cycle instead of raising.
  if (thePath.count(aCell) != 0) return false;
  // The size is taken before the insertion: with 1000 cells on the path the next one raises, and
  // the path stays as it was.
  if (static_cast<int32_t>(thePath.size()) >= kRPNMaxNesting) {
    const TExportWorkSheet* sheet = aCell->WorkSheet();
    TExportRange at(aCell->ColIndex(), aCell->RowIndex(), 1, 1);
    throw EWbExportException(u"TRPNFormula.CalculateResult: formulas are nested too deeply at " +
                             at.RangeText(sheet) + u".");
  }
  thePath.insert(aCell);
  return true;
}

void TRPNCallList::Finish(const TExportCell* aCell) {
  // Leaving the path is what lets a cell be read twice without looking like a cycle. In A1 = B1 +
  // B1, the second reading finds B1 finished, not on the path.
  thePath.erase(aCell);
  theFinished.insert(aCell);
}

// ---------------------------------------------------------------------------------------
// Members

void TRPNFunctionCalculateMember::Evaluate(TRPNCallList&, TVariant& aResult) { aResult = TVariant(u""); }

void TRPNFunctionCalculateMemberCell::Evaluate(TRPNCallList& aCallList, TVariant& aResult) {
  EvaluateCellValue(*theCell, aCallList, aResult);
}

void TRPNFunctionCalculateMemberFunctionToken::Evaluate(TRPNCallList& aCallList, TVariant& aResult) {
  theToken->Evaluate(aCallList, aResult);
}

// The list owns the new member, while the member only points to the cell, which must outlive it.
// AddToken works the same way with its token.
void TRPNFunctionCalculateMembers::AddCell(TExportCell* aCell) {
  TOwnedListObject::CreateAdd<TRPNFunctionCalculateMemberCell>(this)->SetCell(aCell);
}

void TRPNFunctionCalculateMembers::AddToken(TRPNFormulaToken* aToken) {
  TOwnedListObject::CreateAdd<TRPNFunctionCalculateMemberFunctionToken>(this)->SetToken(aToken);
}

void EvaluateCellValue(TExportCell& aCell, TRPNCallList& aCallList, TVariant& aResult) {
  // Must come before the value is read below. Handing on the caller's list keeps the cells already
  // being calculated known to the nested formula.
  if (aCell.FormulaAssigned()) aCell.CalculateFormula(false, &aCallList);
  if (const auto* boolean = dynamic_cast<const TExportCellBoolean*>(&aCell)) {
    aResult = TVariant(boolean->Value());
  } else if (const auto* number = dynamic_cast<const TExportCellCustomNumber*>(&aCell)) {
    aResult = TVariant(number->Value());
  } else {
    aResult = TVariant(aCell.FormattedText());
  }
}
