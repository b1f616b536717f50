#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 the Wendmark developers
# Runs one benchmark program as the test suite's smoke run: every measure
# once on a small log (WENDMARK_BENCH_SMOKE), in a scratch folder that is
# its home, its temporary, runtime and working folder, on Qt's offscreen
# platform, with no sound server and no earlier build to weigh against.
# It passes when the program ends with 0, has printed a line that matches
# FIGURES, and has left no process and no file behind; a program that ends
# with 77 (every measure skipped for what the machine lacks) is skipped.
# Times are never judged: they are for a Release build, by hand.
#
# usage: bench/smoke.sh FIGURES PROGRAM [ARGUMENTS...]
set -uo pipefail
figures=$1
shift
# A program named by a path is found from the scratch folder too.
if [[ $1 == */* ]]; then
    set -- "$(realpath "$1")" "${@:2}"
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/bench-smoke.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/home" "$scratch/tmp" && mkdir -m 700 "$scratch/run" || exit 1

# The marker by which the processes of this run are found afterwards: each
# inherits it (the benchmarks pass their environment on).
marker="WENDMARK_BENCH_SMOKE=$scratch"
(
    cd "$scratch/home" &&
        exec env -u DISPLAY -u WAYLAND_DISPLAY -u WENDMARK_BENCH_EARLIER \
            "$marker" HOME="$scratch/home" TMPDIR="$scratch/tmp" \
            XDG_RUNTIME_DIR="$scratch/run" QT_QPA_PLATFORM=offscreen \
            PULSE_SERVER="unix:$scratch/run/no-sound-server" \
            LSAN_OPTIONS="suppressions=\"$source_dir/tests/lsan.supp\"${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
            "$@"
) >"$scratch/output" 2>&1
status=$?
cat "$scratch/output"

failed=0
left=$(grep -lsxzF "$marker" /proc/[0-9]*/environ | cut -d/ -f3)
if [ -n "$left" ]; then
    echo "smoke: processes left behind:" $left
    # shellcheck disable=SC2086
    kill -KILL $left 2>/dev/null
    failed=1
fi
files=$(find "$scratch/home" "$scratch/tmp" "$scratch/run" -mindepth 1 -print)
if [ -n "$files" ]; then
    printf 'smoke: files left behind:\n%s\n' "$files"
    failed=1
fi
if [ "$status" -eq 77 ]; then
    echo "smoke: skipped: every measure needs what this machine lacks"
    exit 77
fi
if [ "$status" -ne 0 ]; then
    echo "smoke: the program ended with $status"
    failed=1
elif ! grep -Eq -- "$figures" "$scratch/output"; then
    echo "smoke: the program printed no figures (no line matches '$figures')"
    failed=1
fi
exit "$failed"
