/*
 * Checks the specialised cell kinds of a row: percent, currency, scientific, fraction and boolean
 * cells, and the cells made from variants. For the number kinds it compares the displayed text
 * with the number format that is exported, then goes the other way and reads typed texts back into
 * values. Later tests cover what a copy takes over, how a plain number cell turns into another
 * kind when it gets that kind's format, and which kind a variant leads to. The tests are table
 * driven and add their cells to a single row supplied by the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/workbook/model/WorkbookTestSupport.h"
#include "workbook/model/ExportCellBoolean.h"
#include "workbook/model/ExportCellDateTime.h"
#include "workbook/model/ExportCellNumberKinds.h"

namespace {

using wbtest::TModelScope;
using P = TExportCellCurrencyPosition;

// The scope is declared first so that it exists before the workbook and outlives it. The row
// belongs to the book, so the pointer is good as long as the fixture is.
class CellKindsTest : public ::testing::Test {
protected:
  TModelScope scope;
  TWbExport book;
  TExportRow* row = book.AddWorkSheet(u"S")->AddRow();
};

TEST_F(CellKindsTest, TextsAndFormatsOfTheNumberKinds) {
  // The cell is made by a function so that it is created when its case runs, not while the table
  // is being built. Backslashes between question marks in the expected formats only keep the
  // compiler from seeing a trigraph; the text itself holds plain question marks.
  struct TCase {
    std::function<TExportCell*()> Make;
    std::u16string Text;
    const char16_t* Format;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Infinity and NaN give an empty text but keep their format. In scientific form 9.999 rounds to
  // 10.00 at two decimals, so the exponent has to move up to give 1.00E+01. A fraction uses the
  // best denominator within its digits, so 0.3333 with one digit is 1/3, and a whole number shows
  // no fraction. Quote characters inside a currency symbol are dropped, turning "it's" into its.
  const std::vector<TCase> cases = {
      {[&] { return row->AddCellPercent(0.125, 2); }, u"12.50%", u"0.00%;\\-0.00%"},
      {[&] { return row->AddCellPercent(0, 0); }, u"0%", u"0%;\\-0%"},
      {[&] { return row->AddCellPercent(inf, 2); }, u"", u"0.00%;\\-0.00%"},
      {[&] { return row->AddCellCurrency(1234.5, u"EUR", P::ecpAfter, 2); }, u"1,234.50 EUR",
       u"#,##0.00\\ \"EUR\";\\-#,##0.00\\ \"EUR\""},
      {[&] { return row->AddCellCurrency(-2, u"$", P::ecpBefore, 0); }, u"$ -2", u"\"$\"\\ #,##0;\"$\"\\ \\-#,##0"},
      {[&] { return row->AddCellCurrency(3, u"\"it's\"", P::ecpBeforeFill, 1)->SetThousandSep(false); }, u"its 3.0",
       u"\"its\"\\ * 0.0;\"its\"\\ * \\-0.0"},
      {[&] { return row->AddCellScientific(12345, 2, 2); }, u"1.23E+04", u"0.00E+00;\\-0.00E+00"},
      {[&] { return row->AddCellScientific(0.00042, 2, 2); }, u"4.20E-04", u"0.00E+00;\\-0.00E+00"},
      {[&] { return row->AddCellScientific(-10, 2, 3); }, u"-1.00E+001", u"0.00E+000;\\-0.00E+000"},
      {[&] { return row->AddCellScientific(0, 2, 1); }, u"0.00E+0", u"0.00E+0;\\-0.00E+0"},
      {[&] { return row->AddCellScientific(9.999, 2, 2); }, u"1.00E+01", u"0.00E+00;\\-0.00E+00"},
      {[&] { return row->AddCellScientific(std::nan(""), 2, 2); }, u"", u"0.00E+00;\\-0.00E+00"},
      {[&] { return row->AddCellScientific(-inf, 2, 2); }, u"", u"0.00E+00;\\-0.00E+00"},
      {[&] { return row->AddCellFraction(1.75, 1); }, u"1 3/4", u"# ?/?"},
      {[&] { return row->AddCellFraction(0.3333, 1); }, u"1/3", u"# ?/?"},
      {[&] { return row->AddCellFraction(-0.75, 2); }, u"-3/4", u"# ?\?/?\?"},
      {[&] { return row->AddCellFraction(2, 1); }, u"2", u"# ?/?"},
      {[&] { return row->AddCellFraction(1e300, 1); }, u"1" + std::u16string(300, u'0'), u"# ?/?"},
      {[&] { return row->AddCellFraction(inf, 1); }, u"", u"# ?/?"},
      {[&] { return row->AddCellFraction(1.5, 4)->SetNegativeRed(true); }, u"1 1/2", u"# ?\?\?\?/?\?\?\?;[Red]-# ?\?\?\?/?\?\?\?"},
  };
  for (const TCase& c : cases) {
    TExportCell* cell = c.Make();
    EXPECT_EQ(StringToUtf8(cell->FormattedText()), StringToUtf8(c.Text)) << StringToUtf8(c.Format);
    EXPECT_EQ(StringToUtf8(cell->GetExportNumberFormat()), StringToUtf8(c.Format)) << StringToUtf8(c.Text);
  }
  EXPECT_EQ(row->AddCellPercent(1, 2)->CellType(), TExportCellType::ectPercent);
  EXPECT_EQ(row->AddCellCurrency(1, u"", P::ecpBefore, 2)->CellType(), TExportCellType::ectCurrency);
  EXPECT_EQ(row->AddCellCurrency(1, u"", P::ecpBefore, 2)->ThousandSep(), true);
  // Fractions have no cell type of their own and report themselves as numbers.
  EXPECT_EQ(row->AddCellFraction(1, 1)->CellType(), TExportCellType::ectNumber);
  // An explicit format wins.
  EXPECT_EQ(row->AddCellFraction(1, 1)->SetExcelNumberFormat(u"# ?/8", false)->GetExportNumberFormat(), u"# ?/8");
}

TEST_F(CellKindsTest, ReadingTextsBack) {
  struct TCase {
    TExportCell* Cell;
    const char16_t* Text;
    bool Assigned;
    double Value;
  };
  // The cells are created together while the table is built and share one row. Cases that must
  // fail often start from a value other than 0, so that the reset to 0 is visible. In "-1 3/4" the
  // sign covers the whole number and the fraction, giving -1.75 and not -0.25. A currency symbol
  // matches in either case, and a zero denominator is refused.
  const std::vector<TCase> cases = {
      {row->AddCellPercent(0, 2), u"50 %", true, 0.5},
      {row->AddCellPercent(0, 2), u"12.5%", true, 0.125},
      {row->AddCellPercent(1, 2), u"abc", false, 0},
      {row->AddCellCurrency(0, u"eur", P::ecpAfter, 2), u"1234.5 EUR", true, 1234.5},
      {row->AddCellCurrency(0, u"$", P::ecpBefore, 2), u"$ -2", true, -2},
      {row->AddCellCurrency(7, u"$", P::ecpBefore, 2), u"$ x", false, 0},
      {row->AddCellScientific(0, 2, 2), u"1.5E3", true, 1500},
      {row->AddCellFraction(0, 1), u"1 3/4", true, 1.75},
      {row->AddCellFraction(0, 1), u"-1 3/4", true, -1.75},
      {row->AddCellFraction(0, 1), u"3/4", true, 0.75},
      {row->AddCellFraction(0, 1), u"2", true, 2},
      {row->AddCellFraction(0, 1), u"1.5", true, 1.5},
      {row->AddCellFraction(5, 1), u"1/0", false, 0},
      {row->AddCellFraction(5, 1), u"a/b", false, 0},
      {row->AddCellFraction(5, 1), u"x", false, 0},
  };
  for (const TCase& c : cases) {
    c.Cell->SetFormattedText(c.Text);
    // The unchecked cast is valid because the kinds in this table derive from the custom number
    // cell; another kind added here would break it.
    const auto* number = static_cast<TExportCellCustomNumber*>(c.Cell);
    EXPECT_EQ(number->ValueAssigned(), c.Assigned) << StringToUtf8(c.Text);
    EXPECT_DOUBLE_EQ(number->Value(), c.Value) << StringToUtf8(c.Text);
  }
}

TEST_F(CellKindsTest, BooleanCells) {
  TExportCellBoolean* cell = row->AddCellBoolean(true);
  EXPECT_EQ(cell->CellType(), TExportCellType::ectBoolean);
  EXPECT_EQ(cell->FormattedText(), u"True");
  EXPECT_EQ(cell->SqlText(), u"1");
  // An SQL text that is not recognised still counts as a value: the cell turns false and stays
  // assigned.
  cell->SetSqlText(u"yes");
  EXPECT_FALSE(cell->Value());
  EXPECT_TRUE(cell->ValueAssigned());
  for (const auto& [text, value] : std::vector<std::pair<std::u16string, bool>>{
           {u"true", true}, {u"FALSE", false}, {u"-1", true}, {u"0", false}, {u"maybe", false}}) {
    // Starts from the opposite value, so a text that was ignored would fail the check. That also
    // shows "maybe" setting the cell to false.
    cell->SetValue(!value);
    cell->SetFormattedText(text);
    EXPECT_EQ(cell->Value(), value) << StringToUtf8(text);
  }
  // These lists are globals shared by the whole test program, which is why they are emptied again
  // at the end; otherwise later tests would see the German words.
  TrueBoolStrs = {u"Ja"};
  FalseBoolStrs = {u"Nein"};
  // Input matches regardless of case, but the display uses the spelling from the list. The cell
  // was false before, so the change comes from this text.
  cell->SetFormattedText(u"ja");
  EXPECT_EQ(cell->FormattedText(), u"Ja");
  TrueBoolStrs.clear();
  FalseBoolStrs.clear();
}

TEST_F(CellKindsTest, CopiesAndParsedFormatsCarryTheKindsFields) {
  TExportCellCurrency* currency = row->AddCellCurrency(5, u"CHF", P::ecpAfter, 3);
  // The receiving cells are created with different settings from their sources, so a field that
  // Assign skipped would show up in the checks.
  TExportCellCurrency* copy = row->AddCellCurrency(0, u"", P::ecpBefore, 2);
  copy->Assign(currency);
  EXPECT_EQ(copy->FormattedText(), u"5.000 CHF");
  TExportCellScientific* scientific = row->AddCellScientific(1, 2, 3);
  TExportCellScientific* scientificCopy = row->AddCellScientific(1, 2, 1);
  scientificCopy->Assign(scientific);
  EXPECT_EQ(scientificCopy->ExponentDigits(), 3);
  TExportCellFraction* fraction = row->AddCellFraction(1, 3);
  TExportCellFraction* fractionCopy = row->AddCellFraction(1, 1);
  fractionCopy->Assign(fraction);
  EXPECT_EQ(fractionCopy->FractionDigits(), 3);

  // A number cell given a kind's format turns into that kind and keeps its value.
  struct TCase {
    const char16_t* Format;
    TExportCellType Type;
    const char16_t* Text;
  };
  for (const TCase& c : std::vector<TCase>{{u"0.0%", TExportCellType::ectPercent, u"25.0%"},
                                           {u"0.00E+00", TExportCellType::ectNumber, u"2.50E-01"},
                                           {u"# ?\?/?\?", TExportCellType::ectNumber, u"1/4"}}) {
    // The call may return a different cell object, so the result is used from here on. Scientific
    // and fraction cells both report the number type, which leaves the text to tell them apart:
    // 2.50E-01 against 1/4.
    TExportCell* cell = row->AddCellNumber(0.25, 2)->SetExcelNumberFormatAndTransform(c.Format);
    EXPECT_EQ(cell->CellType(), c.Type) << StringToUtf8(c.Format);
    EXPECT_EQ(StringToUtf8(cell->FormattedText()), StringToUtf8(c.Text)) << StringToUtf8(c.Format);
  }
}

TEST_F(CellKindsTest, VariantsBecomeTheCellOfTheirType) {
  struct TCase {
    TVariant Value;
    TExportCellType Type;
    // A null pointer means the SQL text is not compared for that case.
    const char16_t* SqlText;
    int Decimals;  // of number cells; -2 for other kinds
  };
  // Integers are cut to the width of their type: 300 as a byte is 300 - 256 = 44, and -1 as an
  // unsigned 32-bit value is 4294967295. Currency is rounded to four decimals, so 1.23456 gives
  // 1.2346. Dates choose by value: 0.5 and -3.25 become times, 45000 a date and 45000.25 both.
  // Types with no matching kind, such as an unsigned 64-bit value or an error, give an empty cell.
  const std::vector<TCase> cases = {
      {TVariant::FromInteger(TVarType::varSmallint, -7), TExportCellType::ectNumber, u"-7", 0},
      {TVariant::FromInteger(TVarType::varByte, 300), TExportCellType::ectNumber, u"44", 0},
      {TVariant::FromInteger(TVarType::varLongWord, -1), TExportCellType::ectNumber, u"4294967295", 0},
      {TVariant(int64_t{1} << 40), TExportCellType::ectNumber, u"1099511627776", 0},
      {TVariant::FromSingle(0.5F), TExportCellType::ectNumber, u"0.5", 2},
      {TVariant(2.25), TExportCellType::ectNumber, u"2.25", 2},
      {TVariant::FromCurrency(1.23456), TExportCellType::ectCurrency, u"1.2346", -2},
      {TVariant::FromDate(0.5), TExportCellType::ectTime, nullptr, -2},
      {TVariant::FromDate(-3.25), TExportCellType::ectTime, nullptr, -2},
      {TVariant::FromDate(45000.0), TExportCellType::ectDate, nullptr, -2},
      {TVariant::FromDate(45000.25), TExportCellType::ectDateTime, nullptr, -2},
      {TVariant(u"text"), TExportCellType::ectString, u"text", -2},
      {TVariant::FromString(TVarType::varOleStr, u"wide", true), TExportCellType::ectString, u"wide", -2},
      {TVariant::FromString(TVarType::varString, u"ansi"), TExportCellType::ectString, u"ansi", -2},
      {TVariant(true), TExportCellType::ectBoolean, nullptr, -2},
      {TVariant(), TExportCellType::ectEmpty, u"", -2},
      {TVariant::Null(), TExportCellType::ectEmpty, u"", -2},
      {TVariant::FromUInt64(UINT64_MAX), TExportCellType::ectEmpty, u"", -2},
      {TVariant::FromError(5), TExportCellType::ectEmpty, u"", -2},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const TCase& c = cases[i];
    TExportCell* cell = row->AddCellVariant(c.Value);
    // An empty variant must add a cell too, so that position and case number stay in step. The
    // checks after the loop depend on this.
    ASSERT_EQ(cell, row->Cells().GetC(static_cast<int32_t>(i)));
    EXPECT_EQ(cell->CellType(), c.Type) << i;
    if (c.SqlText) {
      EXPECT_EQ(StringToUtf8(cell->SqlText()), StringToUtf8(c.SqlText)) << i;
    }
    // Guards the cast below, which is valid just for plain number cells; currency cells are marked
    // -2 for that reason.
    if (c.Decimals > -2) {
      EXPECT_EQ(static_cast<TExportCellNumber*>(cell)->DecimalPlaces(), c.Decimals) << i;
    }
  }
  // Positions 10 and 14 are those of the 45000.25 and true cases, so a case inserted before them
  // shifts these numbers.
  EXPECT_DOUBLE_EQ(static_cast<TExportCellDateTime*>(row->Cells().GetC(10))->Value(), 45000.25);
  EXPECT_TRUE(static_cast<TExportCellBoolean*>(row->Cells().GetC(14))->Value());
  EXPECT_THROW(TVariant::FromInteger(TVarType::varDouble, 1), EArgumentException);
}

}  // namespace
