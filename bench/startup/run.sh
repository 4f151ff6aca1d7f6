#!/usr/bin/env bash
# Start-up benchmark of the launcher: the time from the process start to the first paint of its
# window, against a bare Qt 6 window measured in the same run, on the shipped data.db (with its
# stored skin applied, and once more without the skins folder) and on a generated one of 100
# categories with 50 entries each; and the peak memory (RSS) of both.
#
#   bench/startup/run.sh BUILD_DIR [RUNS]      (RUNS: measured starts of each program, default 11)
#
# Needs what the end-to-end tests need (bash scripts/deps.sh --test) and /usr/bin/time (package
# "time"). Everything runs in a private Xvfb with openbox; the user's own data.db is not touched.
#
# How it measures: just before it starts a program the script takes the real-time clock
# (VORNEX_BENCH_T0_US); the program, at the end of its first paint, prints the difference and
# quits. The launcher runs as bench_tarnelo_first_paint: its own program entry, unchanged, with
# that stop watch hooked into the making of its application object. The figure is the median.
# Peak memory: /usr/bin/time of the real Tarnelo, ended 2 seconds after its window showed, and of
# the two first-paint programs.
set -euo pipefail

usage() {
  echo "usage: $0 BUILD_DIR [RUNS]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
BUILD="$(cd "$1" && pwd)" || usage
RUNS="${2:-11}"
BARE="$BUILD/bench/startup/bench_bare_window"
FIRST_PAINT="$BUILD/bench/startup/bench_tarnelo_first_paint"
for f in "$BARE" "$FIRST_PAINT" "$BUILD/dist/Tarnelo" "$BUILD/dist/data.db"; do
  [ -e "$f" ] || { echo "$f is missing: build the project first (cmake --build $BUILD)" >&2; exit 1; }
done

export E2E_DIST="$BUILD/dist" E2E_OUT="$BUILD/bench-startup" E2E_PLUGINS="" E2E_DESIGN="$BUILD/tests/e2e/design.sh"
source "$(dirname "$0")/../../tests/e2e/lib/harness.sh"
e2e_begin
unset QT_STYLE_OVERRIDE QT_PLUGIN_PATH

# ---- the two program folders --------------------------------------------------------------

BIG="$E2E_TMP/big"
cp -a "$APP" "$BIG"
# 100 categories of 50 entries; the targets mix the kinds the launcher tells apart by prefix
# (web address, shell folder) with real files and folders that ask the desktop for an icon.
sqlite3 -batch "$BIG/data.db" "
  delete from 软件; delete from 分类;
  with recursive c(i) as (select 1 union all select i + 1 from c where i < 100)
  insert into 分类 select i, '分类 ' || i from c;
  with recursive c(i) as (select 1 union all select i + 1 from c where i < 100),
                 e(j) as (select 1 union all select j + 1 from e where j < 50)
  insert into 软件 select j, '程序 ' || i || '-' || j,
    case j % 5 when 0 then 'https://example.org/' || j
               when 1 then '::{645ff040-5081-101b-9f08-00aa002f954e}'
               when 2 then '/usr/bin/sqlite3'
               when 3 then '/etc/hosts'
               else '/usr/share' end,
    '--option ' || j, '分类 ' || i
  from c, e;"
[ "$(sqlite3 "$BIG/data.db" "select count(*) from 软件;")" = 5000 ] || fail "the generated data.db has not 5000 entries"

# The shipped folder without skins: the built-in look, for the cost of applying the skin.
PLAIN="$E2E_TMP/plain"
cp -a "$APP" "$PLAIN"
rm -rf "$PLAIN/skins"

# ---- timing -------------------------------------------------------------------------------

RUN=0
# The window whose first paint counts: the launcher's form, or the bare window.
watched_window() { if [ "$1" = "$BARE" ]; then echo bare; else echo Form1; fi; }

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

# Once each unmeasured, so that every measured start finds the files in the page cache.
first_paint_us "$APP" "$BARE" >/dev/null
first_paint_us "$APP" "$FIRST_PAINT" >/dev/null
first_paint_us "$BIG" "$FIRST_PAINT" >/dev/null
first_paint_us "$PLAIN" "$FIRST_PAINT" >/dev/null

bare=() shipped=() big=() plain=()
for ((i = 0; i < RUNS; i++)); do
  bare+=("$(first_paint_us "$APP" "$BARE")")
  shipped+=("$(first_paint_us "$APP" "$FIRST_PAINT")")
  big+=("$(first_paint_us "$BIG" "$FIRST_PAINT")")
  plain+=("$(first_paint_us "$PLAIN" "$FIRST_PAINT")")
done
bare_ms="$(printf '%s\n' "${bare[@]}" | median | awk '{ printf "%.1f", $1 / 1000 }')"
shipped_ms="$(printf '%s\n' "${shipped[@]}" | median | awk '{ printf "%.1f", $1 / 1000 }')"
big_ms="$(printf '%s\n' "${big[@]}" | median | awk '{ printf "%.1f", $1 / 1000 }')"
plain_ms="$(printf '%s\n' "${plain[@]}" | median | awk '{ printf "%.1f", $1 / 1000 }')"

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
  rss_first_shipped="$(peak_kb "$APP" "$FIRST_PAINT")"
  rss_first_big="$(peak_kb "$BIG" "$FIRST_PAINT")"
  rss_run_shipped="$(running_peak_kb "$APP")"
  rss_run_big="$(running_peak_kb "$BIG")"
else
  echo "no /usr/bin/time (Debian package \"time\"): peak memory not measured" >&2
  rss_bare=- rss_first_shipped=- rss_first_big=- rss_run_shipped=- rss_run_big=-
fi

mb() { [ "$1" = - ] && echo - || awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

printf '\nLauncher start-up, %d runs each, median (Xvfb + openbox, %s)\n' "$RUNS" "$(date -u +%F)"
printf '%-36s %10s %8s %8s %14s %14s\n' "program and data.db" "first paint" "ratio" "aim" "peak RSS start" "peak RSS run"
printf '%-36s %8s ms %8s %8s %11s MB %11s MB\n' "bare Qt window" "$bare_ms" "1.00" "" "$(mb "$rss_bare")" "-"
printf '%-36s %8s ms %8s %8s %11s MB %11s MB\n' "Tarnelo, shipped data.db" "$shipped_ms" \
  "$(ratio "$shipped_ms" "$bare_ms")" "<= 1.3" "$(mb "$rss_first_shipped")" "$(mb "$rss_run_shipped")"
printf '%-36s %8s ms %8s %8s %11s MB %11s MB\n' "Tarnelo, shipped data.db, no skins" "$plain_ms" \
  "$(ratio "$plain_ms" "$bare_ms")" "" "-" "-"
printf '%-36s %8s ms %8s %8s %11s MB %11s MB\n' "Tarnelo, 100 x 50 = 5000 entries" "$big_ms" \
  "$(ratio "$big_ms" "$bare_ms")" "<= 2" "$(mb "$rss_first_big")" "$(mb "$rss_run_big")"
printf '\nsamples (us): bare %s | shipped %s | no skins %s | 5000 %s\n' "${bare[*]}" "${shipped[*]}" "${plain[*]}" "${big[*]}"
