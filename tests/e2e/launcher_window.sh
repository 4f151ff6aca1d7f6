#!/usr/bin/env bash
# The launcher started from the program folder on the shipped data.db: its size, default place,
# title, window states and the panel; then its position saved on close (n4 on) and used at the
# next start, and not saved with n4 off; the stay-on-top state following n3 with n5 on, and
# neither switch read with n5 off.
source "$(dirname "$0")/lib/harness.sh"
require_programs Tarnelo
e2e_begin

WIDTH=174
HEIGHT="$(sql "select 窗体高 from 设置;")"
[ "$HEIGHT" = "$kDefaultFormHeight" ] ||
  fail "the shipped data.db stores the height \"$HEIGHT\", expected $kDefaultFormHeight"
[ "$(sql "select n1 || '|' || n4 || '|' || n5 from 设置;")" = "|1|1" ] ||
  fail "the shipped data.db has no empty n1 or not n4 = n5 = 1: $(sql "select * from 设置;")"

# expect_place WID LEFT TOP: the launcher window has its size and stands at LEFT, TOP.
expect_place() {
  window_geometry "$1"
  [ "$GEO_W" = "$WIDTH" ] && [ "$GEO_H" = "$HEIGHT" ] ||
    fail "the launcher window is ${GEO_W}x${GEO_H}, expected ${WIDTH}x${HEIGHT}"
  [ "$GEO_X" = "$2" ] && [ "$GEO_Y" = "$3" ] ||
    fail "the launcher window stands at left $GEO_X, top $GEO_Y, expected left $2, top $3"
}

# close_launcher PID WID: "退出", the last item of the right-click menu; the program must end.
close_launcher() {
  local before
  before="$(windows_of "$1" | wc -l)"
  click "$2" 80 13 3
  poll_until 10 bash -c "[ \$(xdotool search --all --onlyvisible --pid $1 2>/dev/null | wc -l) -gt $before ]" ||
    fail "a right click on the launcher's title opened no menu"
  xdotool key Up Return
  wait_exit 15 "$1" || fail "the launcher did not end after \"退出\" of its right-click menu"
}

# 1. Default place, stay on top (n3 and n5 "1"), off the taskbar.
sql "update 设置 set n3='1', n5='1';"
run_program Tarnelo
launcher="$PROGRAM_PID"
# While it starts and for a second after its window showed, the panel must never show a task
# button (the only window is the launcher's).
deadline=$((SECONDS + 20)) shown=""
while :; do
  [ "$(task_button_pixels)" -eq 0 ] || fail "the panel showed a task button while the launcher started"
  if [ -z "$shown" ] && window_of "$launcher" Vornex >/dev/null; then shown=$SECONDS; fi
  [ -z "$shown" ] || [ "$SECONDS" -le $((shown + 1)) ] || break
  [ "$SECONDS" -lt "$deadline" ] || fail "timed out after 20s waiting for the launcher's window"
done
wait_window 1 "$launcher" Vornex
bar="$WID"
[ "$(window_title "$bar")" = Vornex ] || fail "the launcher window is titled \"$(window_title "$bar")\""
expect_place "$bar" $((E2E_SCREEN_W - WIDTH - kDefaultMargin)) "$kDefaultMargin"
poll_until 5 has_wm_state "$bar" _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the launcher window lacks _NET_WM_STATE_SKIP_TASKBAR (state: $(wm_state "$bar"))"
poll_until 5 has_wm_state "$bar" _NET_WM_STATE_ABOVE ||
  fail "n3 = n5 = 1, but the launcher window lacks _NET_WM_STATE_ABOVE (state: $(wm_state "$bar"))"
[ "$(sql "select n3 from 设置;")" = 1 ] || fail "the start turned n3 to \"$(sql "select n3 from 设置;")\""

# For a person to look at: the launcher as it comes, on the shipped data.db.
mkdir -p "$E2E_ARTIFACTS"
screenshot "$bar" "$E2E_OUT/tarnelo.png"
cp "$E2E_OUT/tarnelo.png" "$E2E_ARTIFACTS/tarnelo-shipped.png"

# No task button: a normal window opened after it gets one, so tint2 has seen the launcher by
# then; one button's worth of task colour means the launcher has none. (tint2 may still show a
# button for a moment while the skip-taskbar state arrives; what counts is that it goes.)
start_bg "$E2E_OUT/xmessage.log" xmessage -geometry +300+300 "a normal window"
witness="$BG_PID"
poll_until 10 task_button_pixels_above 50 || fail "tint2 shows no task button even for a normal window"
one_task_button() { task_button_pixels_above 50 && ! task_button_pixels_above 150; }
poll_until 5 one_task_button ||
  fail "the panel shows two task buttons ($(task_button_pixels) pixels) for the launcher and one normal window: one is the launcher's"
stop_pid "$witness"

# 2. Moved, then closed with save-position on: the place goes into n1 (top) and n2 (left).
move_window "$bar" 600 200
close_launcher "$launcher" "$bar"
saved="$(sql "select n1 || ',' || n2 from 设置;")"
[ "$saved" = "200,600" ] || fail "after the close n1,n2 hold \"$saved\", expected \"200,600\" (top, left)"

# 3. Next start: the saved place; n3 "0" leaves the window a normal one; with n4 "0" a move is
# not saved.
sql "update 设置 set n3='0', n4='0';"
run_program Tarnelo
launcher="$PROGRAM_PID"
wait_window 20 "$launcher" Vornex
bar="$WID"
expect_place "$bar" 600 200
poll_until 5 has_wm_state "$bar" _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the second start lacks _NET_WM_STATE_SKIP_TASKBAR (state: $(wm_state "$bar"))"
# The window has all the states it will get by now.
! has_wm_state "$bar" _NET_WM_STATE_ABOVE ||
  fail "n3 = 0, but the launcher window has _NET_WM_STATE_ABOVE (state: $(wm_state "$bar"))"
move_window "$bar" 500 300
close_launcher "$launcher" "$bar"
[ "$(sql "select n3 || n4 from 设置;")" = 00 ] ||
  fail "a start with n3 = n4 = 0 wrote n3, n4 = \"$(sql "select n3 || ',' || n4 from 设置;")\""
saved="$(sql "select n1 || ',' || n2 from 设置;")"
[ "$saved" = "200,600" ] || fail "with n4 = 0 the close still saved the place: n1,n2 = \"$saved\""

# 4. n5 not "1": the switches are not read, so n3 = n4 = 1 give neither stay-on-top nor a saved
# place, and nothing is written. No right-click menu either: the window manager closes it.
sql "update 设置 set n3='1', n4='1', n5='0';"
run_program Tarnelo
launcher="$PROGRAM_PID"
wait_window 20 "$launcher" Vornex
bar="$WID"
poll_until 5 has_wm_state "$bar" _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the start with n5 = 0 lacks _NET_WM_STATE_SKIP_TASKBAR (state: $(wm_state "$bar"))"
! has_wm_state "$bar" _NET_WM_STATE_ABOVE ||
  fail "n5 = 0, but the launcher window has _NET_WM_STATE_ABOVE (state: $(wm_state "$bar"))"
move_window "$bar" 400 100
close_window "$bar"
wait_exit 15 "$launcher" || fail "the launcher did not end when the window manager closed its window"
[ "$(sql "select n1 || ',' || n2 || ',' || n3 || n4 || n5 from 设置;")" = "200,600,110" ] ||
  fail "with n5 = 0 the launcher wrote: $(sql "select n1 || ',' || n2 || ',' || n3 || n4 || n5 from 设置;"), expected 200,600,110"

e2e_end
