#!/usr/bin/env bash
# Edge docking under openbox: the launcher docked at the top and at the right edge hides at
# its place beyond the edge once the pointer leaves it, stays there (the window manager does
# not pull it back), and comes back when the pointer touches the strip left on screen; the
# pointer over a cut-off corner of its rounded outline counts as away. Every place is read from
# the X server's events for the window (watch_window), so a place it holds for one tick only is
# seen too; each time, from the pointer's move to the event, must stay within three times the
# figure the two 100 ms timers give, and goes into the log.
source "$(dirname "$0")/lib/harness.sh"
require_programs Tarnelo
e2e_begin

WIDTH=174
HEIGHT="$(sql "select 窗体高 from 设置;")"
SW="$E2E_SCREEN_W"
HIDDEN_TOP=$((3 - HEIGHT))
HIDDEN_LEFT=$((SW - 4))
RIGHT_LEFT=$((SW - WIDTH))
SLACK=3

# pointer_to X Y: moves the pointer and marks the bar's events from the moment it is there
# (xdotool returns once the X server has the move), in T0.
pointer_to() {
  mark_window "$bar"
  xdotool mousemove "$1" "$2"
  now_ms
  T0="$NOW_MS"
}

# within_ms NOMINAL WHAT X Y: the bar gets to X, Y since the pointer's move, within SLACK times
# NOMINAL milliseconds of it; logs the time.
within_ms() {
  local nominal="$1" what="$2" elapsed
  wait_window_at 20 "$bar" "$3" "$4" "$what"
  elapsed=$((EVENT_MS - T0))
  [ "$elapsed" -le $((nominal * SLACK)) ] ||
    fail "$what: after $elapsed ms, not within $((nominal * SLACK)) ms"
  log "measured: $what after $elapsed ms (aim: within $nominal ms)"
}

# stays_at WID X Y: the window stands there, and over the next half second it does not leave,
# not even for one tick.
stays_at() {
  poll_until 5 window_at "$1" "$2" "$3" || fail "the window stands at $GEO_X, $GEO_Y, not at $2, $3"
  mark_window "$1"
  sleep 0.5
  held_at "$1" "$2" "$3" || fail "the window left $2, $3 for $HELD_LEFT_FOR"
  window_at "$1" "$2" "$3" || fail "the window left $2, $3 for $GEO_X, $GEO_Y"
}

# settles_at WID X Y: as stays_at, but a tick of the program that read the pointer before its
# last move may still take the window away once, which it must then undo.
settles_at() {
  local try
  for try in 1 2 3; do
    poll_until 5 window_at "$1" "$2" "$3" || fail "the window stands at $GEO_X, $GEO_Y, not at $2, $3"
    mark_window "$1"
    sleep 0.5
    held_at "$1" "$2" "$3" && window_at "$1" "$2" "$3" && return 0
  done
  fail "the window does not stay at $2, $3: it left for $HELD_LEFT_FOR"
}

run_program Tarnelo
launcher="$PROGRAM_PID"
wait_window 20 "$launcher" Vornex
bar="$WID"
watch_window "$bar"

# The hidden places need no work area: the claim on the two edges reserves none.
workarea_before="$(xprop -root _NET_WORKAREA)"

# 1. Top edge: docked and held while the pointer is over it.
xdotool mousemove 580 300
move_window "$bar" 500 0
stays_at "$bar" 500 0

pointer_to 20 500
within_ms 300 "hidden at the top" 500 "$HIDDEN_TOP"
stays_at "$bar" 500 "$HIDDEN_TOP"
[ "$(xprop -root _NET_WORKAREA)" = "$workarea_before" ] ||
  fail "the work area changed: $workarea_before, now $(xprop -root _NET_WORKAREA)"

pointer_to 580 1
within_ms 200 "back from the top strip" 500 0
xdotool mousemove 580 300
stays_at "$bar" 500 0
mkdir -p "$E2E_ARTIFACTS" && screenshot root "$E2E_ARTIFACTS/tarnelo-docked-top.png"

# 2. The top-left corner pixel lies outside the rounded outline: the pointer there is away.
pointer_to 500 0
within_ms 300 "hidden with the pointer on the cut-off corner" 500 "$HIDDEN_TOP"
# Hidden, its bottom strip lies under that pointer and brings it back: the pointer goes away.
xdotool mousemove 20 500
settles_at "$bar" 500 "$HIDDEN_TOP"

# 3. Right edge: the right side on the screen edge.
# (the mover is on, so the window may hide at the right before the pointer gets there)
xdotool windowmove "$bar" "$RIGHT_LEFT" 300
# Whether or not the mover got to it first, the pointer on the right strip holds it there.
xdotool mousemove $((SW - 2)) 400
poll_until 5 window_at "$bar" "$RIGHT_LEFT" 300 || fail "the right-docked window stands at $GEO_X, $GEO_Y"
xdotool mousemove $((SW - 80)) 400
stays_at "$bar" "$RIGHT_LEFT" 300

pointer_to 20 500
within_ms 300 "hidden at the right" "$HIDDEN_LEFT" 300
stays_at "$bar" "$HIDDEN_LEFT" 300

pointer_to $((SW - 2)) 400
within_ms 200 "back from the right strip" "$RIGHT_LEFT" 300

is_running "$launcher" || fail "the launcher ended"
e2e_end
