#!/usr/bin/env bash
# Both programs on a corpus of bad data.db files made here: not a database at all, damaged,
# locked by another process, of other layouts and types, huge or strange texts, impossible
# heights and places. Each must neither crash nor hang: it shows a box or its window (or both),
# ends when asked to close, and leaves the file byte for byte as it was unless it was one that
# the program writes to. The runs go side by side, each in a folder, runtime folder and box log
# of its own; the probe answers every box.
source "$(dirname "$0")/lib/harness.sh"
require_programs Tarnelo Cendrix
[ -x "${E2E_CLOSE_WINDOW:-}" ] || skip "e2e_close_window is not built"
command -v sqlite3 >/dev/null || skip "sqlite3 is not installed"
e2e_begin

SCHEMA="$(cat "$(dirname "$0")/../../shared/schema.sql")"
CASES="$E2E_TMP/cases"
mkdir -p "$CASES"
PARALLEL="${E2E_PARALLEL:-6}"

# A settings row that makes the launcher write nothing (n3 and n4 off).
row() { # HEIGHT [N1 N2]
  echo "INSERT INTO 设置 VALUES ('T','玫瑰红','$1','${2:-}','${3:-}','0','0','1','1','1','1');"
}
ENTRIES="INSERT INTO 分类 VALUES (1,'A'),(2,'B');
INSERT INTO 软件 VALUES (1,'a','/bin/true','','A'),(2,'b','::{20D04FE0-3AEA-1069-A2D8-08002B30309D}','','A'),(1,'c','https://example.org','','B');"
sql() { sqlite3 "$DB" <<<"$1" >/dev/null; }
standard() { sql "$SCHEMA $(row "${1:-639}" "${2:-}" "${3:-}") $ENTRIES"; }

# Each case makes $DB (and may start a process that holds it); WRITES says which program may
# change the file: none, Tarnelo, Cendrix or both.
case_empty() { : >"$DB"; }
case_random() { head -c 16384 /dev/urandom >"$DB"; }
case_truncated() { standard; for i in $(seq 200); do sql "INSERT INTO 软件 VALUES ($i,'e$i','/x/$i','','A');"; done
                   truncate -s $(( $(stat -c %s "$DB") / 2 )) "$DB"; }
