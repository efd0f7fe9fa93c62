#pragma once
// Data validations: what may be typed into cells (a whole number, a decimal, a list entry, a
// date, a time, a text length or a formula condition) and the prompt and error boxes. The
// worksheet's list binds a validation to the ranges it covers.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/rtl/Persistent.h"
#include "workbook/model/ExportConditionalFormatting.h"
#include "workbook/model/ExportRangesList.h"

enum class TExportDataValidationDataType : uint8_t {
  edtAnyValue,
  edtInteger,
  edtDecimal,
  edtList,
  edtDate,
  edtTime,
  edtTextLength,
  edtFormula,
};

enum class TExportDataValidationErrorStyle : uint8_t { eesStop, eesWarning, eesInfo };

class TExportDataValidation : public TPersistent {
public:
  TExportDataValidationDataType DataType = TExportDataValidationDataType::edtAnyValue;
  TExportDataValidationErrorStyle ErrorStyle = TExportDataValidationErrorStyle::eesStop;
  bool AllowEmptyCells = false;
  bool ShowListDropDown = true;
  bool ShowPromptBox = false;
  bool ShowErrorBox = false;
  TExportCondition Condition = TExportCondition::ecEqual;
  std::u16string PromptBoxTitle;
  std::u16string PromptBoxText;
  std::u16string ErrorBoxTitle;
  std::u16string ErrorBoxText;

  // A formula text or a number as a locale-free decimal.
  const std::u16string& Limit1AsFormula() const { return theLimit1; }
  const std::u16string& Limit2AsFormula() const { return theLimit2; }
  void SetLimit1AsFormula(std::u16string aLimit) { theLimit1 = std::move(aLimit); }
  void SetLimit2AsFormula(std::u16string aLimit) { theLimit2 = std::move(aLimit); }
  double Limit1AsNumber() const { return ExportLimitAsNumber(theLimit1); }
  double Limit2AsNumber() const { return ExportLimitAsNumber(theLimit2); }
  void SetLimit1AsNumber(double aLimit) { theLimit1 = ExportNumberAsLimit(aLimit); }
  void SetLimit2AsNumber(double aLimit) { theLimit2 = ExportNumberAsLimit(aLimit); }

  // The seven ordinal and Boolean settings, then the six texts, in field order.
  std::u16string FootPrint() const;

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  std::u16string theLimit1;
  std::u16string theLimit2;
};

class TExportDataValidationItem : public TExportRangesListItem {
public:
  RK_OWNED_CLASS(TExportDataValidationItem)
  TExportDataValidation& DataValidation() { return theDataValidation; }
  const TExportDataValidation& DataValidation() const { return theDataValidation; }
  std::u16string GetFootPrint() const override { return theDataValidation.FootPrint(); }
  void AssignProperties(const TExportRangesListItem& aFrom) override;

private:
  TExportDataValidation theDataValidation;
};

class TExportDataValidationList : public TExportRangesListOf<TExportDataValidationItem> {
public:
  using TExportRangesListOf::TExportRangesListOf;
};
