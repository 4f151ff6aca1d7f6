#!/usr/bin/env bash
# Idle CPU of the two programs and of a floor window: the processor time each uses over a
# quiet period once its window has shown, as a share of one core: the time its threads ran
# (schedstat) and utime + stime beside it (see lib.sh). The editor idles with the focus in a text box (its cursor blinks), the launcher stands
# undocked in the middle of the screen with the pointer away from it, and the floor is the
# start-up benchmark's label window (one line of Chinese text in "宋体"), left open.
#
#   bench/idle/run.sh BUILD_DIR [SECONDS] [BASELINE_BUILD_DIR]
#
# SECONDS: the measured period of each program, default 60. BASELINE_BUILD_DIR: another build
# whose two programs are measured in the same run, for before-and-after figures.
# Needs what the end-to-end tests need (bash scripts/deps.sh --test). Everything runs in a
# private Xvfb with openbox and tint2, one program at a time. Figures only: nothing here passes
# or fails.
set -euo pipefail

usage() {
  echo "usage: $0 BUILD_DIR [SECONDS] [BASELINE_BUILD_DIR]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
BUILD="$(cd "$1" && pwd)" || usage
PERIOD="${2:-60}"
BASELINE=""
if [ -n "${3:-}" ]; then BASELINE="$(cd "$3" && pwd)" || usage; fi
LABEL="$BUILD/bench/startup/bench_label_window"
for f in "$LABEL" "$BUILD/dist/Tarnelo" "$BUILD/dist/Cendrix" "$BUILD/dist/data.db" \
  ${BASELINE:+"$BASELINE/dist/Tarnelo" "$BASELINE/dist/Cendrix"}; do
  [ -e "$f" ] || { echo "$f is missing: build the project first (cmake --build $BUILD)" >&2; exit 1; }
done

export E2E_DIST="$BUILD/dist" E2E_OUT="$BUILD/bench-idle" E2E_PLUGINS="" E2E_DESIGN="$BUILD/tests/e2e/design.sh"
source "$(dirname "$0")/../../tests/e2e/lib/harness.sh"
e2e_begin
unset QT_STYLE_OVERRIDE QT_PLUGIN_PATH

# The launcher away from every edge, so that neither docking nor auto-hide runs.
sql "update 设置 set n1='300', n2='500';"
source "$(dirname "$0")/lib.sh"

# idle_percent PROGRAM [TITLE] [SETUP]: starts PROGRAM (a path) in the program folder, waits
# for its window, runs SETUP (a function, given the window), lets it settle, and prints its
# processor time over PERIOD seconds as "run-time-percent ticks-percent" of one core.
idle_percent() {
  local program="$1" title="${2:-}" setup="${3:-}" pid
  start_bg "$E2E_OUT/$(basename "$program").$((++E2E_RUNS)).log" \
    env VORNEX_BENCH_STAY=1 bash -c 'cd "$1" && exec "$2"' run "$APP" "$program"
  pid="$BG_PID"
  wait_window 30 "$pid" "$title"
  [ -z "$setup" ] || "$setup" "$WID"
  sleep 3 # the first paints, the tray icon and the start's timers
  idle_sample "$pid" "$PERIOD"
  stop_pid "$pid"
}

# The editor's first box takes the focus from a click, as a user's would.
focus_first_box() {
  local wid="$1"
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
  click "$wid" 130 46 # the box of 软件标题
  sleep 0.3
}

# The launcher idles with the pointer elsewhere: over its window the skin cursor animates.
pointer_away() {
  xdotool mousemove 20 200
}

NAMES=() FIGURES=()
measure() { NAMES+=("$1"); FIGURES+=("$(idle_percent "${@:2}")"); log "$1: ${FIGURES[-1]}"; }
measure "label window (宋体)" "$LABEL" label
measure "Tarnelo, undocked" "$APP/Tarnelo" Vornex pointer_away
measure "Cendrix, focus in a text box" "$APP/Cendrix" Cendrix focus_first_box
if [ -n "$BASELINE" ]; then
  measure "baseline Tarnelo, undocked" "$BASELINE/dist/Tarnelo" Vornex pointer_away
  measure "baseline Cendrix, focus in a box" "$BASELINE/dist/Cendrix" Cendrix focus_first_box
fi

printf '\nIdle CPU over %d s each, %% of one core (Xvfb + openbox + tint2, %s, load average %s)\n' \
  "$PERIOD" "$(date -u +%F)" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-36s %12s %12s\n' "" "run time" "ticks"
for ((i = 0; i < ${#NAMES[@]}; i++)); do
  read -r ns ticks <<<"${FIGURES[i]}"
  printf '%-36s %10s %% %10s %%\n' "${NAMES[i]}" "$ns" "$ticks"
done
printf '(one clock tick is %s %%; aims: Cendrix <= 0.1 %%, Tarnelo <= 0.05 %%)\n' "$(tick_percent "$PERIOD")"
