#!/usr/bin/env bash
# Edge docking under openbox: the launcher docked at the top and at the right edge hides at
# its place beyond the edge once the pointer leaves it, stays there (the window manager does
# not pull it back), and comes back when the pointer touches the strip left on screen; the
# pointer over a cut-off corner of its rounded outline counts as away. Each time is a deadline
# poll with a generous limit (three times the figure the two 100 ms timers give); the
# measured times go into the log.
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

now_ms() { date +%s%3N; }

# within_ms NOMINAL WHAT COMMAND...: polls COMMAND until it succeeds; fails past SLACK times
# NOMINAL milliseconds since T0 (set by the caller just before the action); logs the time.
within_ms() {
  local nominal="$1" what="$2" elapsed
  shift 2
  until "$@" >/dev/null 2>&1; do
    elapsed=$(($(now_ms) - T0))
    [ "$elapsed" -le $((nominal * SLACK)) ] ||
      fail "$what: not within $((nominal * SLACK)) ms (the window stands at $GEO_X, $GEO_Y)"
    sleep 0.01
  done
  elapsed=$(($(now_ms) - T0))
  log "measured: $what after $elapsed ms (aim: within $nominal ms)"
}

# stays_at WID X Y: the window is still there over half a second of samples.
stays_at() {
  local i
  for ((i = 0; i < 10; i++)); do
    window_at "$1" "$2" "$3" || fail "the window left $2, $3 for $GEO_X, $GEO_Y"
    sleep 0.05
  done
}

run_program Tarnelo
launcher="$PROGRAM_PID"
wait_window 20 "$launcher" Vornex
bar="$WID"

# The hidden places need no work area: the claim on the two edges reserves none.
workarea_before="$(xprop -root _NET_WORKAREA)"

# 1. Top edge: docked and held while the pointer is over it.
xdotool mousemove 580 300
move_window "$bar" 500 0
stays_at "$bar" 500 0

T0=$(now_ms)
xdotool mousemove 20 500
within_ms 300 "hidden at the top" window_at "$bar" 500 "$HIDDEN_TOP"
stays_at "$bar" 500 "$HIDDEN_TOP"
[ "$(xprop -root _NET_WORKAREA)" = "$workarea_before" ] ||
  fail "the work area changed: $workarea_before, now $(xprop -root _NET_WORKAREA)"

T0=$(now_ms)
xdotool mousemove 580 1
within_ms 200 "back from the top strip" window_at "$bar" 500 0
xdotool mousemove 580 300
stays_at "$bar" 500 0
mkdir -p "$E2E_ARTIFACTS" && screenshot root "$E2E_ARTIFACTS/tarnelo-docked-top.png"

# 2. The top-left corner pixel lies outside the rounded outline: the pointer there is away.
T0=$(now_ms)
xdotool mousemove 500 0
within_ms 300 "hidden with the pointer on the cut-off corner" window_at "$bar" 500 "$HIDDEN_TOP"
# Hidden, its bottom strip lies under that pointer and brings it back: the pointer goes away.
xdotool mousemove 20 500
poll_until 2 window_at "$bar" 500 "$HIDDEN_TOP" || fail "the window stands at $GEO_X, $GEO_Y"
stays_at "$bar" 500 "$HIDDEN_TOP"

# 3. Right edge: the right side on the screen edge.
# (the mover is on, so the window may hide at the right before the pointer gets there)
xdotool windowmove "$bar" "$RIGHT_LEFT" 300
# Whether or not the mover got to it first, the pointer on the right strip holds it there.
xdotool mousemove $((SW - 2)) 400
poll_until 5 window_at "$bar" "$RIGHT_LEFT" 300 || fail "the right-docked window stands at $GEO_X, $GEO_Y"
xdotool mousemove $((SW - 80)) 400
stays_at "$bar" "$RIGHT_LEFT" 300

T0=$(now_ms)
xdotool mousemove 20 500
within_ms 300 "hidden at the right" window_at "$bar" "$HIDDEN_LEFT" 300
stays_at "$bar" "$HIDDEN_LEFT" 300

T0=$(now_ms)
xdotool mousemove $((SW - 2)) 400
within_ms 200 "back from the right strip" window_at "$bar" "$RIGHT_LEFT" 300

is_running "$launcher" || fail "the launcher ended"
e2e_end
