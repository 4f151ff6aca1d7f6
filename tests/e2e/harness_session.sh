#!/usr/bin/env bash
# The test session itself: a window manager that manages, a panel that shows task buttons (so
# that the launcher's "no task button" check can fail), and a private runtime folder.
source "$(dirname "$0")/lib/harness.sh"
e2e_begin

[ "$(stat -c %a "$XDG_RUNTIME_DIR")" = 700 ] || fail "runtime folder $XDG_RUNTIME_DIR is not private"
[ "$(task_button_pixels)" -eq 0 ] || fail "the panel shows task buttons before any window opened"

start_bg "$E2E_OUT/xmessage.log" xmessage -geometry +300+300 "a window with a task button"
wait_until 15 "the xmessage window" window_named xmessage
poll_until 10 task_button_pixels_above 50 ||
  fail "tint2 shows no task button for a normal window (task pixels: $(task_button_pixels))"
pixels="$(task_button_pixels)"
[ "$pixels" -le 150 ] || fail "one normal window gave $pixels task-button pixels, more than one button"
log "one task button = $pixels pixels"
e2e_end
