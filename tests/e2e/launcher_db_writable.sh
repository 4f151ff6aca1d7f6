#!/usr/bin/env bash
# While the launcher runs, data.db stays writable for other programs (a backup, the sqlite3
# shell): the launcher holds no read transaction once its bar is built. Checked on the shipped
# data.db and on one of 100 categories with 20 entries each, right after the window shows and
# again a few seconds later, with the sqlite3 shell, which waits for no lock.
source "$(dirname "$0")/lib/harness.sh"
require_programs Tarnelo
e2e_begin

# write_from_the_shell WHAT: BEGIN IMMEDIATE, a write and COMMIT from another process.
write_from_the_shell() {
  local out
  out="$(sqlite3 -batch "$APP/data.db" "begin immediate; update 设置 set n8 = n8; commit;" 2>&1)" ||
    fail "$1: the sqlite3 shell could not write data.db while the launcher ran: $out"
}

check_launcher() {
  local what="$1" launcher
  run_program Tarnelo
  launcher="$PROGRAM_PID"
  wait_window 30 "$launcher" Vornex
  # The rest of the bar comes right after the first paint; give the window a moment to idle.
  sleep 1
  write_from_the_shell "$what, just after the window showed"
  sleep 2
  write_from_the_shell "$what, idle"
  is_running "$launcher" || fail "$what: the launcher ended"
  stop_pid "$launcher"
}

check_launcher "the shipped data.db"

sql "delete from 软件; delete from 分类;
  with recursive c(i) as (select 1 union all select i + 1 from c where i < 100)
  insert into 分类 select i, '分类 ' || i from c;
  with recursive c(i) as (select 1 union all select i + 1 from c where i < 100),
                 e(j) as (select 1 union all select j + 1 from e where j < 20)
  insert into 软件 select j, '程序 ' || i || '-' || j, '/usr/bin/env', '', '分类 ' || i from c, e;"
check_launcher "100 categories of 20 entries"

e2e_end
