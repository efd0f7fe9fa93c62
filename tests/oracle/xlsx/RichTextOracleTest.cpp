/*
 * Checks that other readers get the whole text of rich text cells and the fonts of their runs. The
 * functions in the test make one cell each on a new row, by appending formatted text or by
 * formatting part of a text that is there. ExpectationOf splits the cell into runs and writes a
 * line for each, and check_rich_text.py compares these lines with what it reads from the saved
 * book.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"

namespace {

[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

using BIS = TExportFontStyleBIS;

// One line a run, as check_rich_text.py reads them: the cell's row, the run's text, whether
// it has a font of its own, and whether the font it is shown in is bold, and its size.
std::string ExpectationOf(const TExportCellString& aCell) {
  TStringRichTextTagTextList runs;
  aCell.FillTextList(runs, false);
  std::string lines;
  for (int32_t i = 0; i < runs.Count(); ++i) {
    // A run without a font of its own is shown in the cell's font, so bold and size are taken from
    // there and the flag is 0.
    const TExportFont* own = runs[i].Font();
    const TExportFont& font = own ? *own : aCell.Font_ReadOnly();
    // RowIndex counts from 0, while the script is given rows from 1.
    lines += std::to_string(aCell.RowIndex() + 1) + "\t" + StringToUtf8(runs[i].Text()) + "\t" + (own ? "1" : "0") +
             "\t" + (font.Style().Bold() == BIS::efsYes ? "1" : "0") + "\t" + std::to_string(font.Size()) + "\n";
  }
  return lines;
}

TEST(RichTextOracle, ReadersGiveTheWholeTextAndTheRunsTheirFonts) {
  TWbExport book;
  TExportWorkSheet& sheet = *book.AddWorkSheet(u"Rich");
  // The last text has 17 characters, so formatting two characters at 40 lies wholly behind its
  // end.
  const std::vector<std::function<TExportCellString*(TExportRow&)>> cells = {
      [](TExportRow& r) {
        TExportCellString* cell = r.AddCellString(u"Normal ");
        // Sets the cell's font, so the first run is expected with size 14 and without a font of
        // its own.
        cell->SetFontSize(14);
        cell->AppendFormattedTextFontStyle(u"bold", BIS::efsYes, TExportFontStyleUnderline::efuAuto, BIS::efsAuto,
                                           BIS::efsAuto, TExportFontStyleEscapement::efeAuto);
        return cell->AppendFormattedTextFontColor(u" and red", clRed);
      },
      [](TExportRow& r) {
        TExportCellString* cell = r.AddCellString(u"H2O & <CO2>");
        // Counted from 1, positions 2 and 10 are the two digits of the formulas. The expected
        // lines have no field for subscript, so it shows there just in how the text is split and
        // which runs have a font.
        cell->ApplyRichTextFormattingFontStyle(2, 1, BIS::efsAuto, TExportFontStyleUnderline::efuAuto, BIS::efsAuto,
                                               BIS::efsAuto, TExportFontStyleEscapement::efeSubscript);
        return cell->ApplyRichTextFormattingFontStyle(10, 1, BIS::efsAuto, TExportFontStyleUnderline::efuAuto,
                                                      BIS::efsAuto, BIS::efsAuto,
                                                      TExportFontStyleEscapement::efeSubscript);
      },
      [](TExportRow& r) {
        // The cell starts without text, so its content comes wholly from the appended runs. The
        // blanks around Courier must survive.
        TExportCellString* cell = r.AddCellString(u"");
        cell->AppendFormattedTextFontName(u"  Courier  ", u"Courier New");
        return cell->AppendFormattedTextFontSize(u"big", 20);
      },
      [](TExportRow& r) { return r.AddCellString(u"tags past the end")->ApplyRichTextFormattingFontSize(40, 2, 20); },
  };
  std::string expected;
  for (const auto& make : cells) expected += ExpectationOf(*make(*sheet.AddRow()));
  xlsxtest::CheckWithOracleScript(book, "check_rich_text.py", expected);
}

}  // namespace
