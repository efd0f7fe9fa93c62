/*
 * Checks that worksheets built cell by cell come out with the expected column widths, row heights,
 * fonts and number formats. One helper fills three sheets of a single book, and the test then lets
 * each sheet calculate its layout through a text exporter with fixed character metrics. Because
 * the sheets share the book's font list, identical styling has to end in shared entries, which the
 * footprint and font counts confirm.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/workbook/model/WorkbookTestSupport.h"

namespace {

using wbtest::TModelScope;
using wbtest::TTextExporter;

struct THeader {
  std::u16string Caption;
  double Width;
};

// The three worksheets of a result export: navy header cells with white wrapped text,
// widths set through the cells, then data rows of text and number cells.
void AddSheet(TWbExport& aBook, const std::u16string& aTitle, const std::vector<THeader>& aHeaders,
              const std::vector<std::u16string>& aGroups) {
  TExportWorkSheet* sheet = aBook.AddWorkSheet(aTitle);
  TExportRow* header = sheet->AddRow();
  for (const THeader& h : aHeaders)
    header->AddCellString(h.Caption)
        ->SetBGColor(0x800000)
        ->SetFontColor(0xFFFFFF)
        ->SetWidth(h.Width)
        ->SetWrapText(true)
        ->SetAlignment(TCellHAlignment::cahCenter)
        ->SetVAlignment(TCellVAlignment::cavCenter)
        ->SetCalculateRowHeight(TExportCalculateRowHeight::erhForceAuto);
  for (size_t i = 0; i < aGroups.size(); ++i) {
    TExportRow* row = sheet->AddRow();
    row->AddCellString(aGroups[i])->SetWrapText(true)->SetCalculateRowHeight(TExportCalculateRowHeight::erhForceAuto);
    // Two decimals turn 12345 / 100.0 into the text 123.45, which the test reads back from the
    // second sheet.
    row->AddCellNumber(12345 / 100.0, 2);
    row->AddCellNumber(static_cast<double>(i + 1), 0);
  }
}

TEST(ResultLayout, WidthsHeightsAndSharedFootprints) {
  TModelScope scope;
  TWbExport book;
  AddSheet(book, u"Stock sheets", {{u"Material group", 200}, {u"Length", 100}, {u"Quantity", 100}}, {u"Steel"});
  AddSheet(book, u"Cut parts",
           {{u"Material group", 200}, {u"Length", 100}, {u"Quantity", 100}, {u"Description", 400}, {u"Extra", 150}},
           {u"Steel", u"Aluminium"});
  AddSheet(book, u"Waste pieces", {{u"Material group of the remaining waste pieces", 200}, {u"Length", 100},
                                   {u"Quantity of the pieces", 100}}, {u"Wood"});
  TTextExporter exporter;
  const std::vector<std::vector<double>> widths = {{200, 100, 100}, {200, 100, 100, 400, 150}, {200, 100, 100}};
  // Header lines at the fake 7 px a character: "Material group of the remaining waste pieces"
  // takes two lines at 200 px, "Quantity of the pieces" two at 100 px.
  const std::vector<double> headerHeights = {17, 17, 34};
  // Gathers the style footprints of all 3 + 5 + 3 = 11 header cells. A single entry must remain,
  // so the differing widths may not enter the footprint.
  std::set<std::u16string> headerFootprints;
  for (int32_t s = 0; s < 3; ++s) {
    TExportWorkSheet* sheet = book.WorkSheets().GetWS(s);
    TDoubleList colWidths;
    TDoubleList rowHeights;
    sheet->CalculateColWidthsRowHeights(exporter, colWidths, rowHeights, -1);
    // Asserted rather than expected, because the loop below indexes widths[s] by the calculated
    // count.
    ASSERT_EQ(colWidths.Count(), static_cast<int32_t>(widths[s].size()));
    for (int32_t c = 0; c < colWidths.Count(); ++c) EXPECT_EQ(colWidths[c], widths[s][static_cast<size_t>(c)]);
    EXPECT_EQ(rowHeights[0], headerHeights[static_cast<size_t>(s)]) << s;
    for (int32_t r = 1; r < rowHeights.Count(); ++r) EXPECT_EQ(rowHeights[r], 17) << s << " " << r;
    const TExportCells& header = sheet->Rows().GetI(0)->Cells();
    for (int32_t c = 0; c < header.Count(); ++c) headerFootprints.insert(header.GetC(c)->Style().FootPrint(u""));
  }
  EXPECT_EQ(headerFootprints.size(), 1u);
  // The white header font is the one addition to the font at index 0, however many header cells
  // ask for it.
  EXPECT_EQ(book.Fonts().Count(), 2);
  EXPECT_EQ(book.Fonts().GetI(1).Color(), 0xFFFFFF);
  TExportCell* number = nullptr;
  // The column comes before the row: column 1 of row 2 is the number in the Aluminium row, whereas
  // column 2 of row 1 would hold the quantity 1.
  ASSERT_TRUE(book.WorkSheets().GetWS(1)->FindCell(1, 2, number));
  EXPECT_EQ(number->FormattedText(), u"123.45");
  EXPECT_EQ(number->GetExportNumberFormat(), u"0.00;\\-0.00");
  EXPECT_EQ(number->Style().FontId(), 0);
}

}  // namespace
