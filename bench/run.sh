#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in release mode, runs them and prints one
# Markdown table (the last line is the headline ratio). RK_BENCH_RUNS and RK_BENCH_MAX_SIZE
# trim a run; see bench/report.py.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >&2
# -O2, as every figure so far was measured.
scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  -DRK_BUILD_TESTS=OFF >&2
[[ -x build-bench/bench/rk_bench_peer ]] || { echo "bench: the peer writer is not built" >&2; exit 1; }
exec /usr/bin/python3 bench/report.py "$PWD/build-bench/bench" "$PWD/build-bench/bench-work"
