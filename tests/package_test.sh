#!/usr/bin/env bash
# The Debian package as a user gets it: built by CPack, installed with apt-get on this machine, its
# desktop entry and AppStream metadata validated, its installed durorudi-find run, then removed.
# Needs root, or sudo. Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
fail() { echo "FAIL: $*" >&2; exit 1; }

if dpkg-query -W -f='${Status}' durorudi 2>/dev/null | grep -q 'install ok installed'; then
  fail "durorudi is already installed here; remove it first"
fi
rm -f "$build"/durorudi_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
version=$(cat "$build/version.txt")
deb=$(ls "$build"/durorudi_"$version"_*.deb)
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends: $(dpkg-deb -f "$deb" Depends)"

trap '"${sudo[@]}" apt-get remove -y -qq durorudi >/dev/null 2>&1 || true' EXIT
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "$deb" >/dev/null

[ "$(/usr/bin/durorudi-find --version)" = "durorudi-find $version" ] || fail "installed --version"
grep -q "<release version=\"$version\"" /usr/share/metainfo/org.durorudi.Durorudi.metainfo.xml \
  || fail "AppStream release"
/usr/bin/durorudi-find < "$root/docs/sample-list.txt" | cmp - <("$build/bin/durorudi-find" "$root/docs/sample-list.txt") \
  || fail "installed search from standard input"
[ -x /usr/bin/durorudi ] || fail "no /usr/bin/durorudi"
desktop-file-validate /usr/share/applications/org.durorudi.Durorudi.desktop || fail "desktop entry"
appstreamcli validate --no-net /usr/share/metainfo/org.durorudi.Durorudi.metainfo.xml >/dev/null \
  || fail "AppStream metadata"
[ -f /usr/share/icons/hicolor/scalable/apps/org.durorudi.Durorudi.svg ] || fail "no icon"
grep -q 'GNU GENERAL PUBLIC LICENSE' /usr/share/doc/durorudi/copyright || fail "no licence"

"${sudo[@]}" apt-get remove -y -qq durorudi >/dev/null
trap - EXIT
[ ! -e /usr/bin/durorudi-find ] || fail "durorudi-find left after removal"
echo "package: $(du -k "$deb" | cut -f1) KiB, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "package: 1 passed, 0 failed"
