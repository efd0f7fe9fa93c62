// Workload 3, peer: the result export's aggregation done straight on the solution's data, and
// the export's three worksheets written by the peer. Stock sheets are counted by id, cut parts
// by (material group, length, description), waste pieces at least as long as their material's
// minimum by (material group, length), each table in the order of first appearance; only
// sheets of the plotter's material kinds take part.

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BenchMeasure.h"
#include "bench/PeerWorkbook.h"
#include "bench/Workloads.h"
#include "hostsim/SolutionJson.h"
#include "platform/rtl/SysUtils.h"

namespace {

using bench::TPeerFormats;
using hostsim::TSolutionData;

// A bit set indexed by material kind: the value 2 has only bit 1 set, so only kind 1 passes the
// test in Aggregate.
constexpr unsigned kPlotterKinds = 1u << 1;  // one-dimensional stock, as the plug-in declares

// One row of a result table. Length is held in hundredths and divided when written: 123450 appears
// as 1234.50. Description stays empty for stock sheets and waste pieces.
struct TRecord {
  std::string Group;
  uint32_t Length = 0;
  std::string Description;
  int64_t Quantity = 0;
};

// Counts equal keys and keeps the order of first appearance. The vector holds the rows and the map
// leads from a key to its row's index; an index stays valid when the vector grows, where a pointer
// would not. Rows are never removed.
class TTable {
public:
  void Count(const std::string& aKey, const std::string& aGroup, uint32_t aLength,
             const std::string& aDescription = {}) {
    // The current size is offered as the index of a new row, so it must be read before push_back.
    // A known key changes neither container: the keys A, B, A give the indices 0, 1, 0 and the
    // quantities 2 and 1. A row keeps the texts of its first call.
    auto [it, added] = theIndex.try_emplace(aKey, theRecords.size());
    if (added) theRecords.push_back({aGroup, aLength, aDescription, 0});
    ++theRecords[it->second].Quantity;
  }
  const std::vector<TRecord>& Records() const { return theRecords; }

private:
  std::vector<TRecord> theRecords;
  std::unordered_map<std::string, size_t> theIndex;
};

struct TTables {
  TTable Stock, Parts, Wastes;
};

TTables Aggregate(const TSolutionData& aSolution) {
  // Converted once per material and held at the same index as in Materials, so that the loops
  // below need no conversion for each sheet or part.
  std::vector<std::string> groups;
  for (const auto& material : aSolution.Materials) groups.push_back(StringToUtf8(material.Group));
  TTables tables;
  for (const auto& sheet : aSolution.Sheets) {
    const auto& material = aSolution.Materials[sheet.Material];
    // The test for 7 comes first and keeps the shift within range. Kind 0 gives 2 & 1 = 0 and is
    // skipped. Skipping a sheet also leaves out its parts and waste pieces.
    if (material.Kind > 7 || (kPlotterKinds & (1u << material.Kind)) == 0) continue;
    const std::string& group = groups[sheet.Material];
    // Every sheet of one stock id has the same material and length.
    tables.Stock.Count(std::to_string(sheet.Id), group, sheet.Length);
    for (const auto& format : sheet.Formats) {
      // The group is that of the part's own material, which is looked up apart from the sheet's.
      const std::string& partGroup = groups[format.Material];
      const std::string description = StringToUtf8(format.Description);
      // The group's size in front keeps keys apart when texts contain colons: group "A:1", length
      // 2, text "x" and group "A", length 1, text "2:x" would both give "A:1:2:x", but start with
      // "3:" and "1:" here.
      tables.Parts.Count(std::to_string(partGroup.size()) + ":" + partGroup + ":" + std::to_string(format.Length) +
                             ":" + description,
                         partGroup, format.Length, description);
    }
    for (const auto& waste : sheet.Wastes) {
      // A piece exactly as long as the minimum is counted.
      if (waste.Length < material.MinWasteLength) continue;
      tables.Wastes.Count(group + ":" + std::to_string(waste.Length), group, waste.Length);
    }
  }
  return tables;
}

void WriteTable(lxw_workbook* aBook, const TPeerFormats& aFormats, const char* aTitle, const TTable& aTable,
                int aColumns) {
  lxw_worksheet* sheet = workbook_add_worksheet(aBook, aTitle);
  bench::WritePeerHeader(sheet, aFormats, bench::kHeaderTexts, bench::kHeaderWidthPixels, aColumns);
  lxw_row_t row = 1;
  for (const TRecord& record : aTable.Records()) {
    worksheet_write_string(sheet, row, 0, record.Group.c_str(), aFormats.Text);
    worksheet_write_number(sheet, row, 1, record.Length / 100.0, aFormats.Length);
    worksheet_write_number(sheet, row, 2, static_cast<double>(record.Quantity), aFormats.Quantity);
    // With three columns the table ends at Quantity; with five, the description and the empty
    // notes text follow.
    if (aColumns > 3) {
      worksheet_write_string(sheet, row, 3, record.Description.c_str(), aFormats.Text);
      worksheet_write_string(sheet, row, 4, "", nullptr);
    }
    ++row;
  }
}

void PeerExport(benchmark::State& aState, bool aConstantMemory) {
  const char* file = std::getenv("RK_BENCH_SOLUTION");
  if (!file) return aState.SkipWithError("RK_BENCH_SOLUTION names no solution");
  const TSolutionData solution = hostsim::LoadSolution(file);
  const std::string path = bench::OutputPath();
  // Stands after the loading, so the peak leaves out what parsing needed for a time. The solution
  // itself is still held and stays part of the figure.
  bench::ResetPeakResident();
  for (auto _ : aState) {
    const auto start = std::chrono::steady_clock::now();
    const TTables tables = Aggregate(solution);
    lxw_workbook* book = bench::NewPeerWorkbook(path, aConstantMemory);
    const TPeerFormats formats = bench::AddPeerFormats(book);
    WriteTable(book, formats, "Stock sheets", tables.Stock, 3);
    WriteTable(book, formats, "Cut parts", tables.Parts, 5);
    WriteTable(book, formats, "Waste pieces", tables.Wastes, 3);
    bench::ClosePeerWorkbook(aState, book);
    // The clock covers aggregation, writing and closing. The tables are freed at the end of the
    // iteration, after this reading.
    aState.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  bench::ReportMemoryAndFile(aState, path);
}

}  // namespace

BENCHMARK_CAPTURE(PeerExport, default, false)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PeerExport, constant_memory, true)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
