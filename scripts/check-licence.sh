#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 the Wendmark developers
# Fails, naming the files, when a source file does not carry the licence
# line within its first lines. Works on a checkout and on an unpacked tree.
set -euo pipefail
cd "$(dirname "$0")/.."
sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z -- '*.cpp' '*.h' '*.sh' 'CMakeLists.txt' '*/CMakeLists.txt' \
      'resources/linkhooks/*' '.ci/*'
  else
    find src tests tools fuzz bench resources scripts packaging -type f \
      \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name CMakeLists.txt \) -print0
  fi
}
missing=0
while IFS= read -r -d '' file; do
  if ! head -n 5 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later'; then
    echo "no licence line: $file" >&2
    missing=1
  fi
done < <(sources)
if [ "$missing" -ne 0 ]; then
  echo "Start each of them with its SPDX-License-Identifier and Copyright lines." >&2
fi
exit "$missing"
