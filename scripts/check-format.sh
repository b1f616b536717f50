#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 the Wendmark developers
# Fails, naming the files, when a source file differs from what clang-format
# makes of it. The first argument names the clang-format to use.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format="${1:-clang-format}"
sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- '*.cpp' '*.h'
  else
    find src tests tools fuzz bench resources -name '*.cpp' -print0 -o -name '*.h' -print0
  fi
}
if ! sources | xargs -0 "$clang_format" --dry-run --Werror; then
  echo "Format them with: $clang_format -i FILE..." >&2
  exit 1
fi
