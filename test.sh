#!/usr/bin/env bash
# Sets up what is missing, builds the normal and the sanitizer build, and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
jobs=$(nproc)

scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build -j"$jobs" --output-on-failure

scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DRK_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j"$jobs" --output-on-failure
