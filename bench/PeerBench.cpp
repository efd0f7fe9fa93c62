// The peer writer on the writer workloads, in its default and in its constant-memory mode.
// Content, styles and column widths are those that our writer is handed in OursBench.cpp.

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <string>

#include "bench/BenchMeasure.h"
#include "bench/PeerWorkbook.h"
#include "bench/Workloads.h"

namespace {

using bench::TExportShape;
using bench::TNumberGrid;
using bench::TPeerFormats;

// Writes the rows in ascending order and each row completely before the next. The constant-memory
// mode depends on that, since the library flushes a row as soon as a later one is begun.
void WriteExportSheet(lxw_workbook* aBook, const TPeerFormats& aFormats, const TExportShape& aShape, int aSheet) {
  lxw_worksheet* sheet = workbook_add_worksheet(aBook, bench::SheetTitle(aSheet));
  bench::WritePeerHeader(sheet, aFormats, bench::kHeaderTexts, bench::kHeaderWidthPixels, TExportShape::kColumns);
  const int64_t rows = aShape.SheetRows(aSheet);
  for (int64_t r = 0; r < rows; ++r) {
    // Row 0 holds the header, so data row 0 goes to worksheet row 1. The largest workload puts
    // 333334 data rows on its first sheet, which stays below the 1048576 rows of a worksheet.
    const auto row = static_cast<lxw_row_t>(r + 1);
    worksheet_write_string(sheet, row, 0, aShape.GroupText(aSheet, r).c_str(), aFormats.Text);
    worksheet_write_number(sheet, row, 1, aShape.Length(aSheet, r), aFormats.Length);
    worksheet_write_number(sheet, row, 2, static_cast<double>(aShape.Quantity(aSheet, r)), aFormats.Quantity);
    worksheet_write_string(sheet, row, 3, aShape.DescriptionText(aSheet, r).c_str(), aFormats.Text);
    // Without a format the library stores nothing for an empty text, so this call adds no cell to
    // the file.
    worksheet_write_string(sheet, row, 4, "", nullptr);
  }
}

void PeerExportShape(benchmark::State& aState, bool aConstantMemory) {
  const TExportShape shape{aState.range(0), static_cast<int>(aState.range(1))};
  const std::string path = bench::OutputPath();
  for (auto _ : aState) {
    lxw_workbook* book = bench::NewPeerWorkbook(path, aConstantMemory);
    // Formats belong to their workbook and are freed with it, so each new book needs its own set.
    const TPeerFormats formats = bench::AddPeerFormats(book);
    for (int s = 0; s < TExportShape::kSheets; ++s) WriteExportSheet(book, formats, shape, s);
    // Closing is what assembles the package and writes it to disk, so it has to stay inside the
    // timed loop and before the file size is read.
    bench::ClosePeerWorkbook(aState, book);
  }
  bench::ReportMemoryAndFile(aState, path);
}

void PeerNumberGrid(benchmark::State& aState, bool aConstantMemory) {
  const TNumberGrid grid{aState.range(0)};
  const std::string path = bench::OutputPath();
  for (auto _ : aState) {
    lxw_workbook* book = bench::NewPeerWorkbook(path, aConstantMemory);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Numbers");
    for (int64_t r = 0; r < grid.Rows(); ++r) {
      // There is no header here, so grid row r is worksheet row r, and the cells carry no format.
      for (int c = 0; c < TNumberGrid::kColumns; ++c)
        worksheet_write_number(sheet, static_cast<lxw_row_t>(r), c, TNumberGrid::Value(r, c), nullptr);
    }
    bench::ClosePeerWorkbook(aState, book);
  }
  bench::ReportMemoryAndFile(aState, path);
}

// These sizes equal those in OursBench.cpp. Change both together, or the runs of the two writers
// no longer pair up.
void ExportShapeSizes(benchmark::internal::Benchmark* aBench) {
  aBench->ArgsProduct({{1000, 10000, 100000, 1000000}, {10, 90}})
      ->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

void NumberGridSizes(benchmark::internal::Benchmark* aBench) {
  aBench->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

// The second argument becomes the end of the benchmark's name, and the third is passed on as
// aConstantMemory.
BENCHMARK_CAPTURE(PeerExportShape, default, false)->Apply(ExportShapeSizes);
BENCHMARK_CAPTURE(PeerExportShape, constant_memory, true)->Apply(ExportShapeSizes);
BENCHMARK_CAPTURE(PeerNumberGrid, default, false)->Apply(NumberGridSizes);
BENCHMARK_CAPTURE(PeerNumberGrid, constant_memory, true)->Apply(NumberGridSizes);
