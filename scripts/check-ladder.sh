#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 the Wendmark developers
# Fails, naming the line, when a file of one subsystem includes a header of a
# subsystem above it in its layer's ladder, or of a folder the ladder does
# not name. The ladders are ARCHITECTURE.md's; the first argument is the
# folder that holds src/ (the repository by default), the second the layers
# to check (both by default). The catalogue's
# numbering (core/common/Messages.h: constants, no code, no includes) is
# named on every rung, since the platform reports a failure by its message.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
layers="${2:-core gui}"
cd "$root"

# Lowest first: each subsystem may include its own headers and those of the
# subsystems before it.
declare -A ladder=(
  [core]="platform common charges log config install session startup"
  [gui]="platform common log config install session ui startup"
)

rung() {  # layer subsystem -> its place in the ladder, or nothing
  local place=0 name
  for name in ${ladder[$1]}; do
    if [[ "$name" == "$2" ]]; then
      echo "$place"
      return
    fi
    place=$((place + 1))
  done
}

status=0
for layer in $layers; do
  [[ -d "src/$layer" ]] || continue
  while IFS= read -r -d '' file; do
    from="${file#src/"$layer"/}"
    [[ "$from" == */* ]] || continue  # the layer's entry sits above every subsystem
    from="${from%%/*}"
    from_rung="$(rung "$layer" "$from")"
    if [[ -z "$from_rung" ]]; then
      echo "$file: the $layer ladder has no subsystem \"$from\"" >&2
      status=1
      continue
    fi
    while IFS= read -r hit; do
      line="${hit%%:*}"
      to="$(sed -E "s|^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*\"$layer/([^/\"]+)/.*|\\1|" <<<"$hit")"
      to_rung="$(rung "$layer" "$to")"
      if [[ -z "$to_rung" || "$to_rung" -gt "$from_rung" ]]; then
        echo "$file:$line: $from includes $layer/$to, which is above it in the ladder" \
          "(${ladder[$layer]})" >&2
        status=1
      fi
    done < <(grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$layer/[^/\"]+/" "$file" |
      grep -vF '"core/common/Messages.h"' || true)
  done < <(find "src/$layer" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
done
exit "$status"
