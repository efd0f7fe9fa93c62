/*
 * Checks the cells of a worksheet row: their text rules, the style they take from the sheet,
 * number formats, display and SQL texts, spans, change of cell class and measured size. Tests add
 * cells through the row and read the results back from the cell, its row, the sheet or the book's
 * font list. Sheet settings are changed before the cells that should take them are added. Setters
 * return a cell, so calls chain, and a call that changes the class hands back the cell to go on
 * with. Number texts also depend on the global format settings, which one test changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>

#include "platform/rtl/FormatSettings.h"
#include "tests/workbook/model/WorkbookTestSupport.h"

namespace {

using wbtest::TModelScope;
using wbtest::TTextExporter;

// Members are built in the order they are declared, so book has to stand before sheet, and sheet
// before row. The scope comes first and is therefore destroyed last, after the book and its cells.
// Every test starts with one sheet "S" holding one row without cells.
class ExportCellTest : public ::testing::Test {
protected:
  // The format settings outlive a test. Without this reset the decimal comma set in
  // DisplayTextsOfNumbers would reach tests that run later in the same process.
  void TearDown() override { ResetFormatSettings(); }
  TModelScope scope;
  TWbExport book;
  TExportWorkSheet* sheet = book.AddWorkSheet(u"S");
  TExportRow* row = sheet->AddRow();
};

TEST_F(ExportCellTest, StringCellsTextRules) {
  // An empty string counts as an assigned value but not as an assigned text.
  TExportCellString* empty = row->AddCellString(u"");
  EXPECT_TRUE(empty->ValueAssigned());
  EXPECT_FALSE(empty->TextAssigned());
  EXPECT_TRUE(empty->UseSharedStrings());

  // The line break alone turns wrapping on, and a wrapping cell refuses column measuring, so the
  // true passed to the setter reads back as false.
  TExportCellString* lines = row->AddCellString(u"one\r\ntwo");
  EXPECT_TRUE(lines->WrapText());
  EXPECT_FALSE(lines->SetCalculateColWidth(true)->CalculateColWidth());

  // The sheet's setting decides for a short text only. The text of 256 characters uses the shared
  // strings although the sheet says no, and its own setter cannot turn that off either.
  sheet->NewCellStringUseSharedStrings = false;
  TExportCellString* inline10 = row->AddCellString(u"0123456789");
  EXPECT_FALSE(inline10->UseSharedStrings());
  TExportCellString* longText = row->AddCellString(std::u16string(256, u'x'));
  EXPECT_TRUE(longText->UseSharedStrings());
  longText->SetUseSharedStrings(false);
  EXPECT_TRUE(longText->UseSharedStrings());
  EXPECT_EQ(longText->GetSqlText().size(), 256u);
}

TEST_F(ExportCellTest, NewCellsTakeTheSheetsSettings) {
  sheet->NewCellFont().SetColor(clRed);
  sheet->NewCellBorders().SetBorder(TCellBorder::cbBottom, TCellBorderStyle::ebThin, clNone);
  sheet->NewCellVAlignment = TCellVAlignment::cavCenter;
  sheet->NewCellBGColor = clSilver;
  sheet->NewCellStringAlignment = TCellHAlignment::cahCenter;
  sheet->NewCellNumberEmptyIfZero = true;
  TExportCell* text = row->AddCellString(u"t");
  EXPECT_EQ(text->Font_ReadOnly().Color(), clRed);
  // Only the colour was set on the sheet's font for new cells; the size still comes from the font
  // beneath it.
  EXPECT_EQ(text->Font_ReadOnly().Size(), 10);
  EXPECT_EQ(text->Borders_ReadOnly().GetI(TCellBorder::cbBottom).Style(), TCellBorderStyle::ebThin);
  EXPECT_EQ(text->VAlignment(), TCellVAlignment::cavCenter);
  EXPECT_EQ(text->BGColor(), clSilver);
  EXPECT_EQ(text->Alignment(), TCellHAlignment::cahCenter);
  TExportCellNumber* number = row->AddCellNumber(0, 2);
  // The centring set above is for string cells, so a number stays right-aligned.
  EXPECT_EQ(number->Alignment(), TCellHAlignment::cahRight);
  EXPECT_TRUE(number->EmptyIfZero());
  // Two decimals would give 0.00, but the empty-if-zero setting taken from the sheet wins.
  EXPECT_EQ(number->FormattedText(), u"");
}

// A new cell may take the id of a stored font equal to the one it would copy; whichever way
// it goes, the cell shows and, once folded, stores the font its sources give it.
TEST_F(ExportCellTest, NewCellsFoldToTheFontTheirSourcesGive) {
  const TExportFont standard = book.StandardFont();
  const TExportFont big(u"Arial", 12, {}, clBlack);
  const TExportFont bigRed(u"Arial", 12, {}, clRed);
  const TExportFont bigRedBold(u"Arial", 12, {TFontStyle::fsBold}, clRed);
  const TExportFont tahoma(u"Tahoma", 12, {}, clRed);
  // Changes made to the sheet add up from step to step, while a change to the row's style ends
  // with that row: bold shows in the fifth step and is gone in the sixth. The last step sets an
  // empty font name, which lets the name from the sheet's style through again. Expected is a
  // reference, so the fonts above must outlive this array.
  const struct {
    std::function<void(TExportRow*)> Change;
    const TExportFont& Expected;
  } steps[] = {
      {[](TExportRow*) {}, standard},
      {[&](TExportRow*) { sheet->Style().SetFontSize(12); }, big},
      {[](TExportRow*) {}, big},
      {[&](TExportRow*) { sheet->Style().SetFontColor(clRed); }, bigRed},
      {[](TExportRow* aRow) { aRow->Style().Font().Style().SetBold(TExportFontStyleBIS::efsYes); }, bigRedBold},
      {[](TExportRow*) {}, bigRed},
      {[&](TExportRow*) { sheet->NewCellFont().SetName(u"Tahoma"); }, tahoma},
      {[&](TExportRow*) { sheet->NewCellFont().SetName(u""); }, bigRed},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    TExportRow* current = sheet->AddRow();
    steps[i].Change(current);
    TExportCell* cells[] = {current->AddCellString(u"t"), current->AddCellNumber(1, 2), current->AddCellEmpty()};
    // The next row is added before the checks, so the cells are read when theirs is no longer the
    // last row.
    sheet->AddRow();
    for (TExportCell* cell : cells) {
      // The first check reads the font the cell shows, the second the one stored in the book under
      // the id in the cell's style; both must be the expected font.
      EXPECT_TRUE(cell->Font_ReadOnly() == steps[i].Expected) << i << " " << StringToUtf8(cell->Font_ReadOnly().FootPrint());
      EXPECT_TRUE(book.Fonts().GetI(cell->Style().FontId()) == steps[i].Expected) << i;
    }
  }
  // Eight steps with three cells each use just five different fonts, so equal fonts have to share
  // one entry. A higher count would mean that duplicates or passing states were stored.
  EXPECT_EQ(book.Fonts().Count(), 5);
}

TEST_F(ExportCellTest, SettersChainAndStopColumnMeasuring) {
  TExportCell* cell = row->AddCellString(u"x")->SetCalculateColWidth(true);
  EXPECT_TRUE(cell->CalculateColWidth());
  // Rotated text and stacked text both switch column measuring off as a side effect of their
  // setters.
  cell->SetRotation(45);
  EXPECT_FALSE(cell->CalculateColWidth());
  cell->SetRotation(0)->SetCalculateColWidth(true)->SetOrientation(TExportFlowOrientation::efoTopToBottom);
  EXPECT_FALSE(cell->CalculateColWidth());
  // Here the order is reversed: wrapping is already on when measuring is asked for, and the
  // request is refused.
  TExportCell* wrapped = row->AddCellString(u"y")->SetWrapText(true)->SetCalculateColWidth(true);
  EXPECT_FALSE(wrapped->CalculateColWidth());
  // Width belongs to the column and height to the row. This is the second cell, so 150 lands in
  // column 1 and is read back through the cell.
  wrapped->SetWidth(150)->SetHeight(30)->SetBGColor(clNavy)->SetFontColor(clWhite);
  EXPECT_EQ(sheet->Cols().GetI(1)->Width(), 150);
  EXPECT_EQ(wrapped->Width(), 150);
  EXPECT_EQ(row->Height(), 30);
  // Forced automatic height discards the fixed 30; -1 stands for no fixed height.
  wrapped->SetCalculateRowHeight(TExportCalculateRowHeight::erhForceAuto);
  EXPECT_EQ(row->Height(), -1);
  // A missing leading "=" is added and an existing one is not doubled. The sum takes zero-based
  // left, top, right and bottom: 0, 0, 2, 1 gives A1:C2.
  EXPECT_EQ(wrapped->SetFormula(u"A1+1")->Formula(), u"=A1+1");
  EXPECT_EQ(wrapped->SetFormula(u"=B2")->Formula(), u"=B2");
  EXPECT_EQ(wrapped->SetFormulaSum(0, 0, 2, 1)->Formula(), u"=SUM(A1:C2)");
}

TEST_F(ExportCellTest, SpansAppendEmptyCells) {
  TExportCell* last = row->AddCellString(u"x");
  // A span needs cells to cover: 3 on the only cell appends two empty ones.
  last->SetColSpan(3);
  ASSERT_EQ(row->Cells().Count(), 3);
  EXPECT_EQ(row->Cells().GetC(2)->CellType(), TExportCellType::ectEmpty);
  EXPECT_EQ(row->Cells().GetC(2)->Style().VAlignment(), TCellVAlignment::cavAuto);  // cleared style
  EXPECT_EQ(last->RangeWithSpan(), u"A1:C1");
  // Spans below 1 are raised to 1, both for 0 and for -3, and the range text is then a single
  // cell.
  last->SetColSpan(0);
  EXPECT_EQ(last->ColSpan(), 1);
  EXPECT_EQ(last->SetRowSpan(-3)->RowSpan(), 1);
  EXPECT_EQ(last->RangeWithSpan(), u"A1");
}

TEST_F(ExportCellTest, TransformKeepsTheDataAtTheSamePosition) {
  row->AddCellEmpty();
  TExportCell* text = row->AddCellString(u"12.5");
  text->SetFormula(u"=X1");
  // The column span reaches one past the last cell, so an empty third cell is appended; hence the
  // count of 3 further down.
  text->SetColSpan(2)->SetRowSpan(2)->SetBGColor(clLime);
  // The new cell takes over the slot, spans, formula and colour of the old one. Code must go on
  // with the returned pointer, as the row now holds a different object.
  TExportCell* number = text->Transform(ClassOf<TExportCellNumber>());
  EXPECT_EQ(number->CellType(), TExportCellType::ectNumber);
  EXPECT_EQ(number->ColIndex(), 1);
  EXPECT_EQ(row->Cells().GetC(1), number);
  EXPECT_EQ(number->ColSpan(), 2);
  EXPECT_EQ(number->RowSpan(), 2);
  EXPECT_EQ(number->Formula(), u"=X1");
  EXPECT_EQ(number->BGColor(), clLime);
  EXPECT_EQ(row->Cells().Count(), 3);
  // Asking for the class the cell already has, or for none, returns the same cell.
  EXPECT_EQ(number->Transform(ClassOf<TExportCellNumber>()), number);
  EXPECT_EQ(number->Transform(nullptr), number);

  // An empty cell given a text becomes a string cell.
  TExportCell* empty = row->Cells().GetC(0);
  TExportCell* filled = empty->SetSqlText(u"now text");
  EXPECT_EQ(filled->CellType(), TExportCellType::ectString);
  EXPECT_EQ(row->GetCellSqlText(0), u"now text");

  // Transform swaps the cell within its row, so a cell taken out of its row has to raise.
  TExportCell* loose = static_cast<TExportCell*>(row->Cells().Extract(number));
  try {
    loose->Transform(ClassOf<TExportCellString>());
    ADD_FAILURE();
  } catch (const EWbExportException& e) {
    EXPECT_EQ(e.Message(), u"TExportCell.Transform: The cell is not a part of a row.");
  }
  // Extract hands the cell over without freeing it, so the test must delete it.
  delete loose;
}

TEST_F(ExportCellTest, NumberFormatsOfNumberCells) {
  struct TCase {
    int Decimals;
    int IntegerDigits;
    bool Thousands, NegativeRed;
    const char16_t* Format;
  };
  // The last case has one decimal and three integer digits: three zeros before the point, one
  // after it, and red in the negative half only. Decimals of -1 give no format at all.
  const std::vector<TCase> cases = {
      {2, 1, false, false, u"0.00;\\-0.00"}, {0, 1, false, false, u"0;\\-0"},
      {-1, 1, false, false, u""},            {1, 3, true, true, u"#,##000.0;[Red]\\-#,##000.0"},
  };
  for (const TCase& c : cases) {
    TExportCellNumber* cell = row->AddCellNumber(1.5, c.Decimals);
    cell->SetIntegerDigits(c.IntegerDigits)->SetThousandSep(c.Thousands)->SetNegativeRed(c.NegativeRed);
    EXPECT_EQ(cell->GetExportNumberFormat(), c.Format);
  }
  TExportCellNumber* at = row->AddCellNumber(3, 0);
  // The text format "@" does not become the format of a number cell; the one built from its
  // decimals stays in use.
  at->SetExcelNumberFormat(u"@", false);
  EXPECT_EQ(at->GetExportNumberFormat(), u"0;\\-0");
  // A numeric format is kept as given, and the decimals and the thousands setting are read out of
  // it.
  at->SetExcelNumberFormat(u"#,##0.000");
  EXPECT_EQ(at->GetExportNumberFormat(), u"#,##0.000");
  EXPECT_EQ(at->DecimalPlaces(), 3);
  EXPECT_TRUE(at->ThousandSep());
  TExportCellNumber* general = row->AddCellNumber(1, 0);
  general->SetDecimalPlaces(-1);
  EXPECT_EQ(general->IntegerDigits(), 1);
  // Integer digits need a fixed format, so setting them moves the decimals from -1 to 0.
  general->SetIntegerDigits(3);
  EXPECT_EQ(general->DecimalPlaces(), 0);

  TExportCell* text = row->AddCellString(u"2.5");
  // The text is read as the new cell's value, and "0.0" gives it one decimal.
  TExportCell* converted = text->SetExcelNumberFormatAndTransform(u"0.0");
  EXPECT_EQ(converted->CellType(), TExportCellType::ectNumber);
  EXPECT_EQ(static_cast<TExportCellNumber*>(converted)->Value(), 2.5);
  EXPECT_EQ(static_cast<TExportCellNumber*>(converted)->DecimalPlaces(), 1);
}

TEST_F(ExportCellTest, DisplayTextsOfNumbers) {
  struct TCase {
    double Value;
    int Decimals;
    int IntegerDigits;
    bool Thousands;
    const char16_t* Text;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Halves round away from zero as written in decimal: 2.675 is stored slightly below that value
  // and still shows 2.68, and -2.5 shows -3. A value rounded to zero loses its minus sign. With -1
  // decimals at most 15 significant digits remain, so 0.1 + 0.2 shows 0.3.
  const std::vector<TCase> cases = {
      {1.5, 2, 1, false, u"1.50"},          {1234567.891, 2, 1, true, u"1,234,567.89"},
      {-0.004, 2, 1, false, u"0.00"},       {42, 2, 4, false, u"0042.00"},
      {7.25, 1, 5, true, u"00,007.3"},      {0.1 + 0.2, -1, 1, false, u"0.3"},
      {1e20, -1, 1, false, u"1E20"},        {0.00001, -1, 1, false, u"1E-5"},
      {123456789012345678.0, -1, 1, false, u"1.23456789012346E17"},
      {nan, 2, 1, false, u""},              {std::numeric_limits<double>::infinity(), -1, 1, false, u""},
      {1e-13, 2, 1, false, u"0.00"},        {2.675, 2, 1, false, u"2.68"},
      {9.995, 2, 1, false, u"10.00"},       {-2.5, 0, 1, false, u"-3"},
      {999999.5, 0, 1, true, u"1,000,000"}, {0.05, 1, 1, false, u"0.1"},
  };
  for (const TCase& c : cases) {
    TExportCellNumber* cell = row->AddCellNumber(c.Value, c.Decimals);
    cell->SetIntegerDigits(c.IntegerDigits)->SetThousandSep(c.Thousands);
    EXPECT_EQ(cell->FormattedText(), c.Text) << c.Value;
  }
  // Zero is empty while unassigned or shown as empty; non-finite values are always empty.
  TExportCellNumber* zero = row->AddCellNumber(0, 2);
  EXPECT_FALSE(zero->IsEmptyValue());
  zero->SetEmptyIfZero(true);
  EXPECT_TRUE(zero->IsEmptyValue());
  EXPECT_EQ(zero->GetSqlText(), u"");
  TExportCellNumber* infinite = row->AddCellNumber(-std::numeric_limits<double>::infinity(), 2);
  EXPECT_TRUE(infinite->IsEmptyValue());
  EXPECT_EQ(infinite->GetSqlText(), u"");

  // With no thousand separator set and a comma for decimals, a point separates the groups. The SQL
  // text ignores these settings.
  FormatSettings().DecimalSeparator = u',';
  FormatSettings().ThousandSeparator = 0;
  TExportCellNumber* local = row->AddCellNumber(1234.5, 1);
  local->SetThousandSep(true);
  EXPECT_EQ(local->FormattedText(), u"1.234,5");
  EXPECT_EQ(local->GetSqlText(), u"1234.5");
  local->SetFormattedText(u"3,25");
  EXPECT_EQ(local->Value(), 3.25);
  // A display text that does not fit the decimal comma clears the value, whereas a refused SQL
  // text below leaves the old value in place.
  local->SetFormattedText(u"3.25");
  EXPECT_EQ(local->Value(), 0);
  EXPECT_FALSE(local->ValueAssigned());
  local->SetSqlText(u"6.5");
  EXPECT_EQ(local->Value(), 6.5);
  for (const char16_t* refused : {u"inf", u"nan", u"0x10", u" 1", u"1e999", u""}) {
    // Set anew for each text, so that a value changed by one refused text cannot affect the check
    // of the next.
    local->SetValue(9);
    local->SetSqlText(refused);
    EXPECT_EQ(local->Value(), 9) << StringToUtf8(refused);
  }
}

TEST_F(ExportCellTest, MeasuringWrappedTextNeedsTheRowMode) {
  TTextExporter exporter;
  TExportCellString* cell = row->AddCellString(u"aaaa bbbb cccc");  // 98 px in one line
  cell->SetWrapText(true);
  EXPECT_EQ(cell->GetCellHeight(exporter, 50), 17);  // single-line rows do not wrap
  row->SetCalculateRowHeight(TExportCalculateRowHeight::erhForceAuto);
  // At 50 px each word takes its own line; at 100 px the whole 98 px fit on one.
  EXPECT_EQ(cell->GetCellHeight(exporter, 50), 3 * 17);
  EXPECT_EQ(cell->GetCellHeight(exporter, 100), 17);
  cell->SetColSpan(2);
  EXPECT_EQ(cell->GetCellHeight(exporter, 50), 17);  // a span in forced-auto rows measures one line
  row->SetCalculateRowHeight(TExportCalculateRowHeight::erhMultiLine);
  EXPECT_EQ(cell->GetCellHeight(exporter, 50), 3 * 17);
  // The width is that of the unwrapped text, even though the cell wraps.
  EXPECT_EQ(cell->GetCellWidth(exporter), 98);
}

}  // namespace
