#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 the Wendmark developers
# scripts/fuzz.sh [SECONDS | -runs=N] [-jobs=J] [TARGET...]
#   Builds the fuzz targets with clang and libFuzzer into build-fuzz/ and
#   runs each (default: all of them) for SECONDS (default 30) or for N runs
#   in all, shared by J processes (default 1) that grow one corpus.
#   Each target's working corpus grows in build-fuzz/corpus/<target>/, seeded
#   from fuzz/corpus/<target>/; the figures of a run are in
#   build-fuzz/logs/<target>/. An input that crashes is saved in
#   fuzz/corpus/<target>/ so the test build replays it from then on.
# scripts/fuzz.sh -minimise [TARGET...]
#   Replaces the inputs that libFuzzer named in fuzz/corpus/<target>/ by the
#   smallest set of inputs there and in the working corpus that covers all
#   they cover; the tests replay that set.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
limit=-max_total_time=30
runs=0
jobs=1
minimise=0
while [ $# -gt 0 ]; do
  case $1 in
    -minimise) minimise=1 ;;
    -runs=*) runs=${1#-runs=} ;;
    -jobs=*) jobs=${1#-jobs=} ;;
    [0-9]*) limit=-max_total_time=$1 ;;
    *) break ;;
  esac
  shift
done
[ "$runs" = 0 ] || limit=-runs=$(((runs + jobs - 1) / jobs))
scripts/setup.sh
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDMARK_FUZZ=ON -DWENDMARK_SANITIZE=ON \
  -DWENDMARK_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++ >/dev/null
IFS=';' read -r -a all <build-fuzz/fuzz/targets.txt || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")
cmake --build build-fuzz -j 8 --target "${targets[@]/#/fuzz_}"
# Leaks are the replay tests' business (they run under LeakSanitizer with
# tests/lsan.supp), and a crash is replayed with full stacks from its saved
# input; here both would only slow every run down.
export ASAN_OPTIONS=detect_leaks=0:malloc_context_size=0:quarantine_size_mb=16
# Inputs about as long as the files or texts that each reader meets.
max_len() {
  case $1 in
    date) echo 64 ;;
    log_in_line) echo 96 ;;
    command_line) echo 256 ;;
    charges) echo 512 ;;
    window_settings | settings | log_tail) echo 1024 ;;
    *) echo 4096 ;;
  esac
}
status=0
for target in "${targets[@]}"; do
  fuzzer=$root/build-fuzz/fuzz/fuzz_$target
  seeds=$root/fuzz/corpus/$target
  work=$root/build-fuzz/corpus/$target
  mkdir -p "$work" "$seeds"
  if [ $minimise = 1 ]; then
    merged=$(mktemp -d)
    "$fuzzer" -merge=1 -max_len="$(max_len "$target")" "$merged" "$seeds" "$work" 2>/dev/null
    # Inputs named by hand, and those that once crashed, stay as they are.
    find "$seeds" -type f -regextype posix-extended -regex '.*/[0-9a-f]{40}' -delete
    find "$merged" -type f -exec cp {} "$seeds"/ \;
    rm -rf "$merged"
    echo "== fuzz_$target: $(ls "$seeds" | wc -l) inputs kept in fuzz/corpus/$target"
    continue
  fi
  echo "== fuzz_$target ($limit, $jobs jobs)"
  logs=$root/build-fuzz/logs/$target
  rm -rf "$logs"
  mkdir -p "$logs"
  if ! (cd "$logs" && "$fuzzer" "$limit" -jobs="$jobs" -workers="$jobs" \
        -max_len="$(max_len "$target")" -print_final_stats=1 "$work" "$seeds" \
        -artifact_prefix="$seeds/crash-" >"$logs/driver.log" 2>&1); then
    status=1
  fi
  grep -h "^stat::number_of_executed_units" "$logs"/fuzz-*.log "$logs/driver.log" 2>/dev/null || true
done
exit $status
