#!/usr/bin/env bash
# Kill -9 in the middle of the editor's save of the basic settings, thirty times, with every
# fsync slowed so that the kill lands inside the write: each time data.db passes SQLite's
# integrity check and its settings row is wholly the old one or wholly the new one.
source "$(dirname "$0")/lib/harness.sh"
require_programs Cendrix
[ -e "${E2E_SLOW_SYNC:-}" ] || skip "the slow-sync library is not built"
command -v sqlite3 >/dev/null || skip "sqlite3 is not installed"
e2e_begin
ROUNDS="${E2E_ROUNDS:-30}"
SCHEMA="$(cat "$(dirname "$0")/../../shared/schema.sql")"

# The save changes every value it writes: no skin selected writes "", a height below the
# lowest writes the default, flags other than "1" show off and write 0.
OLD="T|蓝色|599|5|6|x|x|x|1|1|1"
NEW="T||${kDefaultFormHeight}|5|6|0|0|0|1|1|1"
# "修改": Button1 at 544, 19 (77 × 22) in GroupBox1 at 8, 16.
SAVE_X=$((8 + 544 + 38)) SAVE_Y=$((16 + 19 + 11))

old=0 new=0
for ((round = 1; round <= ROUNDS; round++)); do
  rm -f "$APP/data.db" "$APP/data.db-journal"
  sqlite3 "$APP/data.db" <<<"$SCHEMA INSERT INTO 设置 VALUES ('T','蓝色','599','5','6','x','x','x','1','1','1');
    INSERT INTO 分类 VALUES (1,'A'); INSERT INTO 软件 VALUES (1,'a','/bin/true','','A');"
  LD_PRELOAD="$E2E_SLOW_SYNC" E2E_SLOW_SYNC_MS=40 run_program Cendrix
  wait_window 20 "$PROGRAM_PID" Cendrix
  sleep 0.3
  xdotool mousemove --window "$WID" "$SAVE_X" "$SAVE_Y" click 1
  sleep "0.$(printf '%03d' $((RANDOM % 160)))"
  kill -KILL "$PROGRAM_PID"
  wait "$PROGRAM_PID" 2>/dev/null || true

  check="$(sqlite3 "$APP/data.db" 'PRAGMA integrity_check;')"
  [ "$check" = ok ] || fail "round $round: integrity check says \"$check\""
  row="$(sqlite3 -separator '|' "$APP/data.db" 'select * from 设置;')"
  case "$row" in
    "$OLD") old=$((old + 1)) ;;
    "$NEW") new=$((new + 1)) ;;
    *) fail "round $round: the settings row is mixed: \"$row\"" ;;
  esac
  rows="$(sqlite3 "$APP/data.db" 'select count(*) from 软件;')"
  [ "$rows" = 1 ] || fail "round $round: 软件 holds $rows rows"
done
log "$ROUNDS kills: $old left the old row, $new the new one"
e2e_end
