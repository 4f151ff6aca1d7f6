#!/usr/bin/env bash
# The launcher's tray icon in tint2's tray: its picture and its hint (the title as it is, read
# from the tooltip through the probe); a single left click opens the tray menu only after the
# double-click time, a double-click shows the window and opens no menu, a right click opens the
# menu at once; "隐藏" unmaps the window while the program runs on, "显示" maps it again without
# a taskbar button at any moment; tint2 killed and started again gets the icon back; "退出"
# ends the program and saves the position (n4 and n5 "1"); the minimise button hides as
# "隐藏" does.
source "$(dirname "$0")/lib/harness.sh"
require_programs Tarnelo
e2e_begin

TITLE="仓库工具"
WIDTH=174
sql "update 设置 set 名称='$TITLE', n1='300', n2='400', n4='1', n5='1';"
now_ms() { date +%s%3N; }

# The launcher's icon window inside the panel's tray (24 × 24 at the bottom of the screen).
tray_icon_of() {
  local w info
  for w in $(xdotool search --all --onlyvisible --pid "$1" 2>/dev/null); do
    info="$(xwininfo -id "$w" 2>/dev/null)" || continue
    grep -q "Width: 24$" <<<"$info" && grep -q "Height: 24$" <<<"$info" || continue
    [ "$(sed -n 's/^ *Absolute upper-left Y: *\(-*[0-9]*\)$/\1/p' <<<"$info")" -ge \
      $((E2E_SCREEN_H - E2E_PANEL_H)) ] && echo "$w" && return 0
  done
  return 1
}
# A visible window of the launcher that is neither its bar nor its icon: the tray menu.
menu_of() {
  local w
  for w in $(windows_of "$1"); do
    [ "$w" = "$bar" ] || [ "$w" = "$ICON" ] || { echo "$w"; return 0; }
  done
  return 1
}
no_menu() { ! menu_of "$launcher" >/dev/null; }
is_mapped() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }
is_unmapped() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsUnMapped"; }
icon_centre() { window_geometry "$ICON"; ICON_X=$((GEO_X + 12)) ICON_Y=$((GEO_Y + 12)); }
close_menu() {
  xdotool key Escape
  poll_until 5 no_menu || fail "the tray menu did not close"
  sleep 0.3 # a press straight after the close goes to the closing popup
}
# menu_item KEYS...: opens the tray menu with a right click and picks an item by its keys.
# A press that comes while Qt still winds up the last popup can be lost on a loaded machine;
# such a click is tried again (step 3 checks the right click itself).
menu_item() {
  local try
  icon_centre
  for try in 1 2 3; do
    xdotool mousemove "$ICON_X" "$ICON_Y" click 3
    poll_until 2 menu_of "$launcher" && break
    log "a right click opened no menu (try $try, for the keys $*)"
  done
  menu_of "$launcher" >/dev/null || fail "right clicks on the tray icon opened no menu"
  sleep 0.1
  xdotool key "$@"
  sleep 0.3 # as after close_menu
}
# Samples the panel's task buttons in the background until STOP_FILE exists; any sample
# other than 0 goes into SEEN_FILE. A test that fails first ends the sampler in its clean-up
# (which also removes STOP_FILE's folder); should the clean-up not come, the sampler ends with
# the test, so it never holds the test's output open.
sample_task_buttons() {
  SEEN_FILE="$E2E_TMP/task-buttons.seen" STOP_FILE="$E2E_TMP/task-buttons.stop"
  rm -f "$SEEN_FILE" "$STOP_FILE"
  (while [ ! -e "$STOP_FILE" ] && kill -0 "$$" 2>/dev/null; do
     n="$(task_button_pixels)"
     [ "$n" -eq 0 ] || echo "$n" >>"$SEEN_FILE"
   done) &
  SAMPLER=$!
  E2E_PIDS+=("$SAMPLER")
}
stop_sampling() {
  sleep 1 # the window manager and the panel have settled
  touch "$STOP_FILE"
  wait "$SAMPLER" || true
  [ ! -s "$SEEN_FILE" ] || fail "$1: the panel showed a task button ($(head -n 1 "$SEEN_FILE") pixels)"
}

run_program Tarnelo
launcher="$PROGRAM_PID"
wait_window 20 "$launcher" Vornex
bar="$WID"

# 1. The icon in the tray, with the program's picture.
wait_until 15 "the launcher's icon in tint2's tray" tray_icon_of "$launcher"
ICON="$(tray_icon_of "$launcher")"
icon_centre
sleep 0.5 # painted
import -window root -crop "24x24+$((ICON_X - 12))+$((ICON_Y - 12))" +repage "$E2E_OUT/tray-icon.png"
convert "$APP/icons/tarnelo_24.png" -background '#202020' -flatten "$E2E_OUT/tray-icon-expected.png"
convert -size 24x24 xc:'#202020' "$E2E_OUT/tray-empty.png"
rmse() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'; }
to_icon="$(rmse "$E2E_OUT/tray-icon.png" "$E2E_OUT/tray-icon-expected.png")"
to_empty="$(rmse "$E2E_OUT/tray-icon.png" "$E2E_OUT/tray-empty.png")"
log "tray icon: RMSE $to_icon to the program's icon, $to_empty to an empty slot"
awk -v a="$to_icon" -v b="$to_empty" 'BEGIN { exit !(a < 0.1 && a * 3 < b) }' ||
  fail "the tray shows no program icon (RMSE $to_icon to the icon, $to_empty to an empty slot)"

