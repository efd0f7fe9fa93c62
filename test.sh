#!/usr/bin/env bash
# Sets up what is missing, builds the normal and the sanitizer build, and runs every test in both;
# the builds of the project treat warnings as errors.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
jobs=$(nproc)

scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRK_WERROR=ON
ctest --test-dir build -j"$jobs" --output-on-failure

scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DRK_SANITIZE=ON -DRK_WERROR=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j"$jobs" --output-on-failure

# The workbook writer deflates on worker threads: its tests run under ThreadSanitizer too.
tsan_tests=(deflate xlsx zip)
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRK_TSAN=ON -DRK_WERROR=ON >/dev/null
cmake --build build-tsan --target "${tsan_tests[@]/#/test_workbook_}"
for dir in "${tsan_tests[@]}"; do
  TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "build-tsan/tests/workbook/$dir" -j"$jobs" --output-on-failure
done

# A user's build of another standard type builds too (it only warns).
scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DRK_BUILD_TESTS=OFF
