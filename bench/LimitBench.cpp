// The physical limit of the job: zlib's deflate alone over the XML of a finished package at
// the writers' level, and a plain write of the finished file. $RK_BENCH_XLSX names the package.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <string>

#include "bench/BenchMeasure.h"
#include "bench/PackageXml.h"

namespace {

std::string InputPackage(benchmark::State& aState) {
  const char* path = std::getenv("RK_BENCH_XLSX");
  if (!path || !*path) {
    aState.SkipWithError("RK_BENCH_XLSX names no package");
    return {};
  }
  return bench::ReadFile(path);
}

// One raw deflate stream over all the bytes, as an archive entry is deflated.
size_t DeflateOnce(const std::string& aXml, std::string& aOut) {
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  aOut.resize(deflateBound(&z, aXml.size()));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(aXml.data()));
  z.next_out = reinterpret_cast<Bytef*>(aOut.data());
  size_t left = aXml.size();
  int rc = Z_OK;
  // avail_in is 32-bit: feed the input in slices.
  while (rc == Z_OK) {
    const uInt slice = left > (1u << 30) ? (1u << 30) : static_cast<uInt>(left);
    z.avail_in = slice;
    left -= slice;
    z.avail_out = static_cast<uInt>(aOut.size() - z.total_out);
    rc = deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
  }
  const size_t packed = z.total_out;
  deflateEnd(&z);
  return rc == Z_STREAM_END ? packed : 0;
}

void ZlibDeflateAlone(benchmark::State& aState) {
  const std::string package = InputPackage(aState);
  if (package.empty()) return;
  const std::string xml = bench::PackageXml(package);
  std::string out;
  size_t packed = 0;
  for (auto _ : aState) packed = DeflateOnce(xml, out);
  if (packed == 0) aState.SkipWithError("deflate failed");
  bench::ReportMemoryAndFile(aState, "");
  aState.counters["file_bytes"] = static_cast<double>(packed);
  aState.counters["xml_bytes"] = static_cast<double>(xml.size());
}

void PlainWrite(benchmark::State& aState) {
  const std::string package = InputPackage(aState);
  if (package.empty()) return;
  const std::string path = bench::OutputPath();
  for (auto _ : aState) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    size_t done = 0;
    while (fd >= 0 && done < package.size()) {
      const size_t block = std::min<size_t>(package.size() - done, 1 << 20);
      const ssize_t n = write(fd, package.data() + done, block);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    if (fd < 0 || close(fd) != 0 || done != package.size()) aState.SkipWithError("the plain write failed");
  }
  bench::ReportMemoryAndFile(aState, path);
}

}  // namespace

BENCHMARK(ZlibDeflateAlone)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWrite)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
