// Workload 3, ours: the result export through the plug-in's boundary, from BatchSaveResult to
// the closed file, with the host stand-in's objects over the solution of $RK_BENCH_SOLUTION.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/BenchMeasure.h"
#include "hostsim/FakeHost.h"
#include "hostsim/HostAbi.h"
#include "hostsim/PluginSession.h"
#include "hostsim/SolutionJson.h"
#include "platform/ole/OleAuto.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr uint8_t stFile = 0;
constexpr uint32_t kHostWindow = 0x00010001;

// Answers whether the plug-in saved the workbook; aSeconds is the call's own time.
bool SaveResult(hostsim::THost& aHost, hostsim::TRawInterface aPlugin, const std::string& aPath,
                double& aSeconds, int64_t& aPeak) {
  // The solution object and the path text are built before the reset and the clock, so their cost
  // is not in the measured time.
  hostsim::TFakeRef solution = aHost.NewSolution();
  TBstr path(Utf8ToString(aPath));
  uint8_t result = 0;
  // Trimming the heap takes time of its own, so it stands before the clock starts; likewise the
  // peak is read only after the elapsed time is taken.
  bench::ResetPeakResident();
  const auto start = std::chrono::steady_clock::now();
  const HRESULT hr = aPlugin.Call(hostsim::psBatchSaveResult, kHostWindow, stFile, path.Get(), solution.Get(),
                                  &result);
  aSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  aPeak = bench::PeakResidentBytes();
  return !Failed(hr) && result == hostsim::vprOK;
}

void OursExport(benchmark::State& aState) {
  const char* file = std::getenv("RK_BENCH_SOLUTION");
  if (!file) return aState.SkipWithError("RK_BENCH_SOLUTION names no solution");
  hostsim::THost host(hostsim::LoadSolution(file));
  const std::string path = bench::OutputPath();
  int64_t peak = 0;
  for (auto _ : aState) {
    double seconds = 0;
    // The session starts and ends outside the clock of SaveResult. Only the seconds that
    // SaveResult hands back through the captured variable are reported.
    const bool saved = hostsim::RunPluginSession(host, RK_PLUGIN_LIBRARY, hostsim::kHostLanguageId,
                                                 [&](hostsim::TRawInterface aPlugin) {
                                                   return SaveResult(host, aPlugin, path, seconds, peak);
                                                 });
    if (!saved) aState.SkipWithError("the plug-in did not save the result");
    aState.SetIterationTime(seconds);
  }
  bench::ReportMemoryAndFile(aState, path);
  // Replaces the peak that ReportMemoryAndFile has just set, which would also cover the end of the
  // session. The order of these two lines matters.
  aState.counters["peak_rss"] = static_cast<double>(peak);
}

}  // namespace

// Manual time makes the framework use the value given to SetIterationTime instead of its own clock
// around the loop.
BENCHMARK(OursExport)->Name("OursExport/default")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
