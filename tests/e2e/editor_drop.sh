#!/usr/bin/env bash
# A real drop between two programs: our drag source (another process) drags a file's
# text/uri-list onto the editor's window, over its category list; the path box and the name
# box take the file, which "添加" then stores. Then the path box's left button makes the path
# relative to the current folder, the one holding data.db (the test's temporary copy of the
# program folder, which the editor is started in).
source "$(dirname "$0")/lib/harness.sh"
require_programs Cendrix
[ -x "${E2E_DRAG_SOURCE:-}" ] || skip "the drag source is not built (${E2E_DRAG_SOURCE:-unset})"
e2e_begin

mkdir -p "$APP/My Files"
file="$APP/My Files/read.me.txt"
: >"$file"
first_category="$(sql "select 分类 from 分类 order by 排序 limit 1;")"

G2X=8 G2Y=111 G3X=295 G3Y=111
item_y() { echo $(($2 + 40 + 2 + 12 * $1 + 6)); }
LISTBOX1_X=$((G2X + 48 + 30))
BUTTON13=($((G3X + 263 + 38)) $((G3Y + 349 + 11)))
RELATIVE=($((G3X + 16 + 10)) $((G3Y + 350 + 10)))

run_program Cendrix
editor_pid="$PROGRAM_PID"
wait_window 20 "$editor_pid" Cendrix
editor="$WID"
click "$editor" "$LISTBOX1_X" "$(item_y 0 $G2Y)"

# Another program, at the screen's top left, clear of the editor; a web address first, which
# the editor passes over for the file.
start_bg "$E2E_OUT/dragsource.log" "$E2E_DRAG_SOURCE" "https://example.org/x.txt" "$file"
source_pid="$BG_PID"
wait_window 20 "$source_pid" "Drag source"
source_win="$WID"
move_window "$source_win" 0 0

# Press in the source, move with the button held onto the editor's category list, release.
xdotool mousemove --window "$source_win" 100 50
sleep 0.2
xdotool mousedown 1
window_geometry "$editor"
to_x=$((GEO_X + LISTBOX1_X)) to_y=$((GEO_Y + $(item_y 1 $G2Y)))
for i in 1 2 3 4 5 6 7 8; do
  sleep 0.1
  xdotool mousemove $((100 + (to_x - 100) * i / 8)) $((50 + (to_y - 50) * i / 8))
done
sleep 0.4
xdotool mousemove $((to_x + 2)) "$to_y"
sleep 0.4
xdotool mouseup 1
poll_until 10 grep -q "drop result" "$E2E_OUT/dragsource.log" ||
  fail "the drag source's drag did not end"
log "drag source: $(cat "$E2E_OUT/dragsource.log")"
grep -q "drop result 1" "$E2E_OUT/dragsource.log" ||
  fail "the editor did not take the drop as a copy: $(cat "$E2E_OUT/dragsource.log")"

# The boxes hold the file: "添加" stores the name box's and the path box's texts.
add() {
  mark_boxes
  click "$editor" "${BUTTON13[@]}"
  wait_box 15 "$editor_pid" "Vornex 配置"
  [ "$BOX_TEXT" = "添加软件 read.me 成功!  该软件位于 $first_category 分类!" ] ||
    fail "the editor said \"$BOX_TEXT\""
  xdotool windowactivate --sync "$WID" key Return
  wait_until 10 "the message box to close" window_gone "$editor_pid" "Vornex 配置"
}
add
# The left button drops the current folder from the front of the path; add it once more.
click "$editor" "${RELATIVE[@]}"
add
stored="$(sql "select 名称, 路径 from 软件 where 名称 = 'read.me' order by rowid;")"
[ "$stored" = "read.me|$file
read.me|My Files/read.me.txt" ] || fail "the editor stored: $(tr '\n' ';' <<<"$stored")"
log "stored: $(tr '\n' ';' <<<"$stored")"
mkdir -p "$E2E_ARTIFACTS"
screenshot "$editor" "$E2E_ARTIFACTS/cendrix-after-drop.png"
e2e_end
