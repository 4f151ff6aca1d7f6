#!/usr/bin/env bash
# Kill -9 in the middle of the editor's writes (the save of the basic settings, a category's
# rename, a category's delete), thirty times each, with every fsync slowed so that the kill
# lands inside the write: each time data.db passes SQLite's integrity check, the settings row is
# wholly the old one or wholly the new one, and a category and its entries are wholly old or new.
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

# Places in the editor's client area (see editor_to_launcher.sh).
G2X=8 G2Y=111
LISTBOX1_ITEM0=($((G2X + 48 + 30)) $((G2Y + 40 + 2 + 6)))
EDIT4=($((G2X + 48 + 60)) $((G2Y + 312 + 10)))
BUTTON2=($((G2X + 191 + 38)) $((G2Y + 311 + 11)))
BUTTON6=($((G2X + 191 + 38)) $((G2Y + 169 + 11)))
export E2E_PROBE_ANSWER_MS=50 # the delete's question, answered with its default (Yes)

fresh() {
  rm -f "$APP/data.db" "$APP/data.db-journal"
  sqlite3 "$APP/data.db" <<<"$SCHEMA INSERT INTO 设置 VALUES ('T','蓝色','599','5','6','x','x','x','1','1','1');
    INSERT INTO 分类 VALUES (1,'A'), (2,'B');
    INSERT INTO 软件 VALUES (1,'a1','/bin/true','','A'), (2,'a2','/bin/true','','A'), (1,'b1','/bin/true','','B');"
}
q() { sqlite3 -separator '|' "$APP/data.db" "$1" | paste -sd ' '; }

act_save() { click "$WID" "$SAVE_X" "$SAVE_Y"; }
act_rename() {
  click "$WID" "${LISTBOX1_ITEM0[@]}"
  type_into "$WID" "${EDIT4[@]}" "Z"
  click "$WID" "${BUTTON2[@]}"
}
act_delete() {
  click "$WID" "${LISTBOX1_ITEM0[@]}"
  click "$WID" "${BUTTON6[@]}"
  sleep 0.05
}

# state_KIND: "old", "new" or what else the file holds.
state_save() {
  case "$(q 'select * from 设置;')" in "$OLD") echo old ;; "$NEW") echo new ;; *) q 'select * from 设置;' ;; esac
}
state_rename() {
  case "$(q 'select 分类 from 分类 order by 排序;')/$(q 'select 分类 from 软件 order by rowid;')" in
    "A B/A A B") echo old ;; "Z B/Z Z B") echo new ;; *) echo "$(q 'select 分类 from 分类;')/$(q 'select 分类 from 软件;')" ;;
  esac
}
state_delete() {
  case "$(q 'select 分类 from 分类 order by 排序;')/$(q 'select 名称 from 软件 order by rowid;')" in
    "A B/a1 a2 b1") echo old ;; "B/b1") echo new ;; *) echo "$(q 'select 分类 from 分类;')/$(q 'select 名称 from 软件;')" ;;
  esac
}

for kind in save rename delete; do
  old=0 new=0
  for ((round = 1; round <= ROUNDS; round++)); do
    fresh
    LD_PRELOAD="$E2E_SLOW_SYNC" E2E_SLOW_SYNC_MS=40 run_program Cendrix
    wait_window 20 "$PROGRAM_PID" Cendrix
    sleep 0.3
    "act_$kind"
    sleep "0.$(printf '%03d' $((RANDOM % 160)))"
    kill -KILL "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true

    check="$(sqlite3 "$APP/data.db" 'PRAGMA integrity_check;')"
    [ "$check" = ok ] || fail "$kind, round $round: integrity check says \"$check\""
    state="$("state_$kind")"
    case "$state" in
      old) old=$((old + 1)) ;;
      new) new=$((new + 1)) ;;
      *) fail "$kind, round $round: neither old nor new: \"$state\"" ;;
    esac
  done
  log "$kind: $ROUNDS kills, $old left the old data, $new the new"
done
e2e_end
