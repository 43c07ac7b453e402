#!/usr/bin/env bash
# The Windows Installer package as a school's IT deploys it, under Wine's msiexec on a prefix of its
# own: what the package says of itself (version, upgrade code, publisher, language, per machine), a
# silent install (both programs and the texts in Program Files, the Start-menu shortcut, the entry
# in "Programs and Features"), the installed programs at work (durorudi-find.exe --version, and the
# installed window end to end), a later version installed over it (one entry left, the new version,
# what the user decided kept), the older one refused, and a silent uninstall that leaves nothing in
# Program Files and the user's settings where they were. Prints the package's size and the install's
# time.
# Usage: msi_wine_test.sh PACKAGE.msi RELEASE_FOLDER DURORUDI_FIND
set -euo pipefail
msi=$(realpath "$1") release=$(realpath "$2") find=$3
project=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY

version=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p')
# What the package says of itself, as msiexec and group policy read it.
properties=$(msiinfo export "$msi" Property | tr -d '\r')
for expected in "ProductVersion	$version" 'UpgradeCode	{860BA44B-B6A7-4F4E-8C1C-FCC4F5F4A9DC}' \
                'Manufacturer	Durorudi' 'ProductName	Durorudi-Vadrino' 'ProductLanguage	1036' \
                'ALLUSERS	1' 'ARPPRODUCTICON	durorudi.ico'; do
  grep -qxF "$expected" <<<"$properties" || fail "the package's Property table lacks $expected"
done
msiinfo suminfo "$msi" | grep -qx 'Template: x64;1036' || fail "the package is not French, for x64"
msiinfo export "$msi" _ForceCodepage | grep -q '^1252' || fail "the package's code page"
msiinfo export "$msi" LaunchCondition | grep -q 'Une version plus récente de Durorudi-Vadrino' ||
  fail "no French word for an older package"
msiinfo streams "$msi" | grep -qx 'Icon.durorudi.ico' || fail "the package carries no icon"
echo "the package: version $version, French, per machine, $(du -k "$msi" | cut -f1) KiB"

wineboot -i >/dev/null 2>&1 || true
programs=$WINEPREFIX/drive_c/Program\ Files/Durorudi-Vadrino
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The products in "Programs and Features" named Durorudi-Vadrino, a line each: key, version,
# publisher; fails where Wine's reg does.
listing() {
  local keys key values
  keys=$(wine reg query "$uninstall" 2>/dev/null) || return 1
  for key in $(tr -d '\r' <<<"$keys" | grep -o '{[0-9A-F-]*}$'); do
    values=$(wine reg query "$uninstall\\$key" 2>/dev/null) || return 1
    values=$(tr -d '\r' <<<"$values")
    grep -qE 'DisplayName +REG_SZ +Durorudi-Vadrino$' <<<"$values" || continue
    echo "$key $(sed -n 's/.*DisplayVersion *REG_SZ *//p' <<<"$values") $(sed -n 's/.*Publisher *REG_SZ *//p' <<<"$values")"
  done
}
# The listing, asked again where reg fails or an entry shows no version yet: now and then, right
# after the upgrade, the entry just counted read back with no version at all. An entry still without
# one the third time is what the checks see.
entries() {
  local try listed
  for try in 1 2 3; do
    [ "$try" = 1 ] || sleep 1
    listed=$(listing) || continue
    if [ "$try" != 3 ] && grep -q '^[^ ]*  ' <<<"$listed"; then continue; fi
    [ -z "$listed" ] || echo "$listed"
    return 0
  done
  echo "FAIL: Wine's reg does not answer" >&2
  return 1
}
install() {  # $1: the package; $2: its log
  (cd "$(dirname "$1")" && wine msiexec /i "$(basename "$1")" /qn /l*v "$2")
}

started=$(date +%s.%N)
install "$msi" "$work/install.log" || fail "the silent install: $(tail -5 "$work/install.log")"
seconds=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
for file in durorudi.exe durorudi-find.exe LISEZMOI.txt COPYING.txt LGPL-3.txt Qt-LICENCE.txt \
            "durorudi-$version-source.tar.gz"; do
  [ -f "$programs/$file" ] || fail "Program Files lacks $file"