# 2. The hint: the title as it is, in the tooltip.
xdotool mousemove "$ICON_X" "$ICON_Y"
sleep 0.2
xdotool mousemove "$((ICON_X + 1))" "$ICON_Y"
wait_until 10 "the tray icon's tooltip" test -s "$E2E_TOOLTIP_LOG"
[ "$(tail -n 1 "$E2E_TOOLTIP_LOG")" = "$TITLE" ] ||
  fail "the tooltip reads \"$(tail -n 1 "$E2E_TOOLTIP_LOG")\", expected \"$TITLE\""
sleep 0.3
mkdir -p "$E2E_ARTIFACTS"
import -window root -crop "360x120+$((E2E_SCREEN_W - 360))+$((E2E_SCREEN_H - 120))" +repage \
  "$E2E_ARTIFACTS/tarnelo-tray-hint.png"
log "screenshot: $E2E_ARTIFACTS/tarnelo-tray-hint.png"

# 3. A right click opens the menu at once.
T0=$(now_ms)
xdotool click 3
poll_until 5 menu_of "$launcher" || fail "a right click on the tray icon opened no menu"
log "measured: the menu after a right click in $(($(now_ms) - T0)) ms"
close_menu

# 4. A single left click: no menu during the double-click time, then the menu.
icon_centre
xdotool mousemove "$ICON_X" "$ICON_Y"
T0=$(now_ms)
xdotool click 1
# The program's wait starts when it reads the press, after T0: only a menu seen before the
# double-click time has passed from T0 is one that came too early; a busy machine can make one
# look take longer than that.
while [ $(($(now_ms) - T0)) -lt 300 ]; do
  if ! no_menu; then
    seen=$(($(now_ms) - T0))
    [ "$seen" -ge 400 ] || fail "the menu opened $seen ms after a single click, within the double-click time"
    break
  fi
  sleep 0.02
done
poll_until 5 menu_of "$launcher" || fail "a single left click on the tray icon opened no menu"
log "measured: the menu after a single left click in $(($(now_ms) - T0)) ms (double-click time 400 ms)"
close_menu

# 5. "隐藏": unmapped, still running.
menu_item Down Down Return
poll_until 5 is_unmapped "$bar" || fail "\"隐藏\" left the launcher window mapped"
sleep 0.5
is_running "$launcher" || fail "the launcher ended when hidden to the tray"

# 6. A double-click shows it, without a menu and without a task button.
sample_task_buttons
icon_centre
double_click "$ICON_X" "$ICON_Y"
poll_until 5 is_mapped "$bar" || fail "a double-click on the tray icon did not show the launcher"
T0=$(now_ms)
while [ $(($(now_ms) - T0)) -lt 800 ]; do
  no_menu || fail "a double-click on the tray icon opened the menu"
  sleep 0.05
done
stop_sampling "the show by a double-click"
has_wm_state "$bar" _NET_WM_STATE_SKIP_TASKBAR || fail "shown again without skip-taskbar: $(wm_state "$bar")"

# 7. "隐藏" then "显示" from the menu.
menu_item Down Down Return
poll_until 5 is_unmapped "$bar" || fail "\"隐藏\" left the launcher window mapped"
sample_task_buttons
menu_item Down Return
poll_until 5 is_mapped "$bar" || fail "\"显示\" did not show the launcher"
stop_sampling "the show by \"显示\""

# 8. The minimise button hides it as "隐藏" does; a double-click shows it again.
click "$bar" $((WIDTH - 81 + 14 + 14)) 13
poll_until 5 is_unmapped "$bar" || fail "the minimise button left the launcher window mapped"
is_running "$launcher" || fail "the launcher ended at the minimise button"
icon_centre
double_click "$ICON_X" "$ICON_Y"
poll_until 5 is_mapped "$bar" || fail "a double-click did not show the launcher after the minimise button"

# 9. The tray host goes away and comes back: so does the icon.
stop_pid "$TINT2_PID"
poll_until 10 bash -c "! xdotool search --onlyvisible --class tint2" || fail "tint2 did not end"
start_panel
wait_until 15 "the icon back in the new tray" tray_icon_of "$launcher"
ICON="$(tray_icon_of "$launcher")"

# 10. "退出" ends the program and saves the place.
move_window "$bar" 420 310
menu_item Up Return
wait_exit 15 "$launcher" || fail "\"退出\" of the tray menu did not end the launcher"
[ "$(sql "select n1 || ',' || n2 from 设置;")" = "310,420" ] ||
  fail "the saved place is $(sql "select n1 || ',' || n2 from 设置;"), expected 310,420"

e2e_end
