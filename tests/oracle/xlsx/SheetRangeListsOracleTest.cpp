/*
 * Attaches conditional formats and data validations to cell ranges and single cells on two sheets,
 * then has a Python script check them in the workbook. BuildBook fills the cells first, so rules
 * and limits refer to known numbers. Ranges are given as left, top, right and bottom, counted from
 * 0 with both ends included.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportConditionalFormatting.h"
#include "workbook/model/ExportDataValidation.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"

namespace {

[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

using C = TExportCondition;
using T = TExportDataValidationDataType;

// The workbook that check_sheet_ranges.py expects.
void BuildBook(TWbExport& aBook) {
  TExportWorkSheet& sheet = *aBook.AddWorkSheet(u"Ranges");
  // Column A gets 1 to 5, B 11 to 15, C 21 to 25 and D 31 to 35.
  for (int r = 0; r < 5; ++r) {
    TExportRow* row = sheet.AddRow();
    for (int c = 0; c < 4; ++c) row->AddCellNumber(r + 1 + c * 10, 0);
  }
  TExportConditionalFormatting& column = sheet.ConditionalFormattingOf({0, 0, 0, 4});
  // With 1 to 5 in A1:A5, this rule meets A4 and A5, the next one A1 and A2; A3 stays plain.
  column.AddRule(C::ecGreaterThan, 3, 0)->SetBGColor(clRed);
  column.AddRule(C::ecBetween, 1, 2)->SetBGColor(clYellow)->SetFontColor(clBlue)->SetFontStyle({TFontStyle::fsBold});
  // A formula limit is passed as text with a semicolon between arguments, while formulas inside an
  // xlsx file use commas.
  sheet.ConditionalFormattingOf({2, 0, 2, 0}).AddRule(C::ecLessThan, u"=SUM(A1;A2)", u"")->SetBGColor(clLime);

  TExportDataValidation& list = sheet.DataValidationOf({1, 0, 1, 4});
  list.DataType = T::edtList;
  // The list offers the values of D1:D3, that is 31, 32 and 33; the dollar signs keep the source
  // the same for each cell of B1:B5.
  list.SetLimit1AsFormula(u"$D$1:$D$3");
  list.ShowPromptBox = true;
  list.PromptBoxTitle = u"Pick";
  list.PromptBoxText = u"one of D1:D3";
  TExportDataValidation& whole = sheet.DataValidationOf({2, 1, 2, 2});
  whole.DataType = T::edtInteger;
  whole.Condition = C::ecBetween;
  whole.ShowErrorBox = true;
  whole.ErrorStyle = TExportDataValidationErrorStyle::eesWarning;
  whole.ErrorBoxTitle = u"Range";
  whole.ErrorBoxText = u"1 to 10";
  whole.SetLimit1AsNumber(1);
  whole.SetLimit2AsNumber(10);
  // Texts that join alike with ";" stay two validations.
  sheet.FindCreateCell(3, 3, nullptr, false)->DataValidation().PromptBoxTitle = u"1;2";
  // Title and text joined give "1;2;" for both cells: "1;2" with an empty text, and "1" with "2;".
  // A comparison by joined text would merge them.
  TExportDataValidation& other = sheet.FindCreateCell(3, 4, nullptr, false)->DataValidation();
  other.PromptBoxTitle = u"1";
  other.PromptBoxText = u"2;";

  TExportWorkSheet& second = *aBook.AddWorkSheet(u"More");
  second.AddRow()->AddCellNumber(7, 0);
  // The same corner cell as on the first sheet, so the formats must be kept apart by sheet.
  second.ConditionalFormattingOf({0, 0, 0, 0}).AddRule(C::ecEqual, 7, 0)->SetBGColor(clRed);
}

TEST(SheetRangeListsOracle, ReadersSeeTheValidationsAndConditionalFormats) {
  TWbExport book;
  BuildBook(book);
  xlsxtest::CheckWithOracleScript(book, "check_sheet_ranges.py");
}

}  // namespace