done
# The Start menu Windows Installer chose (all users' on Windows; Wine 8 takes the user's), and the
# shortcut's icon, kept by Windows Installer.
menu=$(iconv -f latin1 -t utf-8 "$work/install.log" | tr -d '\r' |
       sed -n 's/^Property(S): ProgramMenuFolder = //p' | head -n 1)
shortcut="$(winepath -u "$menu" 2>/dev/null)/Durorudi-Vadrino.lnk"
[ -f "$shortcut" ] || fail "no shortcut in the Start menu ($menu)"
# A shortcut's paths, in ANSI and in UTF-16.
shortcut_text=$(strings "$shortcut"; strings -e l "$shortcut")
grep -q 'Durorudi-Vadrino\\durorudi.exe' <<<"$shortcut_text" || fail "the shortcut does not start durorudi.exe"
grep -q 'durorudi.ico' <<<"$shortcut_text" || fail "the shortcut has no icon"
listed=$(entries)
[ "$(grep -c . <<<"$listed")" -eq 1 ] || fail "Programs and Features: $listed"
read -r key installed publisher <<<"$listed"
[ "$installed" = "$version" ] && [ "$publisher" = Durorudi ] ||
  fail "Programs and Features says $installed, $publisher"
echo "silent install: Program Files, the Start menu, Programs and Features ($key); $seconds s"

[ "$(wine "$programs/durorudi-find.exe" --version | tr -d '\r')" = "durorudi-find $version" ] ||
  fail "the installed durorudi-find.exe"
"$project/tests/window_wine_e2e.sh" "$programs/durorudi.exe" "$find" "$project/docs/sample-list.txt" ||
  fail "the installed window"

# What the user decided, in her profile: the check box in the registry, the pairs set aside in her
# application data.
wine reg add 'HKCU\Software\Durorudi\Durorudi -Vadrino' /v recherche-elargie /t REG_SZ /d true /f \
  >/dev/null 2>&1
data=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")/Durorudi/Durorudi\ -Vadrino
mkdir -p "$data"
printf 'Durorudi-Vadrino, paires ecartees, version 1\ncle 0123456789abcdef0123456789abcdef\n' >"$data/paires-ecartees.txt"
decided() {
  wine reg query 'HKCU\Software\Durorudi\Durorudi -Vadrino' /v recherche-elargie 2>/dev/null |
    tr -d '\r' | grep -q 'REG_SZ *true' && grep -q '^cle ' "$data/paires-ecartees.txt"
}

# The next version over it: the same folder, a later version.
IFS=. read -r major minor build revision <<<"$version"
later=$major.$minor.$((build + 1)).${revision:-0}
"$project/scripts/build-msi" "$release" "$later" "$work/later.msi"
install "$work/later.msi" "$work/upgrade.log" || fail "the upgrade: $(tail -5 "$work/upgrade.log")"
listed=$(entries)
[ "$(grep -c . <<<"$listed")" -eq 1 ] || fail "after the upgrade, Programs and Features: $listed"
read -r _ installed _ <<<"$listed"
[ "$installed" = "$later" ] || fail "after the upgrade, Programs and Features says $installed"
[ -f "$programs/durorudi.exe" ] || fail "the upgrade left no durorudi.exe"
decided || fail "the upgrade lost what the user decided"
echo "upgrade: $version replaced in place by $later, what the user decided kept"

if install "$msi" "$work/downgrade.log"; then fail "$version installed over $later"; fi
listed=$(entries)
read -r _ installed _ <<<"$listed"
[ "$installed" = "$later" ] || fail "the older package changed what is installed: $listed"
echo "the older package refused"

(cd "$work" && wine msiexec /x later.msi /qn /l*v "$work/uninstall.log") ||
  fail "the silent uninstall: $(tail -5 "$work/uninstall.log")"
[ ! -e "$programs" ] || fail "the uninstall left $(ls "$programs")"
listed=$(entries)
[ -z "$listed" ] || fail "the uninstall left Programs and Features: $listed"
[ ! -e "$shortcut" ] || fail "the uninstall left the shortcut"
decided || fail "the uninstall took what the user decided"
echo "silent uninstall: nothing left in Program Files, what the user decided left in her profile"
echo "Windows Installer package under Wine: 1 passed, 0 failed"
