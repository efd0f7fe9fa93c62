// Our writer on the writer workloads: the workbook model filled as the result export fills
// it, then saved. The peer is handed the same cells in PeerBench.cpp.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchMeasure.h"
#include "bench/Workloads.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Graphics.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"
#include "workbook/xlsx/WbExport_Vcl.h"

namespace {

using bench::TExportShape;
using bench::TNumberGrid;

// TColor keeps red in the low byte.
constexpr TColor Bgr(uint32_t aRgb) {
  // Red and blue change places and green stays: navy 0x000080 becomes 0x800000. The shift binds
  // tighter than the mask, so the first term is the red byte moved down and then cut out.
  return static_cast<TColor>((aRgb >> 16 & 0xFF) | (aRgb & 0xFF00) | (aRgb & 0xFF) << 16);
}

void AddHeader(TExportWorkSheet* aSheet) {
  TExportRow* row = aSheet->AddRow(-1);
  for (int c = 0; c < TExportShape::kColumns; ++c) {
    row->AddCellString(Utf8ToString(bench::kHeaderTexts[c]))
        ->SetBGColor(Bgr(bench::kHeaderBackgroundRgb))
        ->SetFontColor(Bgr(bench::kHeaderFontRgb))
        ->SetWidth(bench::kHeaderWidthPixels[c])
        ->SetWrapText(true)
        ->SetAlignment(TCellHAlignment::cahCenter)
        ->SetVAlignment(TCellVAlignment::cavCenter)
        ->SetCalculateRowHeight(TExportCalculateRowHeight::erhForceAuto);
  }
}

// Both text columns go through here, so each of their cells wraps and asks for an automatic row
// height; the number cells do neither.
void AddText(TExportRow* aRow, const std::string& aText) {
  aRow->AddCellString(Utf8ToString(aText))->SetWrapText(true)->SetCalculateRowHeight(
      TExportCalculateRowHeight::erhForceAuto);
}

void FillExportSheet(TWbExport& aBook, const TExportShape& aShape, int aSheet) {
  TExportWorkSheet* sheet = aBook.AddWorkSheet(Utf8ToString(bench::SheetTitle(aSheet)), -1);
  AddHeader(sheet);
  const int64_t rows = aShape.SheetRows(aSheet);
  for (int64_t r = 0; r < rows; ++r) {
    // Cells are appended from left to right, so the order of these calls is the column order of
    // kHeaderTexts.
    TExportRow* row = sheet->AddRow(-1);
    AddText(row, aShape.GroupText(aSheet, r));
    row->AddCellNumber(aShape.Length(aSheet, r), 2);
    row->AddCellNumber(static_cast<double>(aShape.Quantity(aSheet, r)), 0);
    AddText(row, aShape.DescriptionText(aSheet, r));
    // The Notes cell is added although it is empty, so that the model holds five cells in each
    // data row.
    row->AddCellString(u"");
  }
}

// As the embedding program does at load: start the writer and its exporters, and name the
// date and time formats.
void StartWriter() {
  // A static local is initialised once per process, so both benchmarks can call StartWriter and
  // the start functions still run a single time. The callers do so before the loop, which keeps
  // the start-up out of the measured time.
  static const bool started = [] {
    WbExportStart();
    WbExportVclStart();
    WbExportDateFormat = WBEXPORT_SYS_DATE;
    WbExportTimeFormat = WBEXPORT_SYS_TIME;
    return true;
  }();
  (void)started;
}

void Save(benchmark::State& aState, TWbExport& aBook, const std::string& aPath) {
  // SkipWithError marks the run as failed but does not leave the function, so the caller still
  // goes on to its report.
  if (!aBook.SaveToFile(Utf8ToString(aPath), false)) aState.SkipWithError("our writer did not save the workbook");
}

void OursExportShape(benchmark::State& aState) {
  // The arguments come in the order of the lists in ExportShapeSizes: the row count first, then
  // the percentage of distinct texts.
  const TExportShape shape{aState.range(0), static_cast<int>(aState.range(1))};
  const std::string path = bench::OutputPath();
  StartWriter();
  for (auto _ : aState) {
    // The book lives inside the iteration, so filling the model, saving it and destroying it are
    // all timed.
    TWbExport book;
    for (int s = 0; s < TExportShape::kSheets; ++s) FillExportSheet(book, shape, s);
    Save(aState, book, path);
  }
  bench::ReportMemoryAndFile(aState, path);
}

void OursNumberGrid(benchmark::State& aState) {
  // The argument counts cells, not rows: 10000 cells make 500 rows of 20.
  const TNumberGrid grid{aState.range(0)};
  const std::string path = bench::OutputPath();
  StartWriter();
  for (auto _ : aState) {
    TWbExport book;
    TExportWorkSheet* sheet = book.AddWorkSheet(u"Numbers", -1);
    for (int64_t r = 0; r < grid.Rows(); ++r) {
      TExportRow* row = sheet->AddRow(-1);
      for (int c = 0; c < TNumberGrid::kColumns; ++c) row->AddCellNumber(TNumberGrid::Value(r, c), -1);
    }
    Save(aState, book, path);
  }
  bench::ReportMemoryAndFile(aState, path);
}

void ExportShapeSizes(benchmark::internal::Benchmark* aBench) {
  // ArgsProduct combines each row count with each percentage, which gives eight runs. Real time is
  // used so that waiting for the disk counts too.
  aBench->ArgsProduct({{1000, 10000, 100000, 1000000}, {10, 90}})
      ->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

void NumberGridSizes(benchmark::internal::Benchmark* aBench) {
  aBench->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

// The "/default" suffix gives this run the same ending as the peer's, whose name BENCHMARK_CAPTURE
// builds as PeerExportShape/default.
BENCHMARK(OursExportShape)->Name("OursExportShape/default")->Apply(ExportShapeSizes);
BENCHMARK(OursNumberGrid)->Name("OursNumberGrid/default")->Apply(NumberGridSizes);
