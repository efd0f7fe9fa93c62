/*
 * Computes the cells of the synthetic workbooks from their indices alone, with no stored state. In
 * the export shape, sheet and row are first turned into a row number over the whole workbook, from
 * which texts and numbers are derived. Equal arguments therefore give equal cells, whichever
 * writer asks and in whatever order.
 */
#include "bench/Workloads.h"

#include <algorithm>

namespace bench {

namespace {

constexpr const char* kTitles[TExportShape::kSheets] = {"Stock sheets", "Cut parts", "Wastes"};

// Spreads the repeats of a text over the workbook instead of repeating in runs.
uint64_t Scramble(uint64_t aValue) { return aValue * 0x9E3779B97F4A7C15ull >> 17; }

}  // namespace

const char* const kHeaderTexts[TExportShape::kColumns] = {"Material group", "Length", "Quantity",
                                                         "Description", "Notes"};
const int kHeaderWidthPixels[TExportShape::kColumns] = {200, 100, 100, 400, 150};

int64_t TExportShape::SheetRows(int aSheet) const {
  const int64_t base = Rows / kSheets;
  // The remainder goes to the first sheets: 1000 rows are split into 334, 333 and 333.
  return base + (aSheet < Rows % kSheets ? 1 : 0);
}

int64_t TExportShape::FirstRow(int aSheet) const {
  int64_t first = 0;
  for (int s = 0; s < aSheet; ++s) first += SheetRows(s);
  return first;
}

int64_t TExportShape::DistinctTexts() const {
  // Each row has two text cells, so 1000 rows at 10 percent give 200 texts. The lower bound of 1
  // keeps the modulus in Text from being zero.
  return std::max<int64_t>(1, 2 * Rows * DistinctPercent / 100);
}

std::string TExportShape::Text(const char* aStem, int64_t aTextIndex) const {
  const int64_t distinct = DistinctTexts();
  // The first `distinct` text cells carry every text once; later cells repeat them.
  const int64_t id = aTextIndex < distinct ? aTextIndex : static_cast<int64_t>(Scramble(aTextIndex) % distinct);
  return aStem + std::to_string(id);
}

std::string TExportShape::GroupText(int aSheet, int64_t aRow) const {
  // Groups take the even text numbers and descriptions the odd ones: with 1000 rows, row 0 of
  // sheet 1 has 668 and 669.
  return Text("Steel tube 40x40x3 / ", 2 * (FirstRow(aSheet) + aRow));
}

std::string TExportShape::DescriptionText(int aSheet, int64_t aRow) const {
  return Text("Frame post ", 2 * (FirstRow(aSheet) + aRow) + 1);
}

double TExportShape::Length(int aSheet, int64_t aRow) const {
  // Gives 2000 to 601999 hundredths, that is 20.00 to 6019.99.
  const uint64_t hundredths = 2000 + Scramble(FirstRow(aSheet) + aRow) % 600000;
  return static_cast<double>(hundredths) / 100.0;
}

int64_t TExportShape::Quantity(int aSheet, int64_t aRow) const {
  // The added 7 draws on another scrambled value than the row's length does; the result lies
  // between 1 and 250.
  return 1 + static_cast<int64_t>(Scramble(FirstRow(aSheet) + aRow + 7) % 250);
}

const char* SheetTitle(int aSheet) { return kTitles[aSheet]; }

double TNumberGrid::Value(int64_t aRow, int aColumn) {
  const uint64_t cell = static_cast<uint64_t>(aRow) * kColumns + static_cast<uint64_t>(aColumn);
  // Cells are numbered row by row, and the values run from 0.00 to 99999.99.
  return static_cast<double>(Scramble(cell) % 10000000) / 100.0;
}

}  // namespace bench
