#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/FormatSettings.h"
#include "tests/support/TestSupport.h"
#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportCellBoolean.h"
#include "workbook/model/ExportCellNumberKinds.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"

namespace {

[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

using P = TExportCellCurrencyPosition;

// One cell a row; each line of the expectations says what the readers should find there.
TEST(CellKindsOracle, ReadersShowTheKindsAsTheModelDoes) {
  TWbExport book;
  TExportWorkSheet& sheet = *book.AddWorkSheet(u"Kinds");
  const std::vector<std::function<TExportCell*(TExportRow&)>> cells = {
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
  std::string expected;
  for (const auto& make : cells) {
    TExportCell* cell = make(*sheet.AddRow());
    const auto* number = static_cast<const TExportCellCustomNumber*>(cell);
    const bool boolean = cell->CellType() == TExportCellType::ectBoolean;
    const std::u16string value = number->IsEmptyValue() ? u"" : FloatToStr(number->Value(), TFormatSettings());
    expected += std::string(boolean ? "b" : "n") + "\t" + StringToUtf8(value) + "\t" +
                StringToUtf8(cell->GetExportNumberFormat()) + "\t" + StringToUtf8(cell->FormattedText()) + "\n";
  }
  rktest::TTempDir dir;
  ASSERT_TRUE(book.SaveToFile(dir.File16("book.xlsx"), false));
  std::ofstream(dir.File("expected.tsv")) << expected;
  std::string output;
  const int status = rktest::RunCommand("/usr/bin/python3 " RK_SOURCE_DIR "/tests/oracle/xlsx/check_cell_kinds.py '" +
                                            dir.File("book.xlsx") + "' '" + dir.File("expected.tsv") + "' 2>&1",
                                        &output);
  EXPECT_EQ(status, 0) << output << expected;
}

}  // namespace
