#pragma once
// What the peer's benchmarks share: a workbook in either mode, the export's formats, and a
// header row written as the result export writes it.

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <string>

namespace bench {

struct TPeerFormats {
  lxw_format* Header;
  lxw_format* Text;
  lxw_format* Length;
  lxw_format* Quantity;
};

lxw_workbook* NewPeerWorkbook(const std::string& aPath, bool aConstantMemory);
TPeerFormats AddPeerFormats(lxw_workbook* aBook);
// Sets the column widths (in pixels, as the export gives them) and writes the header row.
void WritePeerHeader(lxw_worksheet* aSheet, const TPeerFormats& aFormats, const char* const* aTexts,
                     const int* aWidthPixels, int aColumns);
void ClosePeerWorkbook(benchmark::State& aState, lxw_workbook* aBook);

}  // namespace bench
