#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 the Wendmark developers
# The processor time (user + system) that a windowed start of a sanitizer
# build costs under each of several ASAN_OPTIONS: wendmark opens its first
# run's windows on an X server of its own (Xvfb) and is closed through
# wendmark-ctl, as the whole-process tests drive it. The runs of the
# settings take turns, so a load that changes meanwhile weighs on all alike.
#
# usage: bench/sanitizer-start-cpu.sh BUILD_FOLDER ROUNDS OPTIONS...
#   e.g. bench/sanitizer-start-cpu.sh build-test 5 "" \
#          fast_unwind_on_malloc=0 fast_unwind_on_malloc=0:malloc_context_size=10
# Prints one line per setting: the median and the least of its rounds, in
# seconds.
set -euo pipefail
build=$(realpath "$1")
rounds=$2
shift 2
bin="$build/bin"
# Found before each start moves into its scratch home.
suppressions=$(realpath "$(dirname "$0")/../tests/lsan.supp")
work=$(mktemp -d)
display=:$((200 + $$ % 700))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done

# One start, closed once its main window is listed; prints its CPU seconds.
one_start() {
    local options=$1 home runtime title=""
    home=$(mktemp -d "$work/home.XXXXXX")
    runtime=$(mktemp -d "$work/run.XXXXXX")
    cp "$bin"/*.asc "$bin"/*.wav "$home"
    cp -r "$bin/help" "$home"
    mkdir "$home/fakebin"
    printf '#!/bin/sh\nexit 0\n' >"$home/fakebin/xdg-open"
    chmod +x "$home/fakebin/xdg-open"
    (
        cd "$home"
        export WENDMARK_HOME="$home" WENDMARK_RUNTIME_DIR="$runtime" DISPLAY="$display"
        export QT_QPA_PLATFORM=xcb PATH="$home/fakebin:$PATH" ASAN_OPTIONS="$options"
        export LSAN_OPTIONS="suppressions=\"$suppressions\""
        /usr/bin/time -f '%U %S' -o "$home/cpu" "$bin/wendmark" >/dev/null 2>&1 &
        for _ in $(seq 1200); do
            title=$(WENDMARK_RUNTIME_DIR="$runtime" ASAN_OPTIONS=detect_leaks=0 \
                "$bin/wendmark-ctl" list 2>/dev/null | cut -f2 | grep -m1 '(' || true)
            [ -n "$title" ] && break
            sleep 0.05
        done
        ASAN_OPTIONS=detect_leaks=0 "$bin/wendmark-ctl" keys "$title" Alt+F4 >/dev/null
        wait
    )
    awk '/^[0-9.]+ [0-9.]+$/ { print $1 + $2 }' "$home/cpu"
}

settings=("$@")
times=()
for _ in $(seq "$rounds"); do
    for i in "${!settings[@]}"; do
        times[i]+="$(one_start "${settings[i]}") "
    done
done
for i in "${!settings[@]}"; do
    # shellcheck disable=SC2086
    printf '%s\t%s\n' "${settings[i]:-(defaults)}" "$(printf '%s\n' ${times[i]} | sort -n |
        awk '{ v[NR] = $1 } END { printf "median %.2f s, least %.2f s", v[int((NR + 1) / 2)], v[1] }')"
done
