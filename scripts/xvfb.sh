# Sourced by the scripts that drive the real window: a private Xvfb display, and the wait for the
# window to map on it. The caller kills $xvfb_pid when done.

# Starts Xvfb on a free display, exports DISPLAY for it, and sets xvfb_pid. $1: a scratch folder;
# $2: the screen's size (1280x800 unless given).
start_xvfb() {
  rm -f "$1/display"
  # -noreset: by default the server starts over each time its last client leaves, and a client
  # that connects meanwhile (openbox or the window, just after a poll's xprop has left) is refused.
  Xvfb -displayfd 3 -screen 0 "${2:-1280x800}x24" -nolisten tcp -noreset 3>"$1/display" \
    2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$1/display")"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# Prints the id of the visible window titled Durorudi-Vadrino, waiting up to $1 seconds for it (10
# unless given).
wait_for_window() {
  local window
  for _ in $(seq $((${1:-10} * 10))); do
    window=$(xdotool search --onlyvisible --name '^Durorudi-Vadrino$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.1
  done
  return 1
}

# Starts openbox on the display and waits until it manages windows; sets wm_pid. $1: a scratch
# folder, where openbox.log keeps what it said. A window manager frames windows, as on a desktop,
# and Wine waits on every hidden window without one.
start_window_manager() {
  openbox --sm-disable >"$1/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  return 1
}
