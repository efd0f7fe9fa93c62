/*
 * Checks the conditional formats and data validations that a save writes into the sheets, and the
 * differential styles (dxf) in the style sheet that the rules point to. Most tests build a
 * workbook, save it to a temporary package and search the XML of its parts as text. Rule
 * priorities and dxf indexes are counted over the whole workbook, so a second sheet goes on where
 * the first one stopped. The last test drives the class behind that counting directly, without a
 * file.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportConditionalFormatting.h"
#include "workbook/model/ExportDataValidation.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"
#include "workbook/xlsx/ExporterXLSX_CondFormStyles.h"

using xlsxtest::Entry;
using xlsxtest::Occurrences;

namespace {

[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

using C = TExportCondition;

// The parts of aBook saved once.
struct TParts {
  // Indexed from 0 in workbook order, while the part names count from 1: Sheets[0] is sheet1.xml.
  std::vector<std::string> Sheets;
  std::string Styles;
};

// Reads the parts into strings before dir goes out of scope, so callers do not depend on the file.
TParts Save(TWbExport& aBook) {
  rktest::TTempDir dir;
  // The ASSERT macros return without a value and cannot be used in a function that returns one, so
  // a failed save is reported here and the function goes on.
  EXPECT_TRUE(aBook.SaveToFile(dir.File16("book.xlsx"), false));
  TParts parts;
  for (int32_t i = 0; i < aBook.WorkSheets().Count(); ++i)
    parts.Sheets.push_back(Entry(dir.File("book.xlsx"), "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml"));
  parts.Styles = Entry(dir.File("book.xlsx"), "xl/styles.xml");
  return parts;
}

// Every match of aPattern's first group, in order.
std::vector<std::string> All(const std::string& aText, const std::string& aPattern) {
  std::vector<std::string> found;
  // Needs a name of its own: the iterator keeps a pointer to the regex, so a temporary would be
  // gone while matches are still being read. The text must stay alive through the loop for the
  // same reason.
  const std::regex pattern(aPattern);
  for (auto it = std::sregex_iterator(aText.begin(), aText.end(), pattern); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1]);
  return found;
}

// Appends one row with aCount number cells and returns the last cell, or null when aCount is 0.
TExportCell* AddCells(TExportWorkSheet& aSheet, int aCount) {
  TExportRow* row = aSheet.AddRow();
  TExportCell* cell = nullptr;
  for (int i = 0; i < aCount; ++i) cell = row->AddCellNumber(i, 0);
  return cell;
}

// Within one range the rule added last comes first. R2 therefore gets priority 1 and dxf 0, and R1
// priority 2 and dxf 1. C1's rule takes priority 3 but reuses dxf 1, and the second sheet
// continues with priorities 4 and 5.
TEST(SheetRangeLists, RulesArePrioritisedLastFirstAcrossItemsAndSheets) {
  TWbExport book;
  TExportWorkSheet& first = *book.AddWorkSheet(u"One");
  AddCells(first, 3);
  // Ranges are given as column, row, column, row, counted from 0: {2, 0, 2, 0} below is C1.
  TExportConditionalFormatting& a1 = first.ConditionalFormattingOf({0, 0, 0, 0});
  a1.AddRule(C::ecGreaterThan, 5, 0)->SetBGColor(clRed);         // R1
  a1.AddRule(C::ecBetween, u"1", u"10")->SetBGColor(clYellow);  // R2
  // An empty operand is still written, as an empty formula element.
  first.ConditionalFormattingOf({2, 0, 2, 0}).AddRule(C::ecEqual, u"", u"")->SetBGColor(clRed);
  TExportWorkSheet& second = *book.AddWorkSheet(u"Two");
  AddCells(second, 1);
  // A less-than rule has one operand, so the second text is dropped. The leading "=" goes too, and
  // the ";" between arguments becomes ",".
  second.ConditionalFormattingOf({0, 0, 0, 0})
      .AddRule(C::ecLessThan, u"=SUM(A1;A2)", u"unused")
      ->SetFontColor(clBlue)
      ->SetFontStyle({TFontStyle::fsBold});
  // Sets neither colour nor font style, yet still gets a dxf of its own, the empty one checked
  // below.
  second.ConditionalFormattingOf({1, 0, 1, 0}).AddRule(C::ecNotEqual, u"\"a;b\";'x;y'!A1", u"");
  const TParts parts = Save(book);

  const std::string& one = parts.Sheets[0];
  EXPECT_EQ(All(one, R"re(<conditionalFormatting sqref="([^"]*)")re"), (std::vector<std::string>{"A1", "C1"}));
  EXPECT_EQ(All(one, R"re(priority="(\d+)")re"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(All(one, R"re(operator="(\w+)")re"), (std::vector<std::string>{"between", "greaterThan", "equal"}));
  // The red background of R1 and of C1's rule is one dxf.
  EXPECT_EQ(All(one, R"re(dxfId="(\d+)")re"), (std::vector<std::string>{"0", "1", "1"}));
  EXPECT_NE(one.find("<formula>1</formula><formula>10</formula></cfRule>"), std::string::npos) << one;
  EXPECT_NE(one.find(R"(operator="equal"><formula/></cfRule>)"), std::string::npos) << one;
  const std::string& two = parts.Sheets[1];
  EXPECT_EQ(All(two, R"re(priority="(\d+)")re"), (std::vector<std::string>{"4", "5"}));
  EXPECT_NE(two.find("<formula>SUM(A1,A2)</formula>"), std::string::npos) << two;
  EXPECT_EQ(Occurrences(two, "unused"), 0);
  // ";" inside a string or a quoted sheet name stays.
  EXPECT_NE(two.find(R"(<formula>"a;b",'x;y'!A1</formula>)"), std::string::npos) << two;
  // The conditional formats stand before the page margins, as the schema has them.
  EXPECT_LT(two.find("</conditionalFormatting>"), two.find("<pageMargins"));

  // Five rules make four styles: yellow fill, red fill, blue bold font and the empty one.
  EXPECT_NE(parts.Styles.find(R"(<dxfs count="4">)"), std::string::npos) << parts.Styles;
  EXPECT_NE(parts.Styles.find(R"(<dxf><fill><patternFill patternType="solid"><bgColor rgb="FFFFFF00"/></patternFill></fill></dxf>)"),
            std::string::npos)
      << parts.Styles;
  EXPECT_NE(parts.Styles.find(R"(<dxf><font><b/><i val="0"/><strike val="0"/><u val="none"/><color rgb="FF0000FF"/></font></dxf>)"),
            std::string::npos)
      << parts.Styles;
  // A rule with no colours and no font style: a dxf without children.
  EXPECT_NE(parts.Styles.find("<dxf/>"), std::string::npos) << parts.Styles;
  // The schema fixes the order of the style sheet's children, with dxfs after cellXfs.
  EXPECT_LT(parts.Styles.find("</cellXfs>"), parts.Styles.find("<dxfs"));
}

// A validation left at its defaults writes only its operator and range. Each of the others is
// compared as a whole element, so an extra attribute or a changed order would fail too.
TEST(SheetRangeLists, ValidationsWriteOnlyWhatDiffersFromTheDefaults) {
  TWbExport book;
  TExportWorkSheet& sheet = *book.AddWorkSheet(u"S");
  AddCells(sheet, 4);
  sheet.DataValidationOf({0, 0, 0, 0});  // a default validation on A1
  TExportDataValidation& list = sheet.DataValidationOf({1, 0, 1, 0});
  list.DataType = TExportDataValidationDataType::edtList;
  list.SetLimit1AsFormula(u"$B$1:$B$5");
  // A list has a single source, so the second limit must not reach the file.
  list.SetLimit2AsFormula(u"ignored");
  TExportDataValidation& whole = sheet.DataValidationOf({2, 0, 2, 0});
  whole.DataType = TExportDataValidationDataType::edtInteger;
  whole.Condition = C::ecNotBetween;
  whole.ErrorStyle = TExportDataValidationErrorStyle::eesInfo;
  whole.AllowEmptyCells = true;
  // The file's attribute has the opposite sense: showDropDown="1" hides the arrow, so false here
  // is written as 1.
  whole.ShowListDropDown = false;
  whole.ShowPromptBox = whole.ShowErrorBox = true;
  whole.ErrorBoxTitle = u"Oops";
  whole.ErrorBoxText = u"1 & 2";
  whole.PromptBoxTitle = u"Hint";
  whole.PromptBoxText = u"<ten";
  whole.SetLimit1AsNumber(1);
  // Limits given as formulas are converted like the rule operands: "=MAX(1;10)" is written as
  // MAX(1,10).
  whole.SetLimit2AsFormula(u"=MAX(1;10)");
  // D1 equals the default on A1: the two join in one element.
  sheet.DataValidationOf({3, 0, 3, 0});
  const std::string xml = Save(book).Sheets[0];
  EXPECT_NE(xml.find(R"(<dataValidations><dataValidation operator="equal" sqref="A1 D1"/>)"), std::string::npos)
      << xml;
  EXPECT_NE(xml.find(R"(<dataValidation type="list" operator="equal" sqref="B1"><formula1>$B$1:$B$5</formula1></dataValidation>)"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find(R"(<dataValidation type="whole" operator="notBetween" allowBlank="1" errorStyle="information" )"
                     R"(showDropDown="1" showInputMessage="1" showErrorMessage="1" errorTitle="Oops" error="1 &amp; 2" )"
                     R"(promptTitle="Hint" prompt="&lt;ten" sqref="C1"><formula1>1</formula1>)"
                     R"(<formula2>MAX(1,10)</formula2></dataValidation>)"),
            std::string::npos)
      << xml;
  EXPECT_EQ(Occurrences(xml, "ignored"), 0);
}

// A sheet without these lists keeps its skeleton, and the style sheet has no dxfs.
TEST(SheetRangeLists, NoListsNoElements) {
  TWbExport book;
  TExportWorkSheet& sheet = *book.AddWorkSheet(u"S");
  AddCells(sheet, 1);
  // An item cut down to nothing, and rules on no range, are not written.
  sheet.DataValidationOf({0, 0, 0, 0}).ErrorBoxText = u"gone";
  // Covers columns A to F and rows 1 to 6, and so the whole range of the item on A1.
  sheet.DataValidationList().DeleteRange(0, 0, 5, 5);
  // The new item is given no range. Its rule must not leave a dxf behind either, which the search
  // of the styles below confirms.
  sheet.ConditionalFormattingList().AddItem()->ConditionalFormatting().AddRule(C::ecEqual, u"1", u"");
  sheet.ConditionalFormattingOf({0, 0, 0, 0});  // no rules
  // Beyond the sheet: not written.
  sheet.DataValidationOf({0, kWbMaxRows, 0, kWbMaxRows}).ErrorBoxText = u"far";
  const TParts parts = Save(book);
  EXPECT_EQ(Occurrences(parts.Sheets[0], "conditionalFormatting"), 0);
  EXPECT_EQ(Occurrences(parts.Sheets[0], "dataValidation"), 0);
  // The bare "dxf" also matches dxfs, so an empty list element would fail here too.
  EXPECT_EQ(Occurrences(parts.Styles, "dxf"), 0);
}

// Changing only the font style gives index 1 and changing only the first colour gives index 2, so
// both belong to the key, and clNone is kept apart from clBlack. Repeating the first combination
// returns 0 and leaves the count at 3.
TEST(SheetRangeLists, StylesAreKeyedByColoursAndFontStyleAndPrioritiesCount) {
  TExporterXLSX_CondFormStyles styles;
  TExportFontStyle bold;
  bold.SetBold(TExportFontStyleBIS::efsYes);
  EXPECT_EQ(styles.CreateAddUnique(clNone, {}, clRed), 0);
  EXPECT_EQ(styles.CreateAddUnique(clNone, bold, clRed), 1);
  EXPECT_EQ(styles.CreateAddUnique(clBlack, {}, clRed), 2);
  EXPECT_EQ(styles.CreateAddUnique(clNone, {}, clRed), 0);
  EXPECT_EQ(styles.Count(), 3);
  // Priorities start at 1, unlike the style indexes, and do not depend on how many styles exist.
  // Each call uses up a number, so a rule should ask only once.
  EXPECT_EQ(styles.NextPriorityId(), 1);
  EXPECT_EQ(styles.NextPriorityId(), 2);
}

}  // namespace
