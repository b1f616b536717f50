#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 the Wendmark developers
# Sets up the machine, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-test/, and runs every test.
# Extra arguments go to ctest (scripts/test.sh -R Profile runs one group).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build-test -DCMAKE_BUILD_TYPE=Debug -DWENDMARK_SANITIZE=ON -DWENDMARK_WERROR=ON
export QT_QPA_PLATFORM=offscreen
cd build-test
# Every test runs once: a test that fails is a failure, never retried.
ctest --output-on-failure -j "$(nproc)" --timeout 300 "$@"
