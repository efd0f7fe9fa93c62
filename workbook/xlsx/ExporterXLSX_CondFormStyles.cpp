/*
 * Writes the conditional-format rules of one item as a conditionalFormatting element and collects
 * the formats they use. A rule carries only the index of its format, so the sheets of one export
 * must share one TExporterXLSX_CondFormStyles object for indexes and priorities to stay
 * unambiguous.
 */
#include "workbook/xlsx/ExporterXLSX_CondFormStyles.h"

#include "platform/rtl/Format.h"
#include "workbook/model/ExportConditionalFormatting.h"
#include "workbook/model/FormulaParser.h"

int32_t TExporterXLSX_CondFormStyles::CreateAddUnique(TColor aFontColor, const TExportFontStyle& aFontStyle,
                                                      TColor aBGColor) {
  bool isNew = false;
  // The three values joined into one text are the key. A first format gets 0, a different one gets
  // 1, and the first one again returns 0 without a new entry. Index and vector must grow together,
  // since the returned position is used for both.
  const int32_t index = theIndex.Add(Format(u"%d;%s;%d", aFontColor, aFontStyle.FootPrint(), aBGColor), isNew);
  if (isNew) theStyles.push_back({aFontColor, aFontStyle, aBGColor});
  return index;
}

std::u16string ConditionToXLSXText(TExportCondition aCondition) {
  switch (aCondition) {
    case TExportCondition::ecEqual: return u"equal";
    case TExportCondition::ecNotEqual: return u"notEqual";
    case TExportCondition::ecGreaterThan: return u"greaterThan";
    case TExportCondition::ecLessThan: return u"lessThan";
    case TExportCondition::ecGreaterEqual: return u"greaterThanOrEqual";
    case TExportCondition::ecLessEqual: return u"lessThanOrEqual";
    case TExportCondition::ecBetween: return u"between";
    case TExportCondition::ecNotBetween: return u"notBetween";
  }
  return u"equal";
}

bool ConditionHasTwoLimits(TExportCondition aCondition) {
  return aCondition == TExportCondition::ecBetween || aCondition == TExportCondition::ecNotBetween;
}

void ExportConditionalFormattingXLSX(const TExportConditionalFormattingItem& aItem, PXMLNode aParent,
                                     PXMLNode aBefore, TExporterXLSX_CondFormStyles& aStyles) {
  const TExportConditionalFormatting& formatting = aItem.ConditionalFormatting();
  // Tested before anything is inserted, so a skipped item leaves no empty element and uses up no
  // priority.
  if (formatting.RuleCount() == 0 || aItem.Ranges().Count() == 0) return;
  PXMLNode element = aParent->InsertChild(u"conditionalFormatting", aBefore);
  element->SetAttribute(u"sqref", aItem.Ranges().RangesText());
  // Walking backwards gives the last rule the smallest priority number, which is the strongest.
  // With three rules at the start of an export, rule 2 gets 1, rule 1 gets 2 and rule 0 gets 3;
  // stopIfTrue then ends the evaluation at the first rule that holds.
  for (int32_t i = formatting.RuleCount() - 1; i >= 0; --i) {
    const TExportConditionalFormattingRule& rule = *formatting.GetRule(i);
    PXMLNode cfRule = element->AddChild(u"cfRule")
                          ->SetAttribute(u"type", u"cellIs")
                          ->SetAttribute(u"dxfId", IntToStr(aStyles.CreateAddUnique(rule.FontColor(), rule.FontStyle(),
                                                                                   rule.BGColor())))
                          ->SetAttribute(u"priority", IntToStr(aStyles.NextPriorityId()))
                          ->SetAttribute(u"stopIfTrue", u"1")
                          ->SetAttribute(u"operator", ConditionToXLSXText(rule.Condition()));
    cfRule->AddChild(u"formula")->AddText(FormulaTextToXML(rule.Limit1AsFormula()));
    // The order of the formula elements tells the limits apart, so the second must follow the
    // first.
    if (ConditionHasTwoLimits(rule.Condition()))
      cfRule->AddChild(u"formula")->AddText(FormulaTextToXML(rule.Limit2AsFormula()));
  }
}
