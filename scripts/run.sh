#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 the Wendmark developers
# Sets up the machine, builds the program into build/bin/ and starts it;
# arguments are passed on (scripts/run.sh /t opens the cost test).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDMARK_TESTS=OFF
exec build/bin/wendmark "$@"
