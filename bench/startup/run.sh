#!/usr/bin/env bash
# Start-up benchmark of the launcher: the time from the process start to the first paint of its
# window, against three floors measured in the same run: a bare Qt 6 window; a window showing
# one line of Chinese text in "宋体", substituted as the launcher substitutes it (fontconfig and
# the font database are paid by any window that shows text, about half of the launcher's start);
# and that window with an icon put in the notification area first, as the launcher does (the
# tray here is tint2, which docks the icon while the window is being made).
# The launcher runs on the shipped data.db (with its stored skin applied, and once more without
# the skins folder) and on generated ones of 100 categories with 50 and with 100 entries each;
# also the peak memory (RSS).
#
#   bench/startup/run.sh BUILD_DIR [RUNS] [BASELINE_BUILD_DIR]
#
# RUNS: rounds, default 21. Each round starts every program once, one after the other, so the
# figures of one round share the machine's load; the figure is the median over the rounds.
# BASELINE_BUILD_DIR: another build (an older commit) whose launcher runs in the same rounds on
# the same folders, for before-and-after figures from one run.
#
# Needs what the end-to-end tests need (bash scripts/deps.sh --test) and /usr/bin/time (package
# "time"). Everything runs in a private Xvfb with openbox; the user's own data.db is not touched.
#
# How it measures: just before it starts a program the script takes the real-time clock
# (VORNEX_BENCH_T0_US); the program, at the end of its first paint, prints the difference and
# quits. The launcher runs as bench_tarnelo_first_paint: its own program entry, unchanged, with
# that stop watch hooked into the making of its application object. Peak memory: /usr/bin/time
# of the real Tarnelo, ended 2 seconds after its window showed, and of the first-paint programs.
# Figures only: nothing here passes or fails on a time.
set -euo pipefail

usage() {
  echo "usage: $0 BUILD_DIR [RUNS] [BASELINE_BUILD_DIR]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
BUILD="$(cd "$1" && pwd)" || usage
RUNS="${2:-21}"
BASELINE=""
if [ -n "${3:-}" ]; then BASELINE="$(cd "$3" && pwd)" || usage; fi
BARE="$BUILD/bench/startup/bench_bare_window"
LABEL="$BUILD/bench/startup/bench_label_window"
LABEL_TRAY="$BUILD/bench/startup/bench_label_tray_window"
FIRST_PAINT="$BUILD/bench/startup/bench_tarnelo_first_paint"
BASE_FIRST_PAINT="${BASELINE:+$BASELINE/bench/startup/bench_tarnelo_first_paint}"
for f in "$BARE" "$LABEL" "$LABEL_TRAY" "$FIRST_PAINT" "$BUILD/dist/Tarnelo" "$BUILD/dist/data.db" $BASE_FIRST_PAINT; do
  [ -e "$f" ] || { echo "$f is missing: build the project first (cmake --build $BUILD)" >&2; exit 1; }
done

export E2E_DIST="$BUILD/dist" E2E_OUT="$BUILD/bench-startup" E2E_PLUGINS="" E2E_DESIGN="$BUILD/tests/e2e/design.sh"
source "$(dirname "$0")/../../tests/e2e/lib/harness.sh"
e2e_begin
unset QT_STYLE_OVERRIDE QT_PLUGIN_PATH

# ---- the two program folders --------------------------------------------------------------

# generated_folder DIR PER_CATEGORY: a copy of the shipped folder whose data.db holds 100
# categories of PER_CATEGORY entries; the targets mix the kinds the launcher tells apart by
# prefix (web address, shell folder) with real files and folders that ask the desktop for an icon.
generated_folder() {
  local dir="$1" per="$2"
  cp -a "$APP" "$dir"
  sqlite3 -batch "$dir/data.db" "
    delete from 软件; delete from 分类;
    with recursive c(i) as (select 1 union all select i + 1 from c where i < 100)
    insert into 分类 select i, '分类 ' || i from c;
    with recursive c(i) as (select 1 union all select i + 1 from c where i < 100),
                   e(j) as (select 1 union all select j + 1 from e where j < $per)
    insert into 软件 select j, '程序 ' || i || '-' || j,
      case j % 5 when 0 then 'https://example.org/' || j
                 when 1 then '::{645ff040-5081-101b-9f08-00aa002f954e}'
                 when 2 then '/usr/bin/sqlite3'
                 when 3 then '/etc/hosts'
                 else '/usr/share' end,
      '--option ' || j, '分类 ' || i
    from c, e;"
  [ "$(sqlite3 "$dir/data.db" "select count(*) from 软件;")" = $((100 * per)) ] ||
    fail "the generated data.db has not $((100 * per)) entries"
}
BIG="$E2E_TMP/big"
generated_folder "$BIG" 50
HUGE="$E2E_TMP/huge"
generated_folder "$HUGE" 100

# The shipped folder without skins: the built-in look, for the cost of applying the skin.
PLAIN="$E2E_TMP/plain"
cp -a "$APP" "$PLAIN"
rm -rf "$PLAIN/skins"

# ---- timing -------------------------------------------------------------------------------

RUN=0
# The window whose first paint counts: the launcher's form, or the floor's window.
watched_window() {
  case "$1" in
    "$BARE") echo bare ;;
    "$LABEL" | "$LABEL_TRAY") echo label ;;
    *) echo Form1 ;;
  esac
}

