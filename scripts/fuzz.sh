#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS]
# Builds the fuzz targets with clang and libFuzzer into build-fuzz/ and runs
# each for SECONDS (default 30) over its corpus in fuzz/corpus/. An input
# that crashes is saved in fuzz/corpus/<target>/ so the test build replays it
# from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
scripts/setup.sh
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DWENDMARK_FUZZ=ON -DWENDMARK_SANITIZE=ON \
  -DWENDMARK_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzz_catalogue fuzz_window_settings fuzz_settings
status=0
for target in catalogue window_settings settings; do
  work=$(mktemp -d)
  echo "== fuzz_$target for ${seconds}s"
  if ! (cd "$work" && ASAN_OPTIONS=detect_leaks=0 "$OLDPWD/build-fuzz/fuzz/fuzz_$target" \
        -max_total_time="$seconds" -max_len=4096 "$work" "$OLDPWD/fuzz/corpus/$target" \
        -artifact_prefix="$OLDPWD/fuzz/corpus/$target/crash-"); then
    status=1
  fi
  rm -rf "$work"
done
exit $status
