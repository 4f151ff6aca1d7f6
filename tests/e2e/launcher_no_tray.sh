#!/usr/bin/env bash
# The launcher on a desktop without a notification area (openbox alone, no panel): hiding to
# the tray would leave a window with neither icon nor taskbar button. The minimise button
# minimises it with its taskbar entry instead (_NET_WM_STATE_HIDDEN, no skip-taskbar while
# minimised), and restoring it takes the entry away again.
E2E_NO_PANEL=1
source "$(dirname "$0")/lib/harness.sh"
require_programs Tarnelo
e2e_begin

WIDTH=174
lacks_wm_state() { ! has_wm_state "$1" "$2"; }
# The minimise button: hovered first, as a user's pointer gets there, then clicked.
press_minimise() {
  window_geometry "$bar"
  xdotool mousemove $((GEO_X + WIDTH - 81 + 14 + 14)) $((GEO_Y + 13))
  sleep 0.2
  xdotool click 1
}

run_program Tarnelo
launcher="$PROGRAM_PID"
wait_window 20 "$launcher" Vornex
bar="$WID"
poll_until 5 window_at "$bar" $((E2E_SCREEN_W - WIDTH - kDefaultMargin)) "$kDefaultMargin" ||
  fail "the launcher stands at $GEO_X, $GEO_Y, not at its default place"
# Painted: the minimise button shows its picture (a loaded machine maps the window well
# before it draws it, and a click before that can be lost).
button_painted() {
  window_geometry "$bar"
  local colour
  colour="$(import -window root -crop "1x1+$((GEO_X + WIDTH - 81 + 14 + 4))+$((GEO_Y + 10))" +repage \
    -depth 8 txt:- 2>/dev/null | sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1)"
  [ -n "$colour" ] && [ "$colour" != "#000000" ]
}
poll_until 20 button_painted || fail "the launcher's minimise button never showed"
sleep 0.5
poll_until 5 has_wm_state "$bar" _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the launcher window lacks _NET_WM_STATE_SKIP_TASKBAR (state: $(wm_state "$bar"))"

# Minimised, with its taskbar entry.
press_minimise
poll_until 5 has_wm_state "$bar" _NET_WM_STATE_HIDDEN ||
  fail "the minimise button did not minimise the launcher (state: $(wm_state "$bar"))"
poll_until 5 lacks_wm_state "$bar" _NET_WM_STATE_SKIP_TASKBAR ||
  fail "minimised without a tray, the launcher still skips the taskbar (state: $(wm_state "$bar"))"
sleep 0.5
lacks_wm_state "$bar" _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the taskbar entry went away while minimised (state: $(wm_state "$bar"))"
is_running "$launcher" || fail "the launcher ended at the minimise button"

# Restored (as a taskbar would): off the taskbar again.
xdotool windowactivate "$bar"
poll_until 5 lacks_wm_state "$bar" _NET_WM_STATE_HIDDEN ||
  fail "the launcher was not restored (state: $(wm_state "$bar"))"
poll_until 5 has_wm_state "$bar" _NET_WM_STATE_SKIP_TASKBAR ||
  fail "restored, the launcher kept its taskbar entry (state: $(wm_state "$bar"))"
window_geometry "$bar"
[ "$GEO_W" = "$WIDTH" ] || fail "the restored window is $GEO_W wide"
sleep 0.5

# And once more: every minimise gives the entry back.
press_minimise
poll_until 5 has_wm_state "$bar" _NET_WM_STATE_HIDDEN ||
  fail "the second minimise did not minimise the launcher (state: $(wm_state "$bar"))"
poll_until 5 lacks_wm_state "$bar" _NET_WM_STATE_SKIP_TASKBAR ||
  fail "minimised a second time, the launcher skips the taskbar (state: $(wm_state "$bar"))"

e2e_end
