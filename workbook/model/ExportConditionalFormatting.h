#pragma once
// Conditional formats: an ordered list of rules, each changing the font colour, font style
// and background of the cells whose value meets a comparison. The worksheet's list binds a
// set of rules to the ranges it covers.

#include <cstdint>
#include <string>

#include "platform/rtl/Persistent.h"
#include "platform/vcl/Graphics.h"
#include "workbook/lists/OwnedList.h"
#include "workbook/model/ExportCellStyle.h"
#include "workbook/model/ExportRangesList.h"

enum class TExportCondition : uint8_t {
  ecEqual,
  ecNotEqual,
  ecGreaterThan,
  ecLessThan,
  ecGreaterEqual,
  ecLessEqual,
  ecBetween,
  ecNotBetween,
};

// A limit's text read as a locale-free decimal, 0 when it is none; and a number as such text.
double ExportLimitAsNumber(const std::u16string& aLimit);
std::u16string ExportNumberAsLimit(double aValue);
// A text in a footprint: its length, ":" and the text, so that no two lists of texts meet.
std::u16string FootPrintText(const std::u16string& aText);

class TExportConditionalFormattingRule : public TOwnedListObject {
public:
  RK_OWNED_CLASS(TExportConditionalFormattingRule)

  TExportCondition Condition() const { return theCondition; }
  // A formula text or a number as a locale-free decimal.
  const std::u16string& Limit1AsFormula() const { return theLimit1; }
  const std::u16string& Limit2AsFormula() const { return theLimit2; }
  double Limit1AsNumber() const { return ExportLimitAsNumber(theLimit1); }
  double Limit2AsNumber() const { return ExportLimitAsNumber(theLimit2); }
  TColor FontColor() const { return theFontColor; }
  const TExportFontStyle& FontStyle() const { return theFontStyle; }
  TColor BGColor() const { return theBGColor; }

  TExportConditionalFormattingRule* SetCondition(TExportCondition aCondition);
  TExportConditionalFormattingRule* SetLimit1AsFormula(std::u16string aLimit);
  TExportConditionalFormattingRule* SetLimit2AsFormula(std::u16string aLimit);
  TExportConditionalFormattingRule* SetLimit1AsNumber(double aLimit);
  TExportConditionalFormattingRule* SetLimit2AsNumber(double aLimit);
  TExportConditionalFormattingRule* SetFontColor(TColor aColor);
  TExportConditionalFormattingRule* SetFontStyle(TFontStyles aStyle);
  TExportConditionalFormattingRule* SetBGColor(TColor aColor);

  // Condition, limits, font colour, font style and background, each followed by ";".
  std::u16string FootPrint() const;

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  TExportCondition theCondition = TExportCondition::ecEqual;
  std::u16string theLimit1;
  std::u16string theLimit2;
  TColor theFontColor = clNone;
  TExportFontStyle theFontStyle;
  TColor theBGColor = clNone;
};

class TExportConditionalFormatting : public TPersistent {
public:
  int32_t RuleCount() const { return theRules.Count(); }
  TExportConditionalFormattingRule* GetRule(int32_t aIndex) const;

  // Appended, or inserted at aIndex clamped to 0..RuleCount.
  TExportConditionalFormattingRule* AddRule(TExportCondition aCondition, const std::u16string& aLimit1AsFormula,
                                            const std::u16string& aLimit2AsFormula);
  TExportConditionalFormattingRule* AddRule(TExportCondition aCondition, double aLimit1AsNumber,
                                            double aLimit2AsNumber);
  TExportConditionalFormattingRule* AddRule(int32_t aIndex, TExportCondition aCondition,
                                            const std::u16string& aLimit1AsFormula,
                                            const std::u16string& aLimit2AsFormula);
  TExportConditionalFormattingRule* AddRule(int32_t aIndex, TExportCondition aCondition, double aLimit1AsNumber,
                                            double aLimit2AsNumber);
  void DeleteRule(int32_t aIndex) { theRules.Delete(aIndex); }
  void ExchangeRules(int32_t aIndex1, int32_t aIndex2) { theRules.Exchange(aIndex1, aIndex2); }
  void MoveRule(int32_t aCurIndex, int32_t aNewIndex) { theRules.Move(aCurIndex, aNewIndex); }

  // For each rule in order: its position, ":", its footprint, ";".
  std::u16string FootPrint() const;

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  TOwnedList theRules;
};

class TExportConditionalFormattingItem : public TExportRangesListItem {
public:
  RK_OWNED_CLASS(TExportConditionalFormattingItem)
  TExportConditionalFormatting& ConditionalFormatting() { return theConditionalFormatting; }
  const TExportConditionalFormatting& ConditionalFormatting() const { return theConditionalFormatting; }
  std::u16string GetFootPrint() const override { return theConditionalFormatting.FootPrint(); }
  void AssignProperties(const TExportRangesListItem& aFrom) override;

private:
  TExportConditionalFormatting theConditionalFormatting;
};

class TExportConditionalFormattingList : public TExportRangesListOf<TExportConditionalFormattingItem> {
public:
  using TExportRangesListOf::TExportRangesListOf;
};