# first_paint_us DIR PROGRAM: starts PROGRAM in DIR and prints its start-to-first-paint time.
first_paint_us() {
  local dir="$1" program="$2" out pid
  export VORNEX_BENCH_WINDOW
  VORNEX_BENCH_WINDOW="$(watched_window "$program")"
  out="$E2E_OUT/run.$((++RUN)).log"
  (cd "$dir" && VORNEX_BENCH_T0_US="${EPOCHREALTIME/./}" exec "$program") >"$out" 2>&1 &
  pid=$!
  wait_exit 60 "$pid" || { stop_pid "$pid"; fail "$program in $dir did not quit at its first paint"; }
  sed -n 's/^first_paint_us=//p' "$out" | grep . || fail "$program printed no time: $(head -n 3 "$out")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The measured cases, in the order each round runs them: name, folder, program, aim against the
# label window (empty: none).
NAMES=() DIRS=() PROGRAMS=() AIMS=()
add_case() { NAMES+=("$1"); DIRS+=("$2"); PROGRAMS+=("$3"); AIMS+=("$4"); }
add_case "bare Qt window" "$APP" "$BARE" ""
add_case "label window (宋体)" "$APP" "$LABEL" ""
add_case "label window + tray icon" "$APP" "$LABEL_TRAY" ""
add_case "Tarnelo, shipped data.db" "$APP" "$FIRST_PAINT" "1.05"
add_case "Tarnelo, shipped, no skins" "$PLAIN" "$FIRST_PAINT" ""
add_case "Tarnelo, 100 x 50 = 5,000" "$BIG" "$FIRST_PAINT" "1.2"
add_case "Tarnelo, 100 x 100 = 10,000" "$HUGE" "$FIRST_PAINT" "1.3"
if [ -n "$BASELINE" ]; then
  add_case "baseline, shipped data.db" "$APP" "$BASE_FIRST_PAINT" ""
  add_case "baseline, 5,000" "$BIG" "$BASE_FIRST_PAINT" ""
  add_case "baseline, 10,000" "$HUGE" "$BASE_FIRST_PAINT" ""
fi

# Once each unmeasured, so that every measured start finds the files in the page cache.
for ((c = 0; c < ${#NAMES[@]}; c++)); do
  first_paint_us "${DIRS[c]}" "${PROGRAMS[c]}" >/dev/null
done

declare -A SAMPLES
for ((i = 0; i < RUNS; i++)); do
  for ((c = 0; c < ${#NAMES[@]}; c++)); do
    SAMPLES[$c]+="$(first_paint_us "${DIRS[c]}" "${PROGRAMS[c]}") "
  done
done
MEDIANS=()
for ((c = 0; c < ${#NAMES[@]}; c++)); do
  MEDIANS+=("$(printf '%s\n' ${SAMPLES[$c]} | median | awk '{ printf "%.1f", $1 / 1000 }')")
done
bare_ms="${MEDIANS[0]}" label_ms="${MEDIANS[1]}" tray_ms="${MEDIANS[2]}"

# ---- peak memory --------------------------------------------------------------------------

# peak_kb DIR PROGRAM: the maximum resident set size of a first-paint program, in kB.
peak_kb() {
  local dir="$1" program="$2"
  (cd "$dir" && VORNEX_BENCH_WINDOW="$(watched_window "$program")" \
     timeout 60 /usr/bin/time -f 'maxrss_kb=%M' -o "$E2E_OUT/time.out" "$program") >/dev/null 2>&1 ||
    fail "$program did not quit at its first paint under /usr/bin/time"
  sed -n 's/^maxrss_kb=//p' "$E2E_OUT/time.out"
}

# running_peak_kb DIR: the real launcher, ended 2 seconds after its window showed.
running_peak_kb() {
  local dir="$1" timer child
  (cd "$dir" && exec /usr/bin/time -f 'maxrss_kb=%M' -o "$E2E_OUT/time.out" ./Tarnelo) >/dev/null 2>&1 &
  timer=$!
  wait_until 20 "the launcher's window" bash -c "pgrep -P $timer >/dev/null"
  child="$(pgrep -P "$timer")"
  wait_window 30 "$child" Vornex
  sleep 2 # let the tray icon and the first timers settle
  kill -TERM "$child"
  wait_exit 15 "$timer" || fail "the launcher did not end on SIGTERM"
  sed -n 's/^maxrss_kb=//p' "$E2E_OUT/time.out"
}

if [ -x /usr/bin/time ]; then
  rss_bare="$(peak_kb "$APP" "$BARE")"
  rss_label="$(peak_kb "$APP" "$LABEL")"
  rss_first_shipped="$(peak_kb "$APP" "$FIRST_PAINT")"
  rss_first_big="$(peak_kb "$BIG" "$FIRST_PAINT")"
  rss_first_huge="$(peak_kb "$HUGE" "$FIRST_PAINT")"
  rss_run_shipped="$(running_peak_kb "$APP")"
  rss_run_big="$(running_peak_kb "$BIG")"
  rss_run_huge="$(running_peak_kb "$HUGE")"
else
  echo "no /usr/bin/time (Debian package \"time\"): peak memory not measured" >&2
  rss_bare=- rss_label=- rss_first_shipped=- rss_first_big=- rss_first_huge=-
  rss_run_shipped=- rss_run_big=- rss_run_huge=-
fi

mb() { [ "$1" = - ] && echo - || awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
rss_start=("$rss_bare" "$rss_label" - "$rss_first_shipped" - "$rss_first_big" "$rss_first_huge" - - -)
rss_run=(- - - "$rss_run_shipped" - "$rss_run_big" "$rss_run_huge" - - -)

printf '\nLauncher start-up, %d paired rounds, median (Xvfb + openbox, %s, load average %s)\n' \
  "$RUNS" "$(date -u +%F)" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-30s %11s %8s %8s %8s %8s %15s %13s\n' "program and data.db" "first paint" "/ bare" "/ label" \
  "/ +tray" "aim" "peak RSS start" "peak RSS run"
for ((c = 0; c < ${#NAMES[@]}; c++)); do
  printf '%-30s %8s ms %8s %8s %8s %8s %12s MB %10s MB\n' "${NAMES[c]}" "${MEDIANS[c]}" \
    "$(ratio "${MEDIANS[c]}" "$bare_ms")" "$(ratio "${MEDIANS[c]}" "$label_ms")" \
    "$(ratio "${MEDIANS[c]}" "$tray_ms")" "${AIMS[c]:+<= ${AIMS[c]}}" "$(mb "${rss_start[c]}")" \
    "$(mb "${rss_run[c]}")"
done
printf '(the aims are against the label window)\n'
printf '\nsamples (us), one line per case in the order above:\n'
for ((c = 0; c < ${#NAMES[@]}; c++)); do
  printf '  %s\n' "${SAMPLES[$c]}"
done
