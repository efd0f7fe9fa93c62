/*
 * Turns a data validation into one footprint text and copies its settings to another validation.
 * Both methods walk the same thirteen fields, so a field added to the class has to go into both,
 * or it is lost on copying or goes unnoticed in the footprint.
 */
#include "workbook/model/ExportDataValidation.h"

#include "platform/rtl/Format.h"

// Texts go in with their lengths: "1;2" and "" would else read as "1" and "2;".
std::u16string TExportDataValidation::FootPrint() const {
  // A validation with default values gives "0;0;0;1;0;0;0;0:;0:;0:;0:;0:;0:", where the 1 is
  // ShowListDropDown. Enums go in as ordinals, so their order is part of the text.
  return Format(u"%d;%d;%d;%d;%d;%d;%d;%s;%s;%s;%s;%s;%s", static_cast<int32_t>(DataType),
                static_cast<int32_t>(ErrorStyle), static_cast<int32_t>(AllowEmptyCells),
                static_cast<int32_t>(ShowListDropDown), static_cast<int32_t>(ShowPromptBox),
                static_cast<int32_t>(ShowErrorBox), static_cast<int32_t>(Condition), FootPrintText(PromptBoxTitle),
                FootPrintText(PromptBoxText), FootPrintText(ErrorBoxTitle), FootPrintText(ErrorBoxText),
                FootPrintText(theLimit1), FootPrintText(theLimit2));
}

void TExportDataValidation::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TExportDataValidation*>(aDest);
  if (dest == nullptr) {
    TPersistent::AssignTo(aDest);
    return;
  }
  if (dest == this) return;
  dest->DataType = DataType;
  dest->ErrorStyle = ErrorStyle;
  dest->AllowEmptyCells = AllowEmptyCells;
  dest->ShowListDropDown = ShowListDropDown;
  dest->ShowPromptBox = ShowPromptBox;
  dest->ShowErrorBox = ShowErrorBox;
  dest->Condition = Condition;
  dest->PromptBoxTitle = PromptBoxTitle;
  dest->PromptBoxText = PromptBoxText;
  dest->ErrorBoxTitle = ErrorBoxTitle;
  dest->ErrorBoxText = ErrorBoxText;
  // The limits are copied as texts, so a formula arrives unchanged instead of being read as a
  // number.
  dest->theLimit1 = theLimit1;
  dest->theLimit2 = theLimit2;
}

void TExportDataValidationItem::AssignProperties(const TExportRangesListItem& aFrom) {
  // An item of another kind leaves the validation here unchanged.
  if (const auto* from = dynamic_cast<const TExportDataValidationItem*>(&aFrom))
    theDataValidation.Assign(&from->theDataValidation);
}
