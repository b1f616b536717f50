#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 the Wendmark developers
# Installs, with apt-get, the Debian packages that building and testing need
# and that this machine lacks. Safe to run again: it installs nothing twice.
set -euo pipefail
trap 'for l in de_DE fi_FI; do locale -a 2>/dev/null | grep -qix "$l.utf8" || { s=$([ "$(id -u)" -eq 0 ] || echo sudo); [ -d /usr/share/i18n/locales ] || $s apt-get install -y -qq locales; $s localedef -i "$l" -f UTF-8 "$l.UTF-8"; }; done' EXIT  # the locales whole-process tests run in

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev libcanberra-dev libcanberra-pulse sound-theme-freedesktop
  pulseaudio pulseaudio-utils sox
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-dev clang-format git
  faketime xvfb xauth x11-utils poppler-utils strace
  weston xwayland qt6-wayland
  libglib2.0-bin dpkg-dev file lintian
  iproute2
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
