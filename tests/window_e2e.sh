#!/usr/bin/env bash
# The built window for real, as a user drives it: on its own Xvfb display, a list is put on the X11
# clipboard, the paste-and-search and copy buttons are clicked at their places, and the clipboard is
# read back. It must hold, byte for byte, what durorudi-find writes for the same list.
# Usage: window_e2e.sh DURORUDI DURORUDI_FIND LIST
set -euo pipefail
app=$1 find=$2 list=$3
work=$(mktemp -d)
cleanup() {
  kill "${app_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Without any display, the program says so in one line instead of failing inside Qt.
if env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" 2>"$work/err"; then
  fail "started without a display"
fi
grep -q '^durorudi: no display .*durorudi-find' "$work/err" || fail "no-display message: $(cat "$work/err")"

source "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb "$work"
"$app" 2>"$work/app.log" &
app_pid=$!
window=$(wait_for_window) || fail "no window titled Durorudi-Vadrino"

xprop -id "$window" _NET_WM_NAME | grep -qx '_NET_WM_NAME(UTF8_STRING) = "Durorudi-Vadrino"' \
  || fail "title: $(xprop -id "$window" _NET_WM_NAME)"
xprop -id "$window" WM_CLASS | grep -q '"Durorudi -Vadrino"' || fail "class: $(xprop -id "$window" WM_CLASS)"
xdotool getwindowgeometry "$window" | grep -q 'Geometry: 969x609' || fail "size: $(xdotool getwindowgeometry "$window")"

xclip -selection clipboard -i "$list"
xdotool mousemove --window "$window" 164 22 click 1   # coller depuis vadrino
xdotool mousemove --window "$window" 652 22 click 1   # Copier les doublons
"$find" "$list" >"$work/expected"
[ -s "$work/expected" ] || fail "the list has no pair to compare"
for _ in $(seq 50); do
  # A request that meets the clipboard changing hands can wait forever: bound each one.
  timeout 5 xclip -selection clipboard -o -t UTF8_STRING >"$work/copied" 2>/dev/null || true
  cmp -s "$work/copied" "$work/expected" && break
  sleep 0.1
done
cmp "$work/copied" "$work/expected" || fail "the copied report differs from durorudi-find's"
kill -0 "$app_pid" || fail "the window died"
echo "window end to end: 1 passed, 0 failed"
