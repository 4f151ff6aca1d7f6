#!/usr/bin/env bash
# Idle cost of edge docking: the launcher's processor time over a quiet period in three
# places, each against a bare Qt window with one 100 ms timer measured in the same run:
#   undocked           away from every edge: the watcher's tick ends before it reads the pointer
#   docked, shown      at the top edge with the pointer over it: every tick reads the pointer
#                      and looks up the window under it
#   docked, hidden     hidden above the top edge, the pointer away: the watcher's look-up and
#                      the mover's tick, which finds the window already in its place
#
#   bench/idle/docking.sh BUILD_DIR [SECONDS]
#
# SECONDS: the measured period of each, default 60. The time is the sum over the process's
# threads of the time they ran (/proc/PID/task/*/schedstat, in nanoseconds), and utime + stime
# (clock ticks) beside it. Needs what the end-to-end tests need (bash scripts/deps.sh --test);
# everything runs in a private Xvfb with openbox and tint2. Figures only: nothing here passes
# or fails.
set -euo pipefail

usage() {
  echo "usage: $0 BUILD_DIR [SECONDS]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
BUILD="$(cd "$1" && pwd)" || usage
PERIOD="${2:-60}"
FLOOR="$BUILD/bench/idle/bench_timer_window"
for f in "$FLOOR" "$BUILD/dist/Tarnelo" "$BUILD/dist/data.db"; do
  [ -e "$f" ] || { echo "$f is missing: build the project first (cmake --build $BUILD)" >&2; exit 1; }
done

export E2E_DIST="$BUILD/dist" E2E_OUT="$BUILD/bench-idle-docking" E2E_PLUGINS="" E2E_DESIGN="$BUILD/tests/e2e/design.sh"
source "$(dirname "$0")/../../tests/e2e/lib/harness.sh"
e2e_begin
unset QT_STYLE_OVERRIDE QT_PLUGIN_PATH
source "$(dirname "$0")/lib.sh"
HEIGHT="$(sql "select 窗体高 from 设置;")"

# idle PROGRAM TITLE POINTER_X POINTER_Y [EXPECT_TOP]: starts PROGRAM in the program folder,
# puts the pointer at POINTER_X, POINTER_Y, waits (for the window to stand at EXPECT_TOP when
# given) and leaves RESULT as "percent-from-schedstat percent-from-ticks".
idle() {
  local program="$1" title="$2" px="$3" py="$4" top="${5:-}" pid
  xdotool mousemove "$px" "$py"
  start_bg "$E2E_OUT/$(basename "$program").$((++E2E_RUNS)).log" \
    bash -c 'cd "$1" && exec "$2"' run "$APP" "$program"
  pid="$BG_PID"
  wait_window 30 "$pid" "$title"
  xdotool mousemove "$px" "$py"
  if [ -n "$top" ]; then
    poll_until 10 bash -c "xwininfo -id $WID | grep -q 'Absolute upper-left Y: *$top\$'" ||
      log "the window did not reach top $top"
  fi
  sleep 3 # the first paints, the tray icon and the start's timers
  RESULT="$(idle_sample "$pid" "$PERIOD")"
  stop_pid "$pid"
}

NAMES=() FIGURES=()
measure() { idle "${@:2}"; NAMES+=("$1"); FIGURES+=("$RESULT"); log "$1: $RESULT"; }

measure "floor: window with a 100 ms timer" "$FLOOR" timer 20 500
sql "update 设置 set n1='300', n2='500';"
measure "Tarnelo, undocked" "$APP/Tarnelo" Vornex 20 500 300
sql "update 设置 set n1='0', n2='500';"
measure "Tarnelo, docked and shown" "$APP/Tarnelo" Vornex 580 300 0
measure "Tarnelo, docked and hidden" "$APP/Tarnelo" Vornex 20 500 $((3 - HEIGHT))

printf '\nIdle CPU over %d s each, %% of one core (Xvfb + openbox + tint2, %s, load average %s)\n' \
  "$PERIOD" "$(date -u +%F)" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-36s %12s %12s %10s\n' "" "run time" "ticks" "- floor"
floor="${FIGURES[0]%% *}"
for ((i = 0; i < ${#NAMES[@]}; i++)); do
  read -r ns ticks <<<"${FIGURES[i]}"
  printf '%-36s %10s %% %10s %% %8s %%\n' "${NAMES[i]}" "$ns" "$ticks" \
    "$(awk -v a="$ns" -v b="$floor" 'BEGIN { printf "%+.4f", a - b }')"
done
printf '(one clock tick is %s %%; aims: undocked <= 0.05 %%, docked <= 0.3 %%)\n' "$(tick_percent "$PERIOD")"
