/*
 * Checks the free functions of the workbook model: cell and range references, number formats, date
 * placeholders, fractions, hex colours and rectangles. References are compared with openpyxl by
 * running a Python script and reading its output, and are also read back through the model's own
 * parser. The rest is table-driven or compared with literal results. Indexes in the model count
 * from 0, while the texts and the script's bounds count rows and columns from 1.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/FormatSettings.h"
#include "tests/support/TestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportRange.h"
#include "workbook/model/WbExport.h"

namespace {

TEST(CellReferences, ColumnLettersAgreeWithOpenpyxlForEveryColumn) {
  std::string output;
  // Needs Python at this fixed path; a non-zero exit stops the test before any output is read.
  ASSERT_EQ(rktest::RunCommand("/usr/bin/python3 " RK_SOURCE_DIR "/tests/oracle/cell_refs.py letters", &output), 0);
  std::istringstream lines(output);
  std::string letters;
  int32_t index = 0;
  while (std::getline(lines, letters)) {
    ASSERT_EQ(StringToUtf8(ColIndexToLetters(index)), letters) << index;
    ASSERT_EQ(ColLettersToIndex(Utf8ToString(letters)), index) << letters;
    ++index;
  }
  // Guards against a short listing: without it, an empty output would pass the loop unnoticed. The
  // last index, 16383, is column XFD.
  EXPECT_EQ(index, 16384);
}

TEST(CellReferences, RangesAgreeWithOpenpyxl) {
  struct TCase {
    int32_t Col, Row, ColSpan, RowSpan;
  };
  // The cases sit on the edges where letters grow or the sheet ends: columns 25 and 26 give
  // Z10:AA10, columns 701 and 702 give ZZ1:AAA2, and row 4 plus 1048572 rows ends exactly on the
  // last row.
  const std::vector<TCase> cases = {{0, 0, 1, 1},     {0, 0, 3, 2},       {25, 9, 2, 1},     {26, 99, 1, 5},
                                    {701, 0, 2, 2},   {16383, 1048575, 1, 1}, {3, 4, 1, 1048572}, {0, 0, 16384, 1}};
  std::string args;
  for (const TCase& c : cases) {
    // The last argument varies with the column's parity, so both settings reach the script and
    // must give the same bounds.
    const std::u16string ref = GetCellRefSimple(c.Col, c.Row, c.ColSpan, c.RowSpan, c.Col % 2 == 1);
    args += " '" + StringToUtf8(ref) + "'";
  }
  std::string output;
  ASSERT_EQ(rktest::RunCommand("/usr/bin/python3 " RK_SOURCE_DIR "/tests/oracle/cell_refs.py ranges" + args, &output), 0);
  std::istringstream lines(output);
  for (const TCase& c : cases) {
    // The script's bounds are inclusive and count from 1. For {25, 9, 2, 1} they are 26, 10, 27,
    // 10, while the model's reader returns 26 as the last column.
    int32_t minCol, minRow, maxCol, maxRow;
    lines >> minCol >> minRow >> maxCol >> maxRow;
    EXPECT_EQ(minCol, c.Col + 1);
    EXPECT_EQ(minRow, c.Row + 1);
    EXPECT_EQ(maxCol, c.Col + c.ColSpan);
    EXPECT_EQ(maxRow, c.Row + c.RowSpan);
    // And back through our own reader.
    const std::u16string ref = GetCellRefSimple(c.Col, c.Row, c.ColSpan, c.RowSpan, false);
    int32_t col1, row1, col2, row2;
    ASSERT_TRUE(ParseCellRange(ref, col1, row1, col2, row2, false)) << StringToUtf8(ref);
    EXPECT_EQ(col2, c.Col + c.ColSpan - 1);
    EXPECT_EQ(row2, c.Row + c.RowSpan - 1);
  }
}

TEST(CellReferences, ParsingCellReferences) {
  struct TCase {
    const char16_t* Text;
    bool Ok;
    int32_t Col = 0, Row = 0;
    bool ColAbs = false, RowAbs = false;
  };
  // Row numbers are limited by int32_t and not by the sheet: 2147483648 becomes index 2147483647
  // and is accepted, one more is refused. Dollar signs set the flags, and lower case letters are
  // allowed.
  const std::vector<TCase> cases = {
      {u"A1", true, 0, 0, false, false},       {u"$B$7", true, 1, 6, true, true},
      {u"b$7", true, 1, 6, false, true},       {u"$XFD1048576", true, 16383, 1048575, true, false},
      {u"7B", false},                          {u"B", false},
      {u"A0", false},                          {u"ABCD1", false},
      {u"A99999999999", false},                {u"A2147483648", true, 0, 2147483647, false, false},
      {u"A2147483649", false},                 {u"A1B", false},
      {u"A 1", false},                         {u"", false},
  };
  for (const TCase& c : cases) {
    // No accepted reference yields -7, so an output that was never written shows up.
    int32_t col = -7, row = -7;
    bool colAbs = false, rowAbs = false;
    const bool ok = ParseCellRef(c.Text, col, row, colAbs, rowAbs);
    EXPECT_EQ(ok, c.Ok) << StringToUtf8(c.Text);
    if (!ok || !c.Ok) continue;
    EXPECT_EQ(col, c.Col) << StringToUtf8(c.Text);
    EXPECT_EQ(row, c.Row) << StringToUtf8(c.Text);
    EXPECT_EQ(colAbs, c.ColAbs) << StringToUtf8(c.Text);
    EXPECT_EQ(rowAbs, c.RowAbs) << StringToUtf8(c.Text);
  }
  EXPECT_EQ(ColLettersToIndex(u"xfd"), 16383);
  // Reading stops after the first group of letters, so the rest of the range is ignored.
  EXPECT_EQ(ColLettersToIndex(u"$A$1:C3"), 0);
  EXPECT_EQ(ColLettersToIndex(u"12"), -1);
  EXPECT_EQ(RowTextToIndex(u"x"), -1);
  EXPECT_EQ(RowTextToIndex(u"$12"), 11);

  int32_t first, last;
  EXPECT_TRUE(ParseColRange(u"B:D", first, last));
  EXPECT_EQ(last, 3);
  // A range that runs backwards is refused, not swapped.
  EXPECT_FALSE(ParseColRange(u"D:B", first, last));
  EXPECT_FALSE(ParseColRange(u":B", first, last));
  EXPECT_TRUE(ParseRowRange(u"3:5", first, last));
  EXPECT_EQ(first, 2);
  int32_t c1, r1, c2, r2;
  // With true as the last argument a lone cell does not count as a range; with false it is read as
  // a range of one cell.
  EXPECT_FALSE(ParseCellRange(u"C3", c1, r1, c2, r2, true));
  EXPECT_TRUE(ParseCellRange(u"C3", c1, r1, c2, r2, false));
  EXPECT_EQ(c2, 2);
}

TEST(CellReferences, WritingReferences) {
  EXPECT_EQ(GetCellRef(0, 0, 3, 2, false, false, false, false), u"A1:C2");
  EXPECT_EQ(GetCellRef(0, 0, 1, 1, true, true, true, true), u"$A$1");
  // An index of -1 leaves out that part, giving a whole column, or a whole row in the next line.
  EXPECT_EQ(GetCellRef(2, -1, 1, 1, false, false, false, false), u"C");
  EXPECT_EQ(GetCellRef(-1, 2, 1, 1, false, false, false, false), u"3");
  // The four flags apply in order to the first column, first row, last column and last row.
  EXPECT_EQ(GetCellRef(1, 1, 2, 1, false, true, true, false), u"B$2:$C2");
  EXPECT_EQ(QuoteSheetName(u"Bob's", false), u"Bob''s");
  const std::u16string forty(40, u'x');
  EXPECT_EQ(QuoteSheetName(forty, true).size(), 31u);
  // A surrogate pair across the cut stays whole (outside the cut).
  const std::u16string pair = std::u16string(30, u'a') + u"\U0001F600";
  // Thirty letters and the pair make 32 UTF-16 units. A cut at 31 would leave half a pair, so the
  // result stops at 30.
  EXPECT_EQ(CutSheetName(pair), std::u16string(30, u'a'));
  EXPECT_EQ(GetSheetColRangeRef(u"It's", 1, 3), u"'It''s'!$B:$D");
  EXPECT_EQ(GetSheetRowRangeRef(u"S", 0, 0), u"'S'!$1:$1");
  TExportRange range;
  // An untouched range covers the whole sheet; setting only its first column and row narrows it to
  // one cell.
  EXPECT_EQ(GetRangeXLSXRef(range), u"A1:XFD1048576");
  range.SetCol(1);
  range.SetRow(2);
  EXPECT_EQ(GetRangeXLSXRef(range), u"B3");
}

TEST(NumberFormats, ClassifyingExcelFormats) {
  struct TCase {
    const char16_t* Format;
    TNumberFormatKind Kind;
    int Decimals, IntegerDigits;
    bool Thousands;
  };
  using K = TNumberFormatKind;
  const std::vector<TCase> cases = {
      {u"#,##0.00", K::nfkNumber, 2, 1, true},   {u"0%", K::nfkPercent, 0, 1, false},
      {u"0.00E+00", K::nfkScientific, 2, 1, false}, {u"# ?\?/?\?", K::nfkFraction, -1, 1, false},
      {u"dd.mm.yyyy", K::nfkDateTime, -1, 1, false}, {u"%SYSDATE%", K::nfkDateTime, -1, 1, false},
      {u"@", K::nfkString, -1, 1, false},        {u"General", K::nfkGeneral, -1, 1, false},
      {u"", K::nfkGeneral, -1, 1, false},        {u"000.0", K::nfkNumber, 1, 3, false},
      {u"0,000", K::nfkNumber, 0, 4, true},      {u"[Red]0.0#", K::nfkNumber, 2, 1, false},
      {u"#,##0 \"EUR\"", K::nfkCurrency, 0, 1, true}, {u"[$$-409]#,##0.00", K::nfkCurrency, 2, 1, true},
  };
  for (const TCase& c : cases) {
    TNumberFormatRec rec;
    EXPECT_EQ(ParseExcelNumberFormatKind(c.Format, rec), c.Kind) << StringToUtf8(c.Format);
    // For these kinds the digit columns of the table are mere fillers and are not compared.
    if (c.Kind == K::nfkDateTime || c.Kind == K::nfkString || c.Kind == K::nfkGeneral) continue;
    EXPECT_EQ(rec.DecimalPlaces, c.Decimals) << StringToUtf8(c.Format);
    EXPECT_EQ(rec.IntegerDigits, c.IntegerDigits) << StringToUtf8(c.Format);
    EXPECT_EQ(rec.ThousandSep, c.Thousands) << StringToUtf8(c.Format);
  }
  TNumberFormatRec rec;
  ParseExcelNumberFormatKind(u"0.00E+00", rec);
  EXPECT_EQ(rec.ExponentDigits, 2);
  ParseExcelNumberFormatKind(u"# ?\?/?\?", rec);
  EXPECT_EQ(rec.FractionDigits, 2);
  ParseExcelNumberFormatKind(u"#,##0 \"EUR\"", rec);
  EXPECT_EQ(rec.CurrencyStr, u"EUR");
  EXPECT_EQ(rec.CurrencyPos, TExportCellCurrencyPosition::ecpAfter);
  ParseExcelNumberFormatKind(u"[$$-409]#,##0.00", rec);
  EXPECT_EQ(rec.CurrencyStr, u"$");
  EXPECT_EQ(rec.CurrencyPos, TExportCellCurrencyPosition::ecpBefore);
  // The red comes from the second section, the one for negative numbers.
  ParseExcelNumberFormatKind(u"0.00;[Red]-0.00", rec);
  EXPECT_TRUE(rec.NegativeRed);

  TOwnedListObjectClass cellClass = nullptr;
  ParseExcelNumberFormat(u"@", cellClass, rec);
  EXPECT_EQ(cellClass, ClassOf<TExportCellString>());
  ParseExcelNumberFormat(u"0.0", cellClass, rec);
  EXPECT_EQ(cellClass, ClassOf<TExportCellNumber>());

  // Negative decimals give an empty format, dropping even the prefix and suffix. Otherwise the
  // parts are joined in order: prefix, integer zeros, decimals, suffix.
  EXPECT_EQ(BuildDecimalFormat(-1, 1, u"x", u"y"), u"");
  EXPECT_EQ(BuildDecimalFormat(0, 2, u"#,##", u""), u"#,##00");
  EXPECT_EQ(BuildDecimalFormat(3, 1, u"", u"%"), u"0.000%");
}

TEST(NumberFormats, DatePlaceholdersTakeTheFormatSettings) {
  // The format settings are shared by the whole program, so the test starts from the defaults and
  // restores them after its own change below.
  ResetFormatSettings();
  EXPECT_EQ(WbExportSysFormatToFormat(u"%SYSDATE%"), u"dd/mm/yyyy");
  EXPECT_EQ(WbExportSysFormatToFormat(u"%sysdatetime%"), u"dd/mm/yyyy hh:mm:ss");
  EXPECT_EQ(WbExportSysFormatToFormat(u"%systimews%"), u"hh:mm");
  // The n of minutes becomes m and AMPM becomes am/pm, while an unknown placeholder passes through
  // unchanged.
  EXPECT_EQ(WbExportSysFormatToFormat(u"hh:nn AMPM"), u"hh:mm am/pm");
  EXPECT_EQ(WbExportSysFormatToFormat(u"%other%"), u"%other%");
  FormatSettings().ShortDateFormat = u"yyyy-mm-dd";
  EXPECT_EQ(WbExportSysFormatToFormat(WBEXPORT_SYS_DATE), u"yyyy-mm-dd");
  ResetFormatSettings();
}

TEST(Fractions, MixedFractionsWithBoundedDenominators) {
  struct TCase {
    int32_t MaxDenominator;
    double Value;
    const char16_t* Text;
  };
  // The nearest fraction wins, zero and one included: with denominators up to 9, 0.999 rounds up
  // to the whole number 1, and 0.01 is nearer to 0 than to 1/9. A limit of 100 makes 1/100
  // possible.
  const std::vector<TCase> cases = {
      {9, 1.75, u"1 3/4"}, {9, 0.5, u"1/2"},   {9, -0.75, u"-3/4"}, {9, 2, u"2"},     {9, -2.5, u"-2 1/2"},
      {9, 0.999, u"1"},    {9, -1.999, u"-2"}, {9, 0.01, u"0"},     {100, 0.01, u"1/100"}, {9, 0, u"0"},
      {999, 3.14159265, u"3 16/113"},
  };
  for (const TCase& c : cases) EXPECT_EQ(FractionText(c.MaxDenominator, c.Value), c.Text) << c.Value;
  EXPECT_EQ(FractionText(9, std::numeric_limits<double>::quiet_NaN()), u"");
  EXPECT_EQ(FractionText(9, std::numeric_limits<double>::infinity()), u"");
}

TEST(Colours, HexTextsInTheirLengths) {
  // The text runs red, green, blue, but the colour value keeps red in its lowest byte, so FF0000
  // becomes 0x0000FF.
  EXPECT_EQ(ColorFromHexText(u"FF0000"), 0x0000FF);
  EXPECT_EQ(ColorFromHexText(u"#00ff80"), 0x80FF00);
  // Three digits are doubled one by one, so F00 means FF0000.
  EXPECT_EQ(ColorFromHexText(u"F00"), 0x0000FF);
  EXPECT_EQ(ColorFromHexText(u"#0F0"), 0x00FF00);
  // Of eight digits the first two are dropped, leaving 12, 34 and 56 for red, green and blue.
  EXPECT_EQ(ColorFromHexText(u"80123456"), 0x563412);
  EXPECT_EQ(ColorFromHexText(u"12345"), clNone);
  EXPECT_EQ(ColorFromHexText(u"GG0000"), clNone);
}

TEST(Rectangles, IntersectAndSubtract) {
  TWbRect overlap;
  EXPECT_TRUE(IntersectRects(overlap, {0, 0, 4, 4}, {2, 2, 6, 6}));
  EXPECT_EQ(overlap, (TWbRect{2, 2, 4, 4}));
  EXPECT_FALSE(IntersectRects(overlap, {0, 0, 1, 1}, {3, 3, 4, 4}));
  // Without an overlap the output is reset, so the earlier result does not linger.
  EXPECT_EQ(overlap, TWbRect());
  std::vector<TWbRect> parts;
  EXPECT_TRUE(SubtractRect(parts, {2, 2, 3, 3}, {0, 0, 5, 5}));
  // Edges are inclusive, and the rectangle to remove is the first of the two inputs. The pieces
  // come as top, left, right and bottom: 12 + 4 + 4 + 12 = 32 cells, which is 36 less the 4
  // removed.
  EXPECT_EQ(parts, (std::vector<TWbRect>{{0, 0, 5, 1}, {0, 2, 1, 3}, {4, 2, 5, 3}, {0, 4, 5, 5}}));
  // Nothing overlaps, so the result is false and the area comes back whole. The earlier four
  // pieces are replaced, not added to.
  EXPECT_FALSE(SubtractRect(parts, {9, 9, 9, 9}, {0, 0, 1, 1}));
  EXPECT_EQ(parts, (std::vector<TWbRect>{{0, 0, 1, 1}}));
  // Empty because the left edge, 3, lies beyond the right edge, 2.
  EXPECT_TRUE(RectIsEmpty({3, 0, 2, 0}));
}

}  // namespace
