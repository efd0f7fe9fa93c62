/*
 * Checks the rule list of a conditional formatting, the limits it has in common with data
 * validations, their foot prints, and the conversion of limit texts into formulas for the sheet
 * part. Limits are kept as text; the number accessors convert from and to that text. Foot prints
 * must be equal for equal content and differ as soon as one property does.
 */
#include <gtest/gtest.h>

#include <string>

#include "workbook/model/ExportConditionalFormatting.h"
#include "workbook/model/ExportDataValidation.h"
#include "workbook/model/FormulaParser.h"

namespace {

using C = TExportCondition;

// Joins the first limits in rule order, with a space after each, so one string shows both content
// and order.
std::u16string Limits(const TExportConditionalFormatting& aFormatting) {
  std::u16string text;
  for (int32_t i = 0; i < aFormatting.RuleCount(); ++i) text += aFormatting.GetRule(i)->Limit1AsFormula() + u" ";
  return text;
}

TEST(ExportConditionalFormatting, RulesAreInsertedAtClampedPositions) {
  TExportConditionalFormatting formatting;
  formatting.AddRule(C::ecEqual, u"b", u"");
  // Position -5 is taken as the front and 99 as the end. Position 2 of "a b d" puts the new rule
  // before d.
  formatting.AddRule(-5, C::ecEqual, u"a", u"");
  formatting.AddRule(99, C::ecEqual, u"d", u"");
  formatting.AddRule(2, C::ecBetween, 1.5, 2);
  EXPECT_EQ(Limits(formatting), u"a b 1.5 d ");
  EXPECT_EQ(formatting.GetRule(2)->Limit2AsFormula(), u"2");
  // Moving the first rule to position 3 gives "b 1.5 d a", the exchange "1.5 b d a", and the
  // deletion removes d.
  formatting.MoveRule(0, 3);
  formatting.ExchangeRules(0, 1);
  formatting.DeleteRule(2);
  EXPECT_EQ(Limits(formatting), u"1.5 b a ");

  // A deep copy: changing the copy leaves the source alone.
  TExportConditionalFormatting copy;
  copy.Assign(&formatting);
  copy.GetRule(0)->SetLimit1AsFormula(u"x");
  EXPECT_EQ(Limits(copy), u"x b a ");
  EXPECT_EQ(Limits(formatting), u"1.5 b a ");
}

TEST(ExportConditionalFormatting, LimitsReadAsLocaleFreeNumbersOrZero) {
  TExportConditionalFormatting formatting;
  TExportConditionalFormattingRule* r = formatting.AddRule(C::ecEqual, u"", u"");
  const struct {
    std::u16string Text;
    // Zero also stands for a text that is not a number as a whole, so a caller cannot tell a limit
    // of 0 from a reference such as A1 by the number alone.
    double Number;
  } cases[] = {{u"2.5", 2.5}, {u"-1E3", -1000}, {u"2,5", 0}, {u"A1", 0}, {u"", 0}, {u" 1", 0}};
  for (const auto& c : cases) {
    r->SetLimit1AsFormula(c.Text)->SetLimit2AsFormula(c.Text);
    EXPECT_EQ(r->Limit1AsNumber(), c.Number) << StringToUtf8(c.Text);
    EXPECT_EQ(r->Limit2AsNumber(), c.Number) << StringToUtf8(c.Text);
  }
  // A number is written with no more digits than it needs, so 0.1 stays "0.1".
  r->SetLimit1AsNumber(0.1)->SetLimit2AsNumber(-12345678.25);
  EXPECT_EQ(r->Limit1AsFormula(), u"0.1");
  EXPECT_EQ(r->Limit2AsFormula(), u"-12345678.25");
  TExportDataValidation validation;
  validation.SetLimit1AsFormula(u"$B$1:$B$5");
  EXPECT_EQ(validation.Limit1AsNumber(), 0);
  validation.SetLimit2AsNumber(7);
  EXPECT_EQ(validation.Limit2AsFormula(), u"7");
}

TEST(ExportConditionalFormatting, FootPrintsTellEveryPropertyApart) {
  // Each call starts from a new formatting with one plain rule, so a different foot print can only
  // come from aChange.
  const auto footPrint = [](auto aChange) {
    TExportConditionalFormatting formatting;
    aChange(*formatting.AddRule(C::ecEqual, u"", u""));
    return formatting.FootPrint();
  };
  const std::u16string plain = footPrint([](TExportConditionalFormattingRule&) {});
  EXPECT_EQ(plain, footPrint([](TExportConditionalFormattingRule&) {}));
  EXPECT_NE(plain, footPrint([](TExportConditionalFormattingRule& r) { r.SetCondition(C::ecNotEqual); }));
  EXPECT_NE(plain, footPrint([](TExportConditionalFormattingRule& r) { r.SetLimit2AsFormula(u"1"); }));
  // clNone is no colour: black differs from it.
  EXPECT_NE(plain, footPrint([](TExportConditionalFormattingRule& r) { r.SetFontColor(clBlack); }));
  EXPECT_NE(plain, footPrint([](TExportConditionalFormattingRule& r) { r.SetBGColor(clBlack); }));
  EXPECT_NE(plain, footPrint([](TExportConditionalFormattingRule& r) { r.SetFontStyle({TFontStyle::fsBold}); }));

  TExportDataValidation a;
  TExportDataValidation b;
  EXPECT_EQ(a.FootPrint(), b.FootPrint());
  // The value contains a semicolon and sits in a different property from the "x" in a. Content
  // moved between neighbouring texts must not produce the same foot print.
  b.PromptBoxTitle = u"x;";
  a.PromptBoxText = u"x";
  EXPECT_NE(a.FootPrint(), b.FootPrint());
  a.Assign(&b);
  EXPECT_EQ(a.FootPrint(), b.FootPrint());
  EXPECT_EQ(a.PromptBoxTitle, u"x;");
}

// ";" separates arguments only outside string constants and quoted sheet names.
TEST(ExportConditionalFormatting, LimitsBecomeSheetPartFormulas) {
  // Outer blanks and one leading "=" go, so "==1" keeps its second sign. A doubled quote does not
  // end a string or sheet name: in the last case the semicolon after b stays, while the one
  // between 1 and 2 becomes a comma. In an unclosed string the semicolon stays as well.
  const struct {
    std::u16string Limit, Formula;
  } cases[] = {{u"  =A1;B1 \t", u"A1,B1"},     {u"=", u""},
               {u"", u""},                      {u"\"open;", u"\"open;"},
               {u"'It''s;x'!A1;2", u"'It''s;x'!A1,2"}, {u"==1", u"=1"},
               {u"\"a\"\"; b\";SUM(1;2)", u"\"a\"\"; b\",SUM(1,2)"}};
  for (const auto& c : cases) EXPECT_EQ(FormulaTextToXML(c.Limit), c.Formula) << StringToUtf8(c.Limit);
}

}  // namespace
