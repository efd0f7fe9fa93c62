#pragma once
// The writer workloads of the benchmarks, generated on the fly from the row index so that
// every writer under test is handed exactly the same cells and no input data is held.

#include <cstdint>
#include <string>

namespace bench {

// Workload 1: a workbook shaped like the result export. Three worksheets share the rows; every
// sheet has a styled header row and rows of a text, a 2-decimal number, an integer, a text
// and an empty text.
struct TExportShape {
  int64_t Rows;            // data rows of all sheets together
  int DistinctPercent;     // distinct texts among the non-empty text cells

  static constexpr int kSheets = 3;
  static constexpr int kColumns = 5;

  int64_t SheetRows(int aSheet) const;
  // The row's texts, numbered over the whole workbook so that repeats cross the sheets.
  std::string GroupText(int aSheet, int64_t aRow) const;
  std::string DescriptionText(int aSheet, int64_t aRow) const;
  double Length(int aSheet, int64_t aRow) const;  // two decimals
  int64_t Quantity(int aSheet, int64_t aRow) const;

private:
  int64_t FirstRow(int aSheet) const;
  int64_t DistinctTexts() const;
  std::string Text(const char* aStem, int64_t aTextIndex) const;
};

const char* SheetTitle(int aSheet);
extern const char* const kHeaderTexts[TExportShape::kColumns];
extern const int kHeaderWidthPixels[TExportShape::kColumns];
inline constexpr uint32_t kHeaderBackgroundRgb = 0x000080;  // navy
inline constexpr uint32_t kHeaderFontRgb = 0xFFFFFF;
inline constexpr const char* kLengthFormat = "0.00;\\-0.00";
inline constexpr const char* kQuantityFormat = "0;\\-0";

// Workload 2: one worksheet of number cells only, 20 columns wide.
struct TNumberGrid {
  int64_t Cells;
  static constexpr int kColumns = 20;
  int64_t Rows() const { return Cells / kColumns; }
  static double Value(int64_t aRow, int aColumn);
};

}  // namespace bench