case_directory() { mkdir "$DB"; }
case_dangling_symlink() { ln -s "$CASE_DIR/nowhere/data.db" "$DB"; }
case_fifo() { mkfifo "$DB"; }
case_readonly_file() { standard; chmod 0444 "$DB"; }
case_readonly_folder() { standard; chmod 0555 "$CASE_DIR"; }
hold() { # SQL: another process holds data.db with it for a while
  standard
  { echo "$1"; echo "select 1;"; sleep 25; } | sqlite3 "$DB" >/dev/null 2>&1 &
  echo $! >>"$CASE_DIR.pids"
  sleep 0.5
}
case_held_immediate() { hold "begin immediate;"; }
case_held_exclusive() { hold "begin exclusive;"; }
case_no_tables() { sql "create table other (a text);"; }
case_missing_settings() { standard; sql "drop table 设置;"; }
case_missing_entries() { standard; sql "drop table 软件;"; }
case_other_types() { sql "$SCHEMA INSERT INTO 设置 VALUES (1, x'00ff', 639.5, 20, 20, 0, 0, 1, 1, 1, 1);
  INSERT INTO 分类 VALUES (x'41', 2.5); INSERT INTO 软件 VALUES ('z', 7, x'2f62696e', 1.5, 2.5);"; }
case_other_types_height() { sql "$SCHEMA INSERT INTO 设置 VALUES (x'ff', 1, 300, 1e9, -7, 0, 0, 1, 1, 1, 1);"; }
case_nulls() { sql "$SCHEMA INSERT INTO 设置 VALUES (NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL);
  INSERT INTO 分类 VALUES (NULL,NULL); INSERT INTO 软件 VALUES (NULL,NULL,NULL,NULL,NULL);"; }
case_bad_utf8() { sql "$SCHEMA INSERT INTO 设置 VALUES (cast(x'41ff00fe42' as text), cast(x'c3' as text), '639', '', '', '0', '0', '1', '1', '1', '1');
  INSERT INTO 分类 VALUES (1, cast(x'ff00ff' as text));
  INSERT INTO 软件 VALUES (1, cast(x'80a0' as text), cast(x'2f0062' as text), cast(x'fe' as text), cast(x'ff00ff' as text));"; }
case_big_texts() { local big="substr(replace(hex(zeroblob(51200)),'0','字'),1,102400)"
  sql "$SCHEMA INSERT INTO 设置 VALUES ($big, $big, '639', '', '', '0', '0', '1', '1', '1', '1');
  INSERT INTO 分类 VALUES (1, $big); INSERT INTO 软件 VALUES (1, $big, $big, $big, (select 分类 from 分类));"; }
case_wal() { standard; sql "PRAGMA journal_mode=WAL;"; }
case_no_row() { sql "$SCHEMA $ENTRIES"; }
case_many_rows() { sql "$SCHEMA $ENTRIES WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<10000)
  INSERT INTO 设置 SELECT 'T'||i,'玫瑰红','639','','','0','0','1','1','1','1' FROM n;"; }
case_view() { standard; sql "ALTER TABLE 设置 RENAME TO 真设置; CREATE VIEW 设置 AS SELECT * FROM 真设置;"; }
case_damaged_entries() {
  standard
  sql "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<300)
       INSERT INTO 软件 SELECT i, 'entry '||i, '/bin/true', '', 'A' FROM n;"
  local page
  for page in $(sqlite3 "$DB" "select pageno from dbstat where name='软件' and pagetype='leaf';"); do
    printf '\xa5\xa5\xa5\xa5\xa5\xa5\xa5\xa5' | dd of="$DB" bs=1 seek=$(( (page - 1) * 4096 )) conv=notrunc status=none
  done
}
case_height_0() { standard 0; }
case_height_minus_5() { standard -5; }
case_height_max() { standard 2147483647; }
case_place_max() { standard 639 2147483647 -2147483648; }
case_old_layout() { sql "CREATE TABLE 设置 (名称 text); INSERT INTO 设置 VALUES ('Old');
  CREATE TABLE 分类 (排序 integer, 分类 text); CREATE TABLE 软件 (排序 integer, 名称 text, 路径 text, 说明 text, 分类 text);"; }

# name:writes
ALL_CASES=(empty:none random:none truncated:none directory:none dangling_symlink:both fifo:none
           readonly_file:none readonly_folder:none held_immediate:none held_exclusive:none
           no_tables:none missing_settings:none missing_entries:none other_types:none
           other_types_height:none nulls:none bad_utf8:none big_texts:none wal:none no_row:none
           many_rows:none view:none damaged_entries:none height_0:none height_minus_5:none
           height_max:none place_max:none old_layout:Cendrix)

[ -z "${E2E_CASES:-}" ] || read -r -a ALL_CASES <<<"$E2E_CASES" # a few cases by name:writes

# The program's main window: its title, and not a dialog (the launcher's boxes share its title).
# Hidden ones count too (the launcher may hide at a screen edge).
main_window() { # PID TITLE
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null) \
           $(xdotool search --all --pid "$1" --name "^$2\$" 2>/dev/null); do
    [ "$(window_title "$w")" = "$2" ] || continue
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && continue
    echo "$w"
    return 0
  done
  return 1
}

# describe_stuck PID: what a program that shows no window is doing, for the failure's report:
# the boxes it has shown, the windows it has, and where each of its threads waits.
describe_stuck() {
  local pid="$1" task w
  echo "  boxes shown: $(cut -f 2 "$E2E_PROBE_LOG" | paste -sd '|' | cut -c 1-300)"
  for w in $(xdotool search --all --pid "$pid" . 2>/dev/null); do
    echo "  window $w: \"$(window_title "$w")\" $(xwininfo -id "$w" 2>/dev/null | grep -o 'Map State: [A-Za-z]*')"
  done
  for task in /proc/"$pid"/task/*; do
    echo "  thread $(cat "$task/comm" 2>/dev/null): waits in $(cat "$task/wchan" 2>/dev/null)"
  done
  if command -v gdb >/dev/null; then
    timeout 120 gdb -p "$pid" -batch -nx -ex 'thread apply all bt 15' 2>/dev/null |
      grep -E '^(Thread|#)' | sed 's/^/  /'
  fi
}

# run_case NAME WRITES PROGRAM: one program on one case; writes "ok …" or "FAIL: …" to its result.
run_case() {
  local name="$1" writes="$2" program="$3"
  CASE_DIR="$CASES/$name-$program"
  DB="$CASE_DIR/data.db"
  local result="$CASE_DIR.result" title=Vornex
  [ "$program" = Cendrix ] && title=Cendrix
  cp -a "$APP" "$CASE_DIR"
  rm -f "$DB"
  "case_$name"
  local before=""
  [ -f "$DB" ] && [ ! -L "$DB" ] && before="$(sha256sum <"$DB")"

  export XDG_RUNTIME_DIR="$CASE_DIR.run" E2E_PROBE_LOG="$CASE_DIR.boxes" E2E_PROBE_ANSWER_MS=300
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  : >"$E2E_PROBE_LOG"
  setsid bash -c 'cd "$1" && exec "./$2"' run "$CASE_DIR" "$program" >"$CASE_DIR.log" 2>&1 </dev/null &
  local pid=$! wid="" status=0
  echo "$pid" >>"$CASE_DIR.pids"
  fail_case() { echo "FAIL: $name in $program: $*" >"$result"; kill -KILL "$pid" 2>/dev/null; exit 0; }

  poll_until 30 main_window "$pid" "$title" >/dev/null || {
    is_running "$pid" || { wait "$pid" || status=$?; fail_case "ended by itself (status $status) without a window"; }
    fail_case "no window within $((30 * E2E_PATIENCE)) s (a hang?)
$(describe_stuck "$pid" 2>&1 | head -n 150)"
  }
  sleep 1 # boxes after the first paint (the launcher builds the rest of its bar then)
  is_running "$pid" || { wait "$pid" || status=$?; fail_case "ended after its window showed (status $status)"; }
  # Searches can miss while the other runs' windows come and go: a few tries.
  find_main() { wid="$(main_window "$pid" "$title" || true)"; [ -n "$wid" ]; }
  poll_until 10 find_main ||
    fail_case "its window went away (running: $(is_running "$pid" && echo yes || echo no))"
  xwininfo -id "$wid" 2>/dev/null | grep -q 'Map State: IsViewable' || echo "hidden" >"$CASE_DIR.hidden"

  "$E2E_CLOSE_WINDOW" "$wid" || fail_case "could not ask the window to close"
  poll_until 20 bash -c "! kill -0 $pid" || fail_case "did not end within 20 s of the close"
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail_case "ended with status $status"

  chmod 0755 "$CASE_DIR" 2>/dev/null || true
  if [ -n "$before" ] && [ "$writes" != both ] && [ "$writes" != "$program" ]; then
    [ "$(sha256sum <"$DB")" = "$before" ] || fail_case "changed data.db without being asked to write"
  fi
  local boxes
  boxes="$(cut -f 2 "$E2E_PROBE_LOG" | paste -sd '|' | cut -c 1-160)"
  local shown=shown
  [ -e "$CASE_DIR.hidden" ] && shown="hidden"
  echo "ok $name in $program ($shown): ${boxes:-no box}" >"$result"
}

kill_leftovers() {
  local f
  for f in "$CASES"/*.pids; do
    [ -e "$f" ] || continue
    while read -r p; do kill -KILL "$p" 2>/dev/null || true; done <"$f"
  done
}
trap 'rc=$?; kill_leftovers; (exit $rc); cleanup' EXIT

# The runs' own pids: the desktop's processes are background jobs of this shell too.
running() { local p n=0; for p in "${RUNS[@]}"; do kill -0 "$p" 2>/dev/null && n=$((n + 1)); done; echo "$n"; }
RUNS=()
started=$SECONDS
for entry in "${ALL_CASES[@]}"; do
  for program in Tarnelo Cendrix; do
    while (( $(running) >= PARALLEL )); do sleep 0.2; done
    ( run_case "${entry%%:*}" "${entry#*:}" "$program" ) &
    RUNS+=($!)
  done
done
wait "${RUNS[@]}" || true
log "$(( ${#ALL_CASES[@]} * 2 )) runs in $(( SECONDS - started )) s, $PARALLEL at a time"

failed=0
for entry in "${ALL_CASES[@]}"; do
  for program in Tarnelo Cendrix; do
    r="$CASES/${entry%%:*}-$program.result"
    if [ ! -s "$r" ]; then
      echo "FAIL: ${entry%%:*} in $program: no result" >&2; failed=1
    elif grep -q '^FAIL' "$r"; then
      cat "$r" >&2; cp "$CASES/${entry%%:*}-$program.log" "$E2E_OUT/" 2>/dev/null || true; failed=1
    else
      log "$(cat "$r")"
    fi
  done
done
[ "$failed" = 0 ] || fail "some bad data.db files were not handled (see above)"
e2e_end
