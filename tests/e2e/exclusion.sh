#!/usr/bin/env bash
# Two real processes: a second launcher, or the editor, started while the launcher runs shows
# only its refusal box and ends when it is answered, and the launcher keeps running; the
# launcher started while the editor runs refuses the same way, and the editor keeps running.
source "$(dirname "$0")/lib/harness.sh"
require_programs Tarnelo Cendrix
e2e_begin

LOCKED="数据库已锁定，请关闭相应软件后再运行！"
OPEN="数据库已打开，请关闭软件后再使用配置工具！"

# expect_refusal PROGRAM CAPTION TEXT: PROGRAM, started now, must show one window, the box
# CAPTION holding TEXT with an OK button and no icon, and end once OK is pressed.
expect_refusal() {
  local program="$1" caption="$2" text="$3"
  mark_boxes
  run_program "$program"
  local pid="$PROGRAM_PID" others
  wait_box 20 "$pid" "$caption"
  others="$(windows_of "$pid" | grep -vx "$WID" || true)"
  [ -z "$others" ] || fail "second $program shows more than its refusal box: $(describe_windows "$pid")"
  [ "$BOX_TEXT" = "$text" ] ||
    fail "the \"$caption\" box of $program says \"$BOX_TEXT\", expected \"$text\""
  [ "$BOX_BUTTONS" = OK ] || fail "the \"$caption\" box of $program has the buttons \"$BOX_BUTTONS\", expected OK alone"
  [ "$BOX_ICON" = none ] || fail "the \"$caption\" box of $program shows the $BOX_ICON icon, expected none"
  # No owner window: the box is transient for no window that shows (Qt points an ownerless
  # dialog at its hidden client-leader window).
  local owner
  owner="$(xprop -id "$WID" WM_TRANSIENT_FOR | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')"
  [ -z "$owner" ] || ! xwininfo -id "$owner" | grep -q 'Map State: IsViewable' ||
    fail "the \"$caption\" box of $program has the owner window \"$(window_title "$owner")\""

  mkdir -p "$E2E_ARTIFACTS"
  screenshot "$WID" "$E2E_ARTIFACTS/refusal-$program.png"
  xdotool windowactivate --sync "$WID" key Return
  wait_exit 15 "$pid" || fail "second $program did not end after OK on its refusal box"
  log "$program refused with \"$caption\" and ended ($EXIT_STATUS)"
}

describe_windows() {
  local w out=""
  for w in $(windows_of "$1"); do out+="\"$(window_title "$w")\" "; done
  echo "${out:-none}"
}

still_running() {
  local pid="$1" title="$2"
  is_running "$pid" || fail "the first $title ended while the refused program ran"
  window_of "$pid" "$title" >/dev/null || fail "the window \"$title\" of the first program has gone"
}

run_program Tarnelo
launcher="$PROGRAM_PID"
wait_window 20 "$launcher" Vornex

expect_refusal Tarnelo "提醒" "$LOCKED"
still_running "$launcher" Vornex
expect_refusal Cendrix "错误" "$OPEN"
still_running "$launcher" Vornex

stop_pid "$launcher"
run_program Cendrix
editor="$PROGRAM_PID"
wait_window 20 "$editor" Cendrix

expect_refusal Tarnelo "提醒" "$LOCKED"
still_running "$editor" Cendrix
e2e_end
