/*
 * Writes one data-validation item as a dataValidation element with its attributes and up to two
 * formulas. Settings whose absence already says enough are left out, such as empty texts and
 * switched-off flags. It keeps no state between calls, and the operator names come from the
 * conditional-format code.
 */
#include "workbook/xlsx/ExporterXLSX_DataValidation.h"

#include "workbook/model/ExportDataValidation.h"
#include "workbook/model/FormulaParser.h"
#include "workbook/xlsx/ExporterXLSX_CondFormStyles.h"

namespace {

// Empty for any value, which the element states by having no type.
const char16_t* DataTypeText(TExportDataValidationDataType aType) {
  switch (aType) {
    case TExportDataValidationDataType::edtAnyValue: return u"";
    case TExportDataValidationDataType::edtInteger: return u"whole";
    case TExportDataValidationDataType::edtDecimal: return u"decimal";
    case TExportDataValidationDataType::edtList: return u"list";
    case TExportDataValidationDataType::edtDate: return u"date";
    case TExportDataValidationDataType::edtTime: return u"time";
    case TExportDataValidationDataType::edtTextLength: return u"textLength";
    case TExportDataValidationDataType::edtFormula: return u"custom";
  }
  // A value outside the cases above is treated like any value, so no type is written.
  return u"";
}

void SetIfNotEmpty(PXMLNode aElement, const char16_t* aName, const std::u16string& aValue) {
  if (!aValue.empty()) aElement->SetAttribute(aName, aValue);
}

}  // namespace

void ExportDataValidationXLSX(const TExportDataValidationItem& aItem, PXMLNode aDataValidations) {
  // Leaving before AddChild keeps an element without cells out of the parent.
  if (aItem.Ranges().Count() == 0) return;
  const TExportDataValidation& validation = aItem.DataValidation();
  PXMLNode element = aDataValidations->AddChild(u"dataValidation");
  SetIfNotEmpty(element, u"type", DataTypeText(validation.DataType));
  element->SetAttribute(u"operator", ConditionToXLSXText(validation.Condition));
  if (validation.AllowEmptyCells) element->SetAttribute(u"allowBlank", u"1");
  // Only warning and information are written; without the attribute the format assumes the stop
  // style.
  if (validation.ErrorStyle == TExportDataValidationErrorStyle::eesWarning)
    element->SetAttribute(u"errorStyle", u"warning");
  if (validation.ErrorStyle == TExportDataValidationErrorStyle::eesInfo)
    element->SetAttribute(u"errorStyle", u"information");
  // The attribute hides the list in the cell.
  if (!validation.ShowListDropDown) element->SetAttribute(u"showDropDown", u"1");
  if (validation.ShowPromptBox) element->SetAttribute(u"showInputMessage", u"1");
  if (validation.ShowErrorBox) element->SetAttribute(u"showErrorMessage", u"1");
  SetIfNotEmpty(element, u"errorTitle", validation.ErrorBoxTitle);
  SetIfNotEmpty(element, u"error", validation.ErrorBoxText);
  SetIfNotEmpty(element, u"promptTitle", validation.PromptBoxTitle);
  SetIfNotEmpty(element, u"prompt", validation.PromptBoxText);
  element->SetAttribute(u"sqref", aItem.Ranges().RangesText());
  // An empty limit, as a validation for any value may have, gives no formula element at all.
  if (!validation.Limit1AsFormula().empty())
    element->AddChild(u"formula1")->AddText(FormulaTextToXML(validation.Limit1AsFormula()));
  // A second limit may be set although the condition doesn't use it. With limits 1 and 10 and a
  // greater-than condition, only formula1 with 1 is written.
  if (!validation.Limit2AsFormula().empty() && ConditionHasTwoLimits(validation.Condition))
    element->AddChild(u"formula2")->AddText(FormulaTextToXML(validation.Limit2AsFormula()));
}
