#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 the Wendmark developers
# scripts/build.sh [BUILD_DIR] [CMAKE_OPTIONS...]
# Configures and builds into BUILD_DIR (default build/). The program folder
# is BUILD_DIR/bin/.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
