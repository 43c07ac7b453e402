#!/usr/bin/env bash
# durorudi.exe for real under Wine, as a school PC would run it, on its own Xvfb display with a
# window manager: its title and client area, a list put on the X11 clipboard, the paste-and-search
# and copy buttons clicked at their places, the clipboard read back (the text and the HTML table),
# and the help toggled there and back. Prints how long the window took to appear.
# Usage: window_wine_e2e.sh DURORUDI_EXE DURORUDI_FIND LIST [SCREENSHOT.png]
set -euo pipefail
exe=$(realpath "$1") find=$2 list=$3 screenshot=${4:-}
work=$(mktemp -d)
export WINEPREFIX=${WINEPREFIX:-$(dirname "$exe")/../wine} WINEDEBUG=-all
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "${wm_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A Wine session left from earlier programs run without a display would keep its windows off this
# one: end it first.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
source "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb "$work"
start_window_manager "$work" || fail "openbox did not start"
wineboot -i >/dev/null 2>&1 || true  # a new prefix is made before the clock starts

started=$(date +%s.%N)
wine "$exe" >"$work/app.log" 2>&1 &
disown  # ended by wineserver -k, with no word from the shell
window=$(wait_for_window 60) || fail "no window titled Durorudi-Vadrino: $(cat "$work/app.log")"
echo "durorudi.exe under Wine: window shown after $(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }') s"

xprop -id "$window" _NET_WM_NAME | grep -qx '_NET_WM_NAME(UTF8_STRING) = "Durorudi-Vadrino"' \
  || fail "title: $(xprop -id "$window" _NET_WM_NAME)"
xdotool getwindowgeometry "$window" | grep -q 'Geometry: 969x609' \
  || fail "client area: $(xdotool getwindowgeometry "$window")"

xclip -selection clipboard -i "$list"
xdotool mousemove --window "$window" 164 22 click 1   # coller depuis vadrino
sleep 0.5
xdotool mousemove --window "$window" 652 22 click 1   # Copier les doublons
"$find" "$list" >"$work/expected"
[ -s "$work/expected" ] || fail "the list has no pair to compare"
# Wine hands text to X11 with its line breaks as LF; the report is the same text otherwise.
tr -d '\r' <"$work/expected" >"$work/expected-lf"
for _ in $(seq 50); do
  timeout 5 xclip -selection clipboard -o -t UTF8_STRING >"$work/copied" 2>/dev/null || true
  cmp -s "$work/copied" "$work/expected" || cmp -s "$work/copied" "$work/expected-lf" && break
  sleep 0.2
done
if cmp -s "$work/copied" "$work/expected"; then
  echo "durorudi.exe under Wine: the copied report is durorudi-find's, byte for byte"
else
  cmp "$work/copied" "$work/expected-lf" || fail "the copied report differs from durorudi-find's"
  echo "durorudi.exe under Wine: the copied report is durorudi-find's, CR LF read back as LF"
fi

# Beside the text, the table for spreadsheets: Qt gives Windows its "HTML Format", whose fragment
# (the table) Wine offers X11 programs as text/html.
timeout 5 xclip -selection clipboard -o -t text/html >"$work/copied.html" 2>/dev/null \
  || fail "the copy offers no HTML table: $(timeout 5 xclip -selection clipboard -o -t TARGETS | tr '\n' ' ')"
first_pair=$(head -n 1 "$work/expected" | tr -d '\r' | cut -f 1)
grep -qE "sdnum=\"1036;0;@\">(<font color=\"#b02000\">)?$first_pair<" "$work/copied.html" \
  || fail "the HTML table lacks the report's first cell, $first_pair, as text: $(head -c 600 "$work/copied.html")"
echo "durorudi.exe under Wine: the copy offers its HTML table ($(wc -c <"$work/copied.html") bytes)"

# The help panel over the report, then the report again exactly as it was. Each picture is taken
# with the mouse away from the buttons, which light up under it.
shoot() {
  xdotool mousemove --window "$window" 480 300
  sleep 1
  import -window "$window" "$work/$1.png"
}
shoot report
xdotool mousemove --window "$window" 372 22 click 1   # Afficher Aide
shoot help
xdotool mousemove --window "$window" 372 22 click 1   # Quitter Aide
shoot report-again
[ "$(compare -metric AE "$work/report.png" "$work/help.png" null: 2>&1 || true)" != 0 ] \
  || fail "the help toggle showed no help"
differing=$(compare -metric AE "$work/report.png" "$work/report-again.png" null: 2>&1 || true)
# The text cursor blinks: a line of a few pixels may differ.
[ "${differing%%.*}" -le 60 ] \
  || fail "the report did not come back as it was after the help ($differing pixels differ)"
[ -z "$screenshot" ] || cp "$work/report.png" "$screenshot"
[ -z "$screenshot" ] || cp "$work/help.png" "${screenshot%.png}-help.png"

pgrep -f durorudi.exe >/dev/null || fail "the window died"
echo "window under Wine end to end: 1 passed, 0 failed"
