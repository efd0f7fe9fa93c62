#!/usr/bin/env bash
# fuzz/run.sh SECONDS [TARGET...]
#   Builds the fuzz targets (build-fuzz/, clang) and runs each for SECONDS, several at once,
#   from the seeds and the corpus grown by earlier runs (fuzz/work/, not committed). Prints
#   one line per target; exits non-zero when any target found something, whose input is
#   kept in fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
all=(typed_stream lang_file solution_json registry_store xml_reader xml_document plotter_info config_restore
     zip_reader png_image gif_image)
targets=("${@:-${all[@]}}")
jobs=${RK_FUZZ_JOBS:-6}
build=build-fuzz
work=fuzz/work

mkdir -p "$work"
exec 9>"$work/.lock"
flock -n 9 || { echo "fuzz/run.sh: another run is using $work" >&2; exit 1; }

scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DRK_FUZZ=ON -DRK_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" --target rk_fuzzers -j "$jobs" >/dev/null

rm -rf "$work/seeds" "$work/logs"
mkdir -p "$work/logs" fuzz/findings
python3 fuzz/make_seeds.py . "$work/seeds"

# The dictionary of a target's format (fuzz/dict/).
dict_of() {
  case $1 in
    xml_*) echo xml ;;
    *) echo "$1" ;;
  esac
}

run_target() {
  local name=$1 corpus=$work/corpus/$1 seeds=$work/seeds/$1
  mkdir -p "$corpus" "$seeds"
  # -close_fd_mask=1: the readers' own output would drown the fuzzer's.
  "$build/fuzz/fuzz_$name" "$corpus" "$seeds" -dict="fuzz/dict/$(dict_of "$name").dict" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 \
    -artifact_prefix="fuzz/findings/$name-" -print_final_stats=1 -close_fd_mask=1 \
    >"$work/logs/$name.log" 2>&1
}

for name in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run_target "$name" &
done
wait || true

# Figures of the last status line ("cov: edges ft: features corp: units/bytes") and the
# final statistics.
status=0
printf '%-16s %10s %8s %9s %8s %9s  %s\n' target exec/s edges features corpus execs findings
for name in "${targets[@]}"; do
  log=$work/logs/$name.log
  line=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 || true)
  edges=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$line")
  features=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$line")
  corpus=$(sed -nE 's/.* corp: ([0-9]+\/[0-9]+[a-zA-Z]*).*/\1/p' <<<"$line")
  rate=$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+).*/\1/p' "$log" | tail -n 1)
  execs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$log" | tail -n 1)
  found=$(grep -hoE "(Test unit|artifact) written to fuzz/findings/$name-[^ ]*" "$log" | sed -E 's/.* //' | sort -u || true)
  if ! grep -q '^Done [0-9]* runs' "$log" || [[ -n "$found" ]]; then
    status=1
    found=${found:-"failed, see $log"}
  fi
  printf '%-16s %10s %8s %9s %8s %9s  %s\n' "$name" "${rate:--}" "${edges:--}" "${features:--}" \
    "${corpus:--}" "${execs:--}" "$(echo ${found:-none})"
done
exit "$status"
