/*
 * Each value setter ends in the numeric base's SetValue, so a Boolean is kept as a number, and a
 * text not recognised as true stores false.
 */
#include "workbook/model/ExportCellBoolean.h"

#include "platform/rtl/SysUtils.h"

TExportCellBoolean* TExportCellBoolean::SetValue(bool aValue) {
  TExportCellCustomNumber::SetValue(aValue ? 1 : 0);
  return this;
}

TExportCell* TExportCellBoolean::SetSqlText(const std::u16string& aText) {
  SetValue(aText == u"1");
  return this;
}

void TExportCellBoolean::SetFormattedText(const std::u16string& aText) { SetValue(StrToBoolDef(aText, false)); }

void TExportCellBoolean::AssignTo(TPersistent* aDest) const {
  // Only a Boolean target takes the value kind; the base then assigns the rest.
  if (auto* dest = dynamic_cast<TExportCellBoolean*>(aDest); dest && dest != this) dest->theValueType = theValueType;
  TExportCellCustomNumber::AssignTo(aDest);
}
