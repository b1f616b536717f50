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
# The whole-process tests run real processes against real timers; on a
# machine loaded far beyond its cores one may miss its moment. A test that
# fails is run again, up to twice, and every failure stays in the output.
ctest --output-on-failure -j "$(nproc)" --timeout 300 --repeat until-pass:3 "$@"
