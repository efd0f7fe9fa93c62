/*
 * Builds and copies the ordered rules of a conditional format and turns them into footprint texts.
 * A rule keeps both limits as text, so numbers and formulas travel the same way: the numeric
 * setters write a decimal text and the numeric getters parse it back. The AddRule overloads end in
 * one that inserts a rule into theRules and fills it through the chained setters. Footprints nest,
 * from limit text to rule to the whole list, and the list item hands out the last one as its own.
 */
#include "workbook/model/ExportConditionalFormatting.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"

double ExportLimitAsNumber(const std::u16string& aLimit) {
  // A formula such as "A1*2" does not parse and gives 0, the same result as the limit "0", so only
  // the text tells the two apart.
  return TryStrToFloat(aLimit, TFormatSettings()).value_or(0);
}

// Uses the same default settings as the parse above, so 2.5 becomes "2.5" and reads back as 2.5.
std::u16string ExportNumberAsLimit(double aValue) { return FloatToStr(aValue, TFormatSettings()); }

std::u16string FootPrintText(const std::u16string& aText) {
  // The length counts UTF-16 code units, so a character stored as a surrogate pair adds 2; an
  // empty text gives "0:".
  return IntToStr(static_cast<int64_t>(aText.size())) + u":" + aText;
}

// ---------------------------------------------------------------------------------------
// TExportConditionalFormattingRule

TExportConditionalFormattingRule* TExportConditionalFormattingRule::SetCondition(TExportCondition aCondition) {
  theCondition = aCondition;
  return this;
}

TExportConditionalFormattingRule* TExportConditionalFormattingRule::SetLimit1AsFormula(std::u16string aLimit) {
  theLimit1 = std::move(aLimit);
  return this;
}

TExportConditionalFormattingRule* TExportConditionalFormattingRule::SetLimit2AsFormula(std::u16string aLimit) {
  theLimit2 = std::move(aLimit);
  return this;
}

TExportConditionalFormattingRule* TExportConditionalFormattingRule::SetLimit1AsNumber(double aLimit) {
  return SetLimit1AsFormula(ExportNumberAsLimit(aLimit));
}

TExportConditionalFormattingRule* TExportConditionalFormattingRule::SetLimit2AsNumber(double aLimit) {
  return SetLimit2AsFormula(ExportNumberAsLimit(aLimit));
}

TExportConditionalFormattingRule* TExportConditionalFormattingRule::SetFontColor(TColor aColor) {
  theFontColor = aColor;
  return this;
}

TExportConditionalFormattingRule* TExportConditionalFormattingRule::SetFontStyle(TFontStyles aStyle) {
  theFontStyle.SetAsFontStyles(aStyle);
  return this;
}

TExportConditionalFormattingRule* TExportConditionalFormattingRule::SetBGColor(TColor aColor) {
  theBGColor = aColor;
  return this;
}

// Colours go in as numbers: an RRGGBB text would not tell clNone from black.
std::u16string TExportConditionalFormattingRule::FootPrint() const {
  // The condition goes in as its ordinal, so reordering TExportCondition changes footprints. For
  // ecBetween with limits "1" and "10" the text starts "6;1:1;2:10;".
  return Format(u"%d;%s;%s;%d;%s;%d;", static_cast<int32_t>(theCondition), FootPrintText(theLimit1),
                FootPrintText(theLimit2), theFontColor, theFontStyle.FootPrint(), theBGColor);
}

void TExportConditionalFormattingRule::AssignTo(TPersistent* aDest) const {
  TOwnedListObject::AssignTo(aDest);
  auto* dest = dynamic_cast<TExportConditionalFormattingRule*>(aDest);
  // A target of another class gets no more than what the base call above does for it.
  if (dest == nullptr || dest == this) return;
  dest->theCondition = theCondition;
  dest->theLimit1 = theLimit1;
  dest->theLimit2 = theLimit2;
  dest->theFontColor = theFontColor;
  dest->theFontStyle = theFontStyle;
  dest->theBGColor = theBGColor;
}

// ---------------------------------------------------------------------------------------
// TExportConditionalFormatting

TExportConditionalFormattingRule* TExportConditionalFormatting::GetRule(int32_t aIndex) const {
  // The static cast relies on theRules holding nothing but rules: they enter through AddRule or
  // from the list of another formatting.
  return static_cast<TExportConditionalFormattingRule*>(theRules.GetI(aIndex));
}

TExportConditionalFormattingRule* TExportConditionalFormatting::AddRule(TExportCondition aCondition,
                                                                        const std::u16string& aLimit1AsFormula,
                                                                        const std::u16string& aLimit2AsFormula) {
  // RuleCount() is one past the last index, so the insert becomes an append.
  return AddRule(RuleCount(), aCondition, aLimit1AsFormula, aLimit2AsFormula);
}

TExportConditionalFormattingRule* TExportConditionalFormatting::AddRule(TExportCondition aCondition,
                                                                        double aLimit1AsNumber,
                                                                        double aLimit2AsNumber) {
  return AddRule(RuleCount(), aCondition, aLimit1AsNumber, aLimit2AsNumber);
}

TExportConditionalFormattingRule* TExportConditionalFormatting::AddRule(int32_t aIndex, TExportCondition aCondition,
                                                                        const std::u16string& aLimit1AsFormula,
                                                                        const std::u16string& aLimit2AsFormula) {
  // With 3 rules, -5 becomes 0 and 9 becomes 3, the end, so an index out of range still adds a
  // rule.
  const int32_t index = std::clamp(aIndex, 0, RuleCount());
  return TOwnedListObject::CreateInsert<TExportConditionalFormattingRule>(&theRules, index)
      ->SetCondition(aCondition)
      ->SetLimit1AsFormula(aLimit1AsFormula)
      ->SetLimit2AsFormula(aLimit2AsFormula);
}

TExportConditionalFormattingRule* TExportConditionalFormatting::AddRule(int32_t aIndex, TExportCondition aCondition,
                                                                        double aLimit1AsNumber,
                                                                        double aLimit2AsNumber) {
  // Both numbers become texts first, so this and the formula overload share one insertion path.
  return AddRule(aIndex, aCondition, ExportNumberAsLimit(aLimit1AsNumber), ExportNumberAsLimit(aLimit2AsNumber));
}

std::u16string TExportConditionalFormatting::FootPrint() const {
  std::u16string footPrint;
  // The position makes order count: the same two rules exchanged give another footprint. Each
  // rule's text already ends in ";", so an entry ends in ";;", and a list without rules gives an
  // empty text.
  for (int32_t i = 0; i < RuleCount(); ++i) footPrint += IntToStr(i) + u":" + GetRule(i)->FootPrint() + u";";
  return footPrint;
}

void TExportConditionalFormatting::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TExportConditionalFormatting*>(aDest);
  if (dest == nullptr) {
    TPersistent::AssignTo(aDest);
    return;
  }
  if (dest != this) dest->theRules.Assign(theRules);
}

// ---------------------------------------------------------------------------------------
// TExportConditionalFormattingItem

void TExportConditionalFormattingItem::AssignProperties(const TExportRangesListItem& aFrom) {
  // The source must be an item of this same kind; for any other kind the rules here stay as they
  // were.
  if (const auto* from = dynamic_cast<const TExportConditionalFormattingItem*>(&aFrom))
    theConditionalFormatting.Assign(&from->theConditionalFormatting);
}
