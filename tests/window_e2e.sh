#!/usr/bin/env bash
# The built window for real, as a user drives it: on its own Xvfb display, a list is put on the X11
# clipboard, the paste-and-search and copy buttons are clicked at their places, and the clipboard is
# read back. It must hold, byte for byte, what durorudi-find writes for the same list, unusual
# characters included; a copy of an empty report leaves the clipboard alone; Ctrl+V in the report box
# searches the list as the button does; LibreOffice Calc, importing the copy's HTML table, gets every
# cell as the report holds it; a pair set aside from the box's menu stays aside, and two windows open
# at once each set one aside without dropping the other's; on a list with households, the verdicts
# show beside the pairs, the wider search finds a mother under both names, and the copy with the
# verdicts reaches Calc cell for cell. Then, on a 1366 x 768 screen with a window
# manager, the whole window must be on the screen at 125 % and 150 %, as it opens and after a status
# longer than the screen, with no caption of its tool bar cut at its edge, nor in half of the screen
# at 150 %. And a full disk under the data folder spoils no judgment.
# Usage: window_e2e.sh DURORUDI DURORUDI_FIND LIST
set -euo pipefail
app=$1 find=$2 list=$3
work=$(mktemp -d)
# The pairs set aside in a folder of the test's own, not the user's.
export XDG_DATA_HOME=$work/data
cleanup() {
  kill ${app_pid:-} ${second_pid:-} ${wm_pid:-} ${xvfb_pid:-} 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# On failure the window's own output and the screen are kept, to see what the window said and
# showed: in $DURORUDI_E2E_FAILURES, or window-e2e-failure/ in the current folder.
fail() {
  echo "FAIL: $*" >&2
  local kept=${DURORUDI_E2E_FAILURES:-$PWD/window-e2e-failure}
  mkdir -p "$kept"
  cp "$work"/*.log "$kept/" 2>/dev/null || true
  [ -n "${DISPLAY:-}" ] && import -window root "$kept/screen.png" 2>/dev/null || true
  echo "kept in $kept: the window's output and the screen" >&2
  exit 1
}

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

# Pastes and searches the list in file $1, copies the report, and checks what the clipboard then
# holds against file $2. With $4 = ctrl+v, pastes with Ctrl+V in the report box instead of the button.
paste_search_copy() {
  xclip -selection clipboard -i "$1"
  if [ "${4:-}" = ctrl+v ]; then
    xdotool mousemove --window "$window" 480 300 click 1 key --clearmodifiers ctrl+v
  else
    xdotool mousemove --window "$window" 164 22 click 1   # coller depuis vadrino
  fi
  xdotool mousemove --window "$window" 652 22 click 1   # Copier les doublons
  sleep 0.5  # time to copy, where nothing should be copied
  for _ in $(seq 50); do
    # A request that meets the clipboard changing hands can wait forever: bound each one.
    timeout 5 xclip -selection clipboard -o -t UTF8_STRING >"$work/copied" 2>/dev/null || true
    cmp -s "$work/copied" "$2" && return 0
    sleep 0.1
  done
  cmp "$work/copied" "$2" || fail "$3: the clipboard holds what it should not"
}

"$find" "$list" >"$work/expected"
[ -s "$work/expected" ] || fail "the list has no pair to compare"
paste_search_copy "$list" "$work/expected" "the sample list"

# The obvious gesture: click the report box and press Ctrl+V. The list is searched, not pasted in.
printf 'NOM\tPRENOM\r\nLE GOFF\tAnne\t1\r\nMARTIN\tPaul\t2\r\nLE GOFF\tAnne\t3\r\n' >"$work/ctrl-v.txt"
"$find" "$work/ctrl-v.txt" >"$work/ctrl-v-expected"
paste_search_copy "$work/ctrl-v.txt" "$work/ctrl-v-expected" "Ctrl+V in the report box" ctrl+v

# Characters that a conversion for display would change: no-break spaces, a line separator, a
# zero-width space, a byte-order mark, a character outside the basic plane.
printf 'NOM\tPRENOM\tADRESSE\r\n' >"$work/unusual.txt"
for _ in 1 2; do
  printf 'LE\xc2\xa0GOFF\tAnne\xe2\x80\xa8Marie\t1\xe2\x80\xafrue\xe2\x80\x8b \xef\xbb\xbf\xf0\x9f\x98\x80\r\n' \
    >>"$work/unusual.txt"
done
"$find" "$work/unusual.txt" >"$work/unusual-expected"
[ -s "$work/unusual-expected" ] || fail "the unusual list has no pair"
paste_search_copy "$work/unusual.txt" "$work/unusual-expected" "unusual characters"

# What a spreadsheet pastes: the copy's HTML table, through LibreOffice Calc's own HTML import, gives
# back every cell's characters where a typed cell would turn into a number, a date or a formula, in
# the rows and columns of the text; the text itself stays durorudi-find's, byte for byte (above).
printf 'NOM\tPRENOM\tTEL\tCP\tCODE\tA\tB\tC\tD\tE\tF\tG\tH\tI\tJ\r\n' >"$work/cells.txt"
printf 'DURAND\tSophie\t0587649724\t01100\t007\t+33 6 12 34 56 78\t=1+1\t=HYPERLINK("x")\t1-2\t12/03\t1234567890123456789\tTRUE\t3,5\t1e5\t<b>a</b> & "q" \x27x\r\n' \
  >>"$work/cells.txt"
printf 'DURAND\tSophie\t0587649724\t\t007\tA\xc2\xa0B\t\xf0\x9f\x98\x80\t\xef\xbb\xbfX\t-1\t00\r\n' >>"$work/cells.txt"
printf 'MARTIN\tPaul\t1\r\nMARTIN\tPaul\t2\r\n' >>"$work/cells.txt"
"$find" "$work/cells.txt" >"$work/cells-expected"
paste_search_copy "$work/cells.txt" "$work/cells-expected" "cells a spreadsheet would read"
timeout 5 xclip -selection clipboard -o -t text/html >"$work/cells.html" \
  || fail "the copy offers no HTML table"
HOME=$work timeout 300 soffice --headless --norestore "-env:UserInstallation=file://$work/calc" \
  --infilter='HTML (StarCalc)' --convert-to 'csv:Text - txt - csv (StarCalc):9,,76,1,,1036,false' \
  --outdir "$work" "$work/cells.html" >"$work/calc.log" 2>&1 || fail "Calc: $(cat "$work/calc.log")"
# A sheet has no trailing empty cells nor rows; the text has CR LF and an empty line at the end.
as_sheet() { sed 's/\r$//; s/\t*$//' "$1" | awk 'NF { while (e) { print ""; e-- } print; next } { e++ }'; }
cmp <(as_sheet "$work/cells-expected") <(as_sheet "$work/cells.csv") \
  || fail "Calc did not paste the cells as the report holds them: $(diff <(as_sheet "$work/cells-expected") <(as_sheet "$work/cells.csv"))"

# What the other columns say, on a list with households: beside the pairs, the marks of the four
# verdicts in their colours; with the wider search, the mother entered under her birth name and her
# married name comes as a pair; the copy with the verdict as a first column reaches Calc cell for
# cell, as its text holds them.
{
  printf 'Nom\tPr\xc3\xa9nom\tCivilit\xc3\xa9\tLien\tAdresse\tCode postal\tVille\tDomicile\tPortable\tCourriel\r\n'
  printf 'MARTIN\tMarie\tMme\tM\xc3\xa8re\t12 rue des Lilas\t35000\tRENNES\t02 99 00 00 01\t06 12 34 56 78\tmarie.martin@exemple.fr\r\n'
  printf 'MARTIN\tMarie\tMme\tM\xc3\xa8re\t12 r. des Lilas\t35000\tRENNES\t\t0612345678\t\r\n'
  printf 'DURAND\tPaul\tM.\tP\xc3\xa8re\t3 av. Foch\t29200\tBREST\t02 98 00 00 02\t06 11 11 11 11\tpaul.durand@exemple.fr\r\n'
  printf 'DURAND\tPaul\tM.\tP\xc3\xa8re\t8 chemin Vert\t56000\tVANNES\t02 97 00 00 03\t07 22 22 22 22\tp.durand@autre.fr\r\n'
  printf 'BERNARD\tLuc\tM.\tP\xc3\xa8re\t\t\t\t\t\t\r\nBERNARD\tLuc\tM.\tP\xc3\xa8re\t\t\t\t\t\t\r\n'
  printf 'ROUX\tAnne\tMme\tM\xc3\xa8re\t9 place du March\xc3\xa9\t69003\tLYON\t04 78 00 00 04\t\t\r\n'
  printf 'ROUX\tAnne\tMme\tM\xc3\xa8re\t9 pl. du March\xc3\xa9\t69003\tLYON\t04 78 00 00 04\t\t\r\n'
  printf 'PETIT\tSophie\tMme\tM\xc3\xa8re\t5 rue Haute\t75011\tPARIS\t\t06 33 33 33 33\tsophie.p@exemple.fr\r\n'
  printf 'GIRARD\tSophie\tMme\tM\xc3\xa8re\t5 rue Haute\t75011\tPARIS\t\t06 33 33 33 33\tsophie.p@exemple.fr\r\n'
  printf 'GIRARD\tMarc\tM.\tP\xc3\xa8re\t5 rue Haute\t75011\tPARIS\t\t06 44 44 44 44\tmarc.girard@exemple.fr\r\n'
} >"$work/families.txt"
"$find" "$work/families.txt" >"$work/families-expected"
paste_search_copy "$work/families.txt" "$work/families-expected" "a list with households"
for _ in $(seq 50); do
  import -window "$window" "$work/marks.png"
  # The gutter's bars, left of the report box's text: a few pixels of each verdict's colour.
  bars=$(convert "$work/marks.png" -crop 8x520+0+42 +repage txt:- | tr a-f A-F)
  seen=0
  for colour in 009E73 0072B2 D55E00 E69F00; do grep -q "#$colour" <<<"$bars" && seen=$((seen + 1)); done
  [ "$seen" -eq 4 ] && break
  sleep 0.1
done
[ "$seen" -eq 4 ] || fail "the marks of the four verdicts are not all beside the pairs"
xdotool mousemove --window "$window" 845 22 click 1   # Recherche élargie: the held list again
xdotool mousemove --window "$window" 652 22 click 1   # Copier les doublons
sleep 0.5
timeout 5 xclip -selection clipboard -o -t UTF8_STRING >"$work/wide-copied" || true
grep -A1 '^PETIT'$'\t''Sophie' "$work/wide-copied" | grep -q '^GIRARD'$'\t''Sophie' \
  || fail "the wider search did not find the mother under both names: $(cat "$work/wide-copied")"
xdotool mousemove --window "$window" 845 22 click 1   # the standard search again, as it was
sleep 0.5
# The box's menu on the first pair: from its end, up past "Écarter les paires…" to the copy with
# the verdicts.
xdotool mousemove --window "$window" 300 49 click 3
sleep 0.5
xdotool key Up Up Return
sleep 0.5
timeout 5 xclip -selection clipboard -o -t UTF8_STRING >"$work/verdicts-copied" || true
# The verdict in its column, how the names meet in the next (empty for a pair of the keys), the
# line to keep in the third.
grep -q $'^m\xc3\xaame personne\t\t\xc3\xa0 garder\tMARTIN\tMarie' "$work/verdicts-copied" \
  || fail "the copy with the verdicts: $(cat "$work/verdicts-copied")"
timeout 5 xclip -selection clipboard -o -t text/html >"$work/verdicts.html" \
  || fail "the copy with the verdicts offers no HTML table"
HOME=$work timeout 300 soffice --headless --norestore "-env:UserInstallation=file://$work/calc" \
  --infilter='HTML (StarCalc)' --convert-to 'csv:Text - txt - csv (StarCalc):9,,76,1,,1036,false' \
  --outdir "$work" "$work/verdicts.html" >"$work/calc.log" 2>&1 || fail "Calc: $(cat "$work/calc.log")"
cmp <(as_sheet "$work/verdicts-copied") <(as_sheet "$work/verdicts.csv") \
  || fail "Calc did not paste the verdicts' copy as its text holds it: $(diff <(as_sheet "$work/verdicts-copied") <(as_sheet "$work/verdicts.csv"))"

# The review's sequence, by the keyboard and the box's menu (its entries counted from its end, the
# keys passing over those disabled): the
# namesakes set aside (DURAND, after « Oui »), a judgment and Ctrl+Z, the list pasted again and
# Ctrl+Z, the pairs set aside shown, DURAND taken back and Ctrl+Z. The copy then holds every pair
# but DURAND, shown greyed or hidden again by Ctrl+Z, and so does a later run.
menu_on_line() {   # the box's menu on line $1, then $2 times Up from its end, and Return
  xdotool mousemove --window "$window" 300 $((49 + 14 * $1)) click 3
  sleep 0.5
  for _ in $(seq "$2"); do xdotool key Up; done
  xdotool key Return
  sleep 0.5
}
awk '/^DURAND/ { skip = 2; next } skip == 2 && /^\r?$/ { skip = 0; next } { skip = 0; print }' \
  "$work/families-expected" >"$work/families-but-durand"
[ "$(grep -c '^DURAND' "$work/families-but-durand")" -eq 0 ] || fail "the pairs to expect"
copied_now() {
  xdotool mousemove --window "$window" 652 22 click 1
  sleep 0.5
  timeout 5 xclip -selection clipboard -o -t UTF8_STRING >"$work/sequence-copied" || true
  cmp -s "$work/sequence-copied" "$work/families-but-durand" \
    || fail "$1: the copy holds $(cat "$work/sequence-copied")"
}
menu_on_line 0 1                  # Écarter les paires « sans doute deux personnes » (1)…
xdotool key alt+o                 # Oui
sleep 0.5
copied_now "the namesakes set aside"
menu_on_line 0 5                  # Ce n'est pas un doublon, on MARTIN
xdotool key ctrl+z
sleep 0.5
copied_now "a judgment undone"
xclip -selection clipboard -i "$work/families.txt"
xdotool key F5
sleep 1
xdotool key ctrl+z                # nothing behind an unedited report
sleep 0.5
copied_now "the list searched again"
menu_on_line 0 4                  # Afficher les paires écartées (1)
menu_on_line 3 5                  # C'est un doublon, on DURAND shown greyed
xdotool key ctrl+z                # DURAND set aside again
sleep 0.5
copied_now "the pair taken back, then Ctrl+Z"
xdotool key ctrl+z                # the pairs set aside hidden again
sleep 0.5
copied_now "the pairs set aside hidden by Ctrl+Z"
# Forgotten again, after « Oui », for what follows: the menu then offers to forget nothing.
menu_on_line 0 3                  # Oublier les paires écartées
xdotool key alt+o
sleep 0.5
kill -0 "$app_pid" || fail "the window died"

# A large report, shown at once and taken in whole behind: copied right after, it is whole.
awk 'BEGIN { printf "NOM\tPRENOM\tN\r\n"; for (k = 0; k < 20000; ++k) {
  name = "N"; n = k ""; for (d = 1; d <= length(n); ++d) name = name substr("ABCDEFGHIJ", substr(n, d, 1) + 1, 1) "Z"
  printf "%s\tJean\t1\r\n%s\tJean\t2\r\n", name, name } }' >"$work/large.txt"
"$find" "$work/large.txt" >"$work/large-expected"
[ "$(grep -c Jean "$work/large-expected")" -eq 40000 ] || fail "the large list's pairs"
paste_search_copy "$work/large.txt" "$work/large-expected" "a report of 60,000 lines"

# No pair: the copy button copies nothing, and the list stays on the clipboard.
printf 'NOM\tPRENOM\r\nDUPONT\tJean\r\nMARTIN\tPaul\r\n' >"$work/no-pair.txt"
paste_search_copy "$work/no-pair.txt" "$work/no-pair.txt" "the empty copy"
# "Ce n'est pas un doublon" on the second of three pairs, from the report box's menu (right click on
# its first line, then Up to the last entry and Return): two pairs copied, and again by the window
# started anew.
printf 'NOM\tPRENOM\tTEL\r\nDUPONT\tJean\t1\r\nDUPONT\tJean\t2\r\nMARTIN\tPaul\t3\r\n' >"$work/aside.txt"
printf 'MARTIN\tPaul\t4\r\nPETIT\tAnne\t5\r\nPETIT\tAnne\t6\r\n' >>"$work/aside.txt"
"$find" "$work/aside.txt" >"$work/aside-expected"
grep -v MARTIN "$work/aside-expected" | sed '3d' >"$work/aside-two"
[ "$(grep -c "[A-Z]" "$work/aside-two")" -eq 4 ] || fail "the two pairs to expect"
paste_search_copy "$work/aside.txt" "$work/aside-expected" "three pairs"
xdotool mousemove --window "$window" 30 91 click 3   # MARTIN Paul 3, the fourth line
sleep 0.5
xdotool key Up Return
sleep 0.5
paste_search_copy "$work/aside.txt" "$work/aside-two" "a pair set aside"
kill -0 "$app_pid" || fail "the window died"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true
"$app" 2>"$work/app.log" &
app_pid=$!
window=$(wait_for_window) || fail "no window the second time"
paste_search_copy "$work/aside.txt" "$work/aside-two" "a pair set aside, in a later run"
[ -n "$(find "$XDG_DATA_HOME" -name paires-ecartees.txt)" ] || fail "no file of the pairs set aside"
if grep -rq -e MARTIN -e DUPONT "$XDG_DATA_HOME"; then fail "the file of the pairs set aside names a guardian"; fi

kill -0 "$app_pid" || fail "the window died"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true

# Two windows at once on one file, as when the program is started twice: both search, then the first
# sets the MARTIN pair aside and the second, which read the file before that, the PETIT pair. The
# next run has both aside: no window drops the other's judgment.
export XDG_DATA_HOME=$work/data-two
"$app" 2>"$work/app.log" &
app_pid=$!
first=$(wait_for_window) || fail "no first window"
"$app" 2>"$work/app-second.log" &
second_pid=$!
second=
for _ in $(seq 100); do
  second=$(xdotool search --onlyvisible --name '^Durorudi-Vadrino$' | grep -vx "$first" | head -n 1 || true)
  [ -n "$second" ] && break
  sleep 0.1
done
[ -n "$second" ] || fail "no second window"
for window in "$first" "$second"; do
  xdotool windowraise "$window"
  paste_search_copy "$work/aside.txt" "$work/aside-expected" "three pairs, window $window"
done
window=$first
xdotool windowraise "$window"
xdotool mousemove --window "$window" 30 91 click 3   # MARTIN Paul 3, the fourth line
sleep 0.5
xdotool key Up Return
sleep 0.5
window=$second
xdotool windowraise "$window"
# PETIT Anne 6, the line before the last, from the keyboard: the menu opens at the cursor.
xdotool mousemove --window "$window" 480 300 click 1 key --clearmodifiers ctrl+End Up Menu
sleep 0.5
xdotool key Up Return
sleep 0.5
kill -0 "$app_pid" && kill -0 "$second_pid" || fail "a window died"
kill "$app_pid" "$second_pid"; wait "$app_pid" "$second_pid" 2>/dev/null || true
head -n 3 "$work/aside-expected" >"$work/aside-one"
grep -q DUPONT "$work/aside-one" && ! grep -q -e MARTIN -e PETIT "$work/aside-one" || fail "the one pair to expect"
"$app" 2>"$work/app.log" &
app_pid=$!
window=$(wait_for_window) || fail "no window after the two"
paste_search_copy "$work/aside.txt" "$work/aside-one" "both windows' pairs set aside, in a later run"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true

# A full disk under the data folder (a small memory disk, where this test may mount one): the MARTIN
# pair set aside, the disk filled, then the PETIT pair. The file keeps the MARTIN pair whole, and the
# window keeps both pairs aside for the rest of its run.
full=$work/data-full
mkdir -p "$full"
if mount -t tmpfs -o size=64k tmpfs "$full" 2>/dev/null; then
  export XDG_DATA_HOME=$full
  "$app" 2>"$work/app.log" &
  app_pid=$!
  window=$(wait_for_window) || fail "no window on the full disk"
  paste_search_copy "$work/aside.txt" "$work/aside-expected" "three pairs, before the disk is full"
  xdotool mousemove --window "$window" 30 91 click 3   # MARTIN Paul 3
  sleep 0.5
  xdotool key Up Return
  sleep 0.5
  file=$(find "$full" -name paires-ecartees.txt)
  [ -n "$file" ] || fail "no file of the pairs set aside on the memory disk"
  cp "$file" "$work/aside-before-full"
  dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
  # PETIT Anne 6: the menu has its three entries enabled now, the first of them wanted.
  xdotool mousemove --window "$window" 480 300 click 1 key --clearmodifiers ctrl+End Up Menu
  sleep 0.5
  xdotool key Up Up Up Return
  sleep 0.5
  kill -0 "$app_pid" || fail "the window died on a full disk"
  cmp -s "$file" "$work/aside-before-full" || fail "a full disk spoilt the file of the pairs set aside"
  paste_search_copy "$work/aside.txt" "$work/aside-one" "both pairs aside for the run, on a full disk"
  kill "$app_pid"; wait "$app_pid" 2>/dev/null || true
  umount -l "$full"
  echo "a full disk: the file kept whole, the judgment kept for the run"
else
  echo "a full disk: skipped, no right to mount a memory disk here"
fi
kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true

# A school laptop: 1366 x 768 at 125 % and 150 %, a window manager framing the window. It must stay
# on the screen as it opens, and after a search whose status is longer than the screen is wide (a
# list without its header, the wider search ticked).
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/Durorudi"
printf '[General]\nrecherche-elargie=true\n' >"$XDG_CONFIG_HOME/Durorudi/Durorudi -Vadrino.conf"
printf 'DUPONT-MONTMORENCY DE LA FONTAINE\tJean-Christophe Marie\t1 RUE\r\n' >"$work/no-header.txt"
printf 'DUPONT-MONTMORENCY DE LA FONTAINE\tJean-Christophe Marie\t2 RUE\r\nMARTIN\tPaul\t3\r\n' \
  >>"$work/no-header.txt"
# Fails unless the whole window, frame included, is on the 1366 x 768 screen; $1 says when.
check_on_screen() {
  # xwininfo, not xdotool, whose position of a framed window is off by the frame.
  info=$(xwininfo -id "$window")
  X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
  HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r left right top bottom <<<"${extents:-0 0 0 0}"
  if (( X - left < 0 || Y - top < 0 || X + WIDTH + right > 1366 || Y + HEIGHT + bottom > 768 )); then
    fail "at $scale $1 the window ($WIDTH x $HEIGHT at $X, $Y, frame $extents) leaves the 1366 x 768 screen"
  fi
  echo "at $scale $1: the window, ${WIDTH} x ${HEIGHT} at ${X}, ${Y} with its frame ($extents), is on the screen"
}
# Fails where a caption of the tool bar reaches the right edge of the window $1 pixels wide: a cut
# caption leaves its letters in the last pixels of the tool bar's first $2 rows of pixels. The
# screenshot goes to $3.
check_no_caption_at_edge() {
  import -window "$window" "$3"
  edge=$(convert "$3" -crop "8x$2+$(($1 - 12))+4" -colorspace Gray -format '%[fx:minima.intensity]' info:)
  awk -v edge="$edge" 'BEGIN { exit !(edge > 0.5) }' \
    || fail "at $scale, $1 pixels wide, a caption of the tool bar reaches the window's edge (darkest $edge)"
}
for scale in 1.25 1.5; do
  start_xvfb "$work" 1366x768
  start_window_manager "$work" || fail "openbox did not start"
  QT_SCALE_FACTOR=$scale "$app" 2>"$work/app.log" &
  app_pid=$!
  window=$(wait_for_window) || { cat "$work/app.log"; fail "no window at $scale on $DISPLAY"; }
  sleep 1  # the window is placed again once its frame is known
  check_on_screen "as it opens"
  xclip -selection clipboard -i "$work/no-header.txt"
  xdotool mousemove --window "$window" 200 200 click 1 key --clearmodifiers F5
  sleep 1
  check_on_screen "after a long status"
  check_no_caption_at_edge "$WIDTH" "$((HEIGHT * 41 / 609 - 8))" "$work/toolbar.png"
  if [ "$scale" = 1.5 ]; then
    # Half of the screen, beside the school application: the tool bar wraps, and no caption of
    # its first row reaches the window's edge.
    xdotool windowsize "$window" 683 700
    sleep 1
    check_on_screen "in half of the screen"
    check_no_caption_at_edge 683 45 "$work/half.png"
    cp "$work/half.png" "${DURORUDI_E2E_PICTURES:-$work}/half-screen-150.png" 2>/dev/null || true
  fi
  kill "$app_pid" "$wm_pid"; wait "$app_pid" "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true
done
app_pid= xvfb_pid= wm_pid=
echo "window end to end: 1 passed, 0 failed"
