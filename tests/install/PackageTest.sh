#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 the Wendmark developers
# Builds the Debian package of a build folder, unpacks it into a scratch
# root as dpkg -x does, and checks what an installed system would get.
# usage: PackageTest.sh BUILD_FOLDER VERSION
set -eu
build=$1
version=$2
command -v dpkg-deb >/dev/null && command -v cpack >/dev/null || exit 77

scratch=$(mktemp -d)
pool=
trap 'rm -rf "$scratch" ${pool:+"$pool"}' EXIT
fail() {
  echo "PackageTest: $*" >&2
  exit 1
}

cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" >"$scratch/cpack.txt" 2>&1 ||
  { cat "$scratch/cpack.txt" >&2; fail "cpack failed"; }
deb=$scratch/out/wendmark_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "wrong version"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6core6' || fail "Depends lacks the Qt libraries"

root=$scratch/root
dpkg -x "$deb" "$root"
for file in usr/bin/wendmark usr/bin/wendmark-ctl usr/libexec/wendmark/wendmark-gui \
  usr/share/wendmark/wmk102.asc usr/share/wendmark/help/index.html \
  usr/share/applications/wendmark.desktop usr/share/icons/hicolor/48x48/apps/wendmark.png \
  usr/share/man/man1/wendmark.1.gz usr/share/man/man1/wendmark-ctl.1.gz \
  usr/share/doc/wendmark/copyright usr/share/doc/wendmark/changelog.gz \
  usr/libexec/wendmark/link-hook etc/ppp/ip-up.d/wendmark etc/ppp/ip-down.d/wendmark \
  etc/NetworkManager/dispatcher.d/90-wendmark etc/default/wendmark; do
  [ -f "$root/$file" ] || fail "missing /$file"
done
# Users start wendmark; the windowed program is its own business.
[ ! -e "$root/usr/bin/wendmark-gui" ] || fail "wendmark-gui is on the user's PATH"
for hook in etc/ppp/ip-up.d/wendmark etc/ppp/ip-down.d/wendmark \
  etc/NetworkManager/dispatcher.d/90-wendmark usr/libexec/wendmark/link-hook; do
  [ -x "$root/$hook" ] || fail "/$hook is not executable"
done
grep -q "^exec /usr/bin/env -i '/usr/libexec/wendmark/link-hook' pppd " \
  "$root/etc/ppp/ip-up.d/wendmark" || fail "the pppd hook does not call the installed link-hook"
grep -qx "program='/usr/bin/wendmark'" "$root/usr/libexec/wendmark/link-hook" ||
  fail "the link-hook does not run the installed program"
grep -qx "defaults='/etc/default/wendmark'" "$root/usr/libexec/wendmark/link-hook" ||
  fail "the link-hook does not read the installed defaults"
! grep -rIqF -- "$build" "$root" || fail "a packaged text names the build folder $build"

dpkg-deb -e "$deb" "$scratch/control"
for conffile in /etc/ppp/ip-up.d/wendmark /etc/ppp/ip-down.d/wendmark \
  /etc/NetworkManager/dispatcher.d/90-wendmark /etc/default/wendmark; do
  grep -qx "$conffile" "$scratch/control/conffiles" || fail "$conffile is no conffile"
done
gzip -dc "$root/usr/share/man/man1/wendmark.1.gz" | grep -q '^\.TH WENDMARK 1' || fail "man page"

# The unpacked programs find every library they link.
for program in wendmark wendmark-ctl; do
  if ldd "$root/usr/bin/$program" | grep -q 'not found'; then
    fail "$program lacks a library"
  fi
done
# Debian's own checks: neither an error nor a warning.
# Lintian encodes a temporary folder's non-ASCII name twice and then finds
# none of the package's files in it, so its own folder is under /tmp.
if command -v lintian >/dev/null; then
  pool=$(mktemp -d /tmp/wendmark-lintian.XXXXXX)
  TMPDIR=$pool lintian --fail-on error,warning "$deb" >"$scratch/lintian.txt" 2>&1 ||
    { cat "$scratch/lintian.txt" >&2; fail "lintian"; }
fi
echo "PackageTest: $deb is complete"
