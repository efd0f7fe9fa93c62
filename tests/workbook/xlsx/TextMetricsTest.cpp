/*
 * Checks text measuring in pixels and the row heights computed from it: digit widths by font size,
 * the cache of those widths, script and mixed fonts, and wrapped cell text. The expected numbers
 * belong to the standard test face, so another face would change them. The library must be started
 * first, which the constant below arranges for the whole program.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"
#include "workbook/xlsx/WbExport_Vcl.h"

namespace {

// Initialised while the program loads, which registers the environment before the tests run;
// nothing reads the value afterwards.
[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

TExportFont Font(int aSize, TExportFontStyleEscapement aEscapement = TExportFontStyleEscapement::efeAuto) {
  TExportFont font(u"Arial", aSize, {}, clBlack);
  font.Style().SetEscapement(aEscapement);
  return font;
}

// The standard face's digits advance 0.56 em; at 96 dots per inch a size of n points is
// round(n * 4 / 3) pixels, and a digit round(0.56 * pixels) of them.
TEST(TextMetrics, DigitWidthsAreTheStandardFontsAtItsSizeAndTheWorkbookMeasuresWithThem) {
  // At 10 points, 13.33 rounds to 13 pixels and 0.56 * 13 = 7.28 to a width of 7. Each digit is
  // rounded by itself, so ten of them measure 70 and not the 73 that rounding the sum would give.
  const struct {
    int Points, Pixels, DigitWidth;
  } cases[] = {{8, 11, 6}, {10, 13, 7}, {11, 15, 8}, {12, 16, 9}, {20, 27, 15}, {36, 48, 27}};
  ASSERT_TRUE(WbExportGetDigitWidth && WbExportGetTextWidth);
  for (const auto& c : cases) {
    EXPECT_EQ(WbExportGetDigitWidth(Font(c.Points)), c.DigitWidth) << c.Points << " pt, " << c.Pixels << " px";
    EXPECT_EQ(WbExportGetTextWidth(u"0123456789", Font(c.Points)), 10 * c.DigitWidth) << c.Points << " pt";
  }
  TWbExport book;
  // A new workbook's standard font gives the same width as the 10 point row above.
  EXPECT_EQ(book.StandardFontDigitWidth(), 7);
}

TEST(TextMetrics, AFontIsMeasuredOncePerNameAndSize) {
  // The key lists below need a cache without entries from earlier tests.
  WbExportVclStop();
  TExportFont shouted(u"ARIAL", 10, {}, clBlack);
  EXPECT_EQ(GetDigitWidth(Font(10)), 7);
  EXPECT_EQ(GetDigitWidth(Font(10)), 7);
  // Font names match without regard to case, so "ARIAL" finds the existing entry and the key keeps
  // its first spelling.
  EXPECT_EQ(GetDigitWidth(shouted), 7);
  EXPECT_EQ(DigitWidthCacheKeys(), std::vector<std::u16string>{u"Arial::10"});
  GetDigitWidth(Font(12));
  EXPECT_EQ(DigitWidthCacheKeys(), (std::vector<std::u16string>{u"Arial::10", u"Arial::12"}));
}

TEST(TextMetrics, ADigitWidthIsNeverBelowOne) {
  EXPECT_EQ(GetDigitWidth(Font(0)), 1);
  EXPECT_EQ(GetDigitWidth(Font(-3)), 1);
  EXPECT_EQ(GetDigitWidth(Font(1)), 1);  // 1 pixel, and 0.56 of it rounds up
}

TEST(TextMetrics, ScriptTextIsMeasuredAtSixTenthsOfTheSize) {
  const std::u16string text = u"Superscript 123";
  EXPECT_EQ(GetTextWidth(text, Font(10, TExportFontStyleEscapement::efeSuperscript)), GetTextWidth(text, Font(6)));
  EXPECT_EQ(GetTextWidth(text, Font(10, TExportFontStyleEscapement::efeSubscript)), GetTextWidth(text, Font(6)));
  // Without this, the equalities around it would also hold if the size were ignored altogether.
  EXPECT_GT(GetTextWidth(text, Font(10)), GetTextWidth(text, Font(6)));
  EXPECT_EQ(GetTextWidth(text, Font(25, TExportFontStyleEscapement::efeSuperscript)), GetTextWidth(text, Font(15)));
  // A line break starts a new line, so the widths of "a" and "b" are not added up.
  EXPECT_EQ(GetTextWidth(u"a\nb", Font(10)), GetTextWidth(u"a", Font(10)));
}

// The order returns to fonts used earlier, so a size, face or style left over from the previous
// measurement would show as a wrong width. The superscript at 20 points measures as 12.
TEST(TextMetrics, FontsMeasuredInTurnAreEachMeasuredInTheirOwnSizeAndStyle) {
  TExportFont bold = Font(10);
  bold.SetStyle({TFontStyle::fsBold});
  TExportFont large = Font(20);
  large.SetName(u"Times New Roman");
  const TExportFont superscript = Font(20, TExportFontStyleEscapement::efeSuperscript);
  struct TCase {
    TExportFont Measured;
    int Width;
  } cases[] = {{Font(10), 12}, {bold, 16}, {large, 24}, {Font(10), 12}, {superscript, 16}, {large, 24}};
  for (const TCase& c : cases)
    EXPECT_EQ(GetTextWidth(u"iiii", c.Measured), c.Width) << StringToUtf8(c.Measured.FootPrint());
}

// Gives every test a workbook with one sheet, and puts each cell on a new row. theSheet's
// initialiser calls theBook, so theBook has to be declared first.
class MultiLineHeight : public testing::Test {
protected:
  TExportCellString& Cell(const std::u16string& aText) {
    return *theSheet->AddRow()->AddCellString(aText);
  }
  TWbExport theBook;
  TExportWorkSheet* theSheet = theBook.AddWorkSheet(u"Sheet");
  TWbExporterXLSX theExporter;
};

TEST_F(MultiLineHeight, WrappedLinesTimesTheFontRowHeight) {
  // One line is 17 high, so three lines give 51 and two give 34. The CR LF pair counts as a single
  // break, and an empty text still takes one line.
  struct TCase {
    const char16_t* Text;
    double Width;
    double Height;
  } cases[] = {
      {u"a b c", 20, 51},              // one word on each line
      {u"a b c", 200, 17},             // one line
      {u"a b c", 8, 51},               // no inner width: every word alone
      {u"line\r\nbreak", 200, 34},     // a line break counts
      {u"", 200, 17},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(theExporter.GetMultiLineRowHeight(Cell(c.Text), c.Width), c.Height) << StringToUtf8(c.Text) << c.Width;
}

TEST_F(MultiLineHeight, WithoutAWidthTheColumnOrTheSheetDefaultIsUsed) {
  TExportCellString& cell = Cell(u"some words that need more than eighty pixels");
  EXPECT_GT(theExporter.GetMultiLineRowHeight(cell, 0), 17);
  const double atDefault = theExporter.GetMultiLineRowHeight(cell, 80);
  // Widths of 0 and -1 mean that none was given. The result equals that for 80 pixels, the default
  // column width, until the cell's own width of 1000 lets the text fit on one line.
  EXPECT_EQ(theExporter.GetMultiLineRowHeight(cell, -1), atDefault);
  cell.SetWidth(1000);
  EXPECT_EQ(theExporter.GetMultiLineRowHeight(cell, 0), 17);
}

}  // namespace
