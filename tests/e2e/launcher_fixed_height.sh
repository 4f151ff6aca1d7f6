#!/usr/bin/env bash
# The launcher keeps its stored height under openbox: its size hints hold it (minimum and
# maximum size alike), openbox offers it no resize and no maximise action, and neither a size
# request from another client nor Alt + right-drag (openbox's resize) changes it. A request is
# known to be handled once a move sent after it has landed: openbox takes them in order.
source "$(dirname "$0")/lib/harness.sh"
require_programs Tarnelo
e2e_begin

WIDTH=174
HEIGHT=639
sql "update 设置 set 窗体高='$HEIGHT', n1='100', n2='300', n4='0', n5='1';"
run_program Tarnelo
launcher="$PROGRAM_PID"
wait_window 20 "$launcher" Vornex
bar="$WID"
wait_until 10 "the launcher at its stored place" window_at "$bar" 300 100

expect_size() {
  window_geometry "$bar"
  [ "$GEO_W" = "$WIDTH" ] && [ "$GEO_H" = "$HEIGHT" ] ||
    fail "$1: the launcher window is ${GEO_W}x${GEO_H}, expected ${WIDTH}x${HEIGHT}"
}
expect_size "at the start"

# 1. The size hints and the actions openbox offers.
hints="$(xprop -id "$bar" WM_NORMAL_HINTS)"
grep -q "minimum size: $WIDTH by $HEIGHT$" <<<"$hints" && grep -q "maximum size: $WIDTH by $HEIGHT$" <<<"$hints" ||
  fail "the size hints do not hold the window at ${WIDTH}x${HEIGHT}: $hints"
actions="$(xprop -id "$bar" _NET_WM_ALLOWED_ACTIONS)"
grep -q _NET_WM_ACTION_MOVE <<<"$actions" || fail "openbox has not set the allowed actions: $actions"
for action in _NET_WM_ACTION_RESIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT; do
  ! grep -q "$action" <<<"$actions" || fail "openbox offers $action: $actions"
done

# 2. Size requests from another client, smaller and larger.
left=300
for height in 489 839; do
  xdotool windowsize "$bar" "$WIDTH" "$height"
  left=$((left + 20))
  move_window "$bar" "$left" 100
  expect_size "after a size request for ${WIDTH}x${height}"
done

# 3. Alt + right-drag from the lower part of the window, down by 200 pixels.
window_geometry "$bar"
xdotool mousemove $((GEO_X + WIDTH - 20)) $((GEO_Y + HEIGHT - 40))
xdotool keydown alt mousedown 3
xdotool mousemove_relative -- 0 100
xdotool mousemove_relative -- 0 100
xdotool mouseup 3 keyup alt
left=$((left + 20))
move_window "$bar" "$left" 100
expect_size "after Alt + right-drag"

e2e_end
