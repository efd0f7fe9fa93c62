/*
 * Compares what other programs read from saved percent, currency, scientific, fraction, boolean
 * and date cells with what the model says of them. A test lists functions that make one cell each.
 * CheckWithReaders runs them on new rows, has ExpectationOf write a tab-separated line for the
 * cell, and hands the book and the lines to check_cell_kinds.py. For dates the test supplies the
 * expected value itself, because readers give a date and not the number behind it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/FormatSettings.h"
#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "platform/rtl/DateUtils.h"
#include "workbook/model/ExportCellBoolean.h"
#include "workbook/model/ExportCellDateTime.h"
#include "workbook/model/ExportCellNumberKinds.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"

namespace {

// Nothing reads the value: the variable exists so that the registration runs during static
// initialisation, before the tests start.
[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

using P = TExportCellCurrencyPosition;

using TMakeCell = std::function<TExportCell*(TExportRow&)>;

// The kind, value, number format and shown text of a cell, as check_cell_kinds.py reads them.
std::string ExpectationOf(const TExportCell& aCell, const std::string& aDate) {
  // The cast is unchecked, so a cell passed here must be a custom number. The boolean and date
  // cells are used as such too.
  const auto& number = static_cast<const TExportCellCustomNumber&>(aCell);
  std::string kind = aCell.CellType() == TExportCellType::ectBoolean ? "b" : "n";
  std::string value = number.IsEmptyValue() ? "" : StringToUtf8(FloatToStr(number.Value(), TFormatSettings()));
  // A date text replaces both kind and value: "text" gives kind s with the shown text as value,
  // anything else gives kind d with the date as written. An empty one keeps the number.
  if (!aDate.empty()) {
    kind = aDate == "text" ? "s" : "d";
    value = aDate == "text" ? StringToUtf8(aCell.FormattedText()) : aDate;
  }
  return kind + "\t" + value + "\t" + StringToUtf8(WbExportSysFormatToFormat(aCell.GetExportNumberFormat())) + "\t" +
         StringToUtf8(aCell.FormattedText()) + "\n";
}

// One cell a row; aDates gives what openpyxl reads for the date cells ("text" for a text).
void CheckWithReaders(TWbExport& aBook, const std::vector<TMakeCell>& aCells, const std::vector<std::string>& aDates) {
  TExportWorkSheet& sheet = *aBook.AddWorkSheet(u"Kinds");
  std::string expected;
  // The lists are matched by index. Cells past the end of aDates count as having no date, which
  // lets the first test pass an empty list.
  for (size_t i = 0; i < aCells.size(); ++i)
    expected += ExpectationOf(*aCells[i](*sheet.AddRow()), i < aDates.size() ? aDates[i] : "");
  xlsxtest::CheckWithOracleScript(aBook, "check_cell_kinds.py", expected);
}

TEST(CellKindsOracle, ReadersShowTheKindsAsTheModelDoes) {
  TWbExport book;
  const std::vector<TMakeCell> cells = {
      [](TExportRow& r) { return r.AddCellPercent(0.125, 2); },
      [](TExportRow& r) { return r.AddCellPercent(-0.5, 0); },
      [](TExportRow& r) { return r.AddCellCurrency(1234.5, u"EUR", P::ecpAfter, 2); },
      [](TExportRow& r) { return r.AddCellCurrency(-7.25, u"EUR", P::ecpBefore, 2); },
      [](TExportRow& r) { return r.AddCellScientific(12345, 2, 2); },
      [](TExportRow& r) { return r.AddCellScientific(0.00042, 2, 2); },
      [](TExportRow& r) { return r.AddCellScientific(-10, 1, 3); },
      [](TExportRow& r) { return r.AddCellFraction(1.75, 1); },
      [](TExportRow& r) { return r.AddCellFraction(0.3333, 1); },
      [](TExportRow& r) { return r.AddCellFraction(-2.5, 2); },
      [](TExportRow& r) { return r.AddCellFraction(3, 1); },
      [](TExportRow& r) { return r.AddCellBoolean(true); },
      [](TExportRow& r) { return r.AddCellBoolean(false); },
      [](TExportRow& r) { return r.AddCellScientific(std::nan(""), 2, 2); },
  };
  CheckWithReaders(book, cells, {});
}

// The same dates in a 1900 and a 1904 workbook; before 1900 only the 1904 one has a serial.
TEST(CellKindsOracle, DatesReadTheSameInBothDateSystems) {
  for (const bool use1904 : {false, true}) {
    TWbExport book;
    book.SetUse1904DateSystem(use1904);
    // 1 March 1900 is the first day after the 29 February 1900 that the 1900 system counts
    // although it never existed. It also lies 1401 days before the start of the 1904 system.
    std::vector<TMakeCell> cells = {
        // The system's own date formats go in as built-in formats that readers show in their
        // locale's form: the first and third use formats of their own.
        [](TExportRow& r) { return r.AddCellDate(EncodeDateTime(1900, 3, 1, 0, 0, 0))->SetDateTimeFormat(u"dd.mm.yyyy"); },
        [](TExportRow& r) { return r.AddCellDateTime(EncodeDateTime(2024, 3, 5, 14, 7, 9)); },
        [](TExportRow& r) {
          return r.AddCellDateTimeWS(EncodeDateTime(2024, 12, 31, 23, 59, 0))->SetDateTimeFormat(u"yyyy-mm-dd hh:nn");
        },
    };
    std::vector<std::string> dates = {"1900-03-01T00:00:00", "2024-03-05T14:07:09", "2024-12-31T23:59:00"};
    // The 1850 date has no serial in the 1900 system, so a text cell is expected. The cell and its
    // "text" entry must be added together to keep the indexes in step.
    if (!use1904) {
      cells.push_back([](TExportRow& r) { return r.AddCellDate(EncodeDateTime(1850, 6, 1, 0, 0, 0)); });
      dates.push_back("text");
    }
    CheckWithReaders(book, cells, dates);
  }
}

}  // namespace
