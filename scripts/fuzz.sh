#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS | -runs=N] [TARGET...]
#   Builds the fuzz targets with clang and libFuzzer into build-fuzz/ and
#   runs each (default: all of them) for SECONDS (default 30) or for N runs.
#   Each target's working corpus grows in build-fuzz/corpus/<target>/, seeded
#   from fuzz/corpus/<target>/. An input that crashes is saved in
#   fuzz/corpus/<target>/ so the test build replays it from then on.
# scripts/fuzz.sh -minimise [TARGET...]
#   Replaces fuzz/corpus/<target>/ by the smallest set of its inputs and of
#   the working corpus that covers all they cover; the tests replay that set.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
limit=-max_total_time=30
minimise=0
case ${1:-} in
  -minimise) minimise=1; shift ;;
  -runs=*) limit=$1; shift ;;
  [0-9]*) limit=-max_total_time=$1; shift ;;
esac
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
    find "$seeds" -type f ! -name 'crash-*' -delete
    find "$merged" -type f -exec cp {} "$seeds"/ \;
    rm -rf "$merged"
    echo "== fuzz_$target: $(ls "$seeds" | wc -l) inputs kept in fuzz/corpus/$target"
    continue
  fi
  echo "== fuzz_$target ($limit)"
  if ! (cd "$work" && "$fuzzer" "$limit" -max_len="$(max_len "$target")" -print_final_stats=1 "$work" "$seeds" \
        -artifact_prefix="$seeds/crash-"); then
    status=1
  fi
done
exit $status
