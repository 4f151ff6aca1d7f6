#!/usr/bin/env bash
# Reordering in the real editor: a category's five entries are moved by "下移" and by a mouse
# drag, "软件排序" writes the shown order, and the launcher's next start shows its buttons in
# that order (each button runs the recorder of its entry).
source "$(dirname "$0")/lib/harness.sh"
require_programs Tarnelo Cendrix
e2e_begin

make_recorders rec-1 rec-2 rec-3 rec-4 rec-5
# A first category of five entries One … Five, each running its own recorder.
sql "insert into 分类 (排序, 分类) values (-1, 'Order');
     insert into 软件 values (1, 'One', './rec-1.sh', '', 'Order'), (2, 'Two', './rec-2.sh', '', 'Order'),
                             (3, 'Three', './rec-3.sh', '', 'Order'), (4, 'Four', './rec-4.sh', '', 'Order'),
                             (5, 'Five', './rec-5.sh', '', 'Order');"

# Places in the editor's client area (see editor_to_launcher.sh): list items are 12 high
# below a 2-pixel frame.
G2X=8 G2Y=111 G3X=295 G3Y=111
item_y() { echo $(($2 + 40 + 2 + 12 * $1 + 6)); }
LISTBOX1_X=$((G2X + 48 + 30))
LISTBOX2_X=$((G3X + 16 + 60))
BUTTON10=($((G3X + 262 + 20)) $((G3Y + 125 + 11)))
BUTTON11=($((G3X + 262 + 38)) $((G3Y + 211 + 11)))

run_program Cendrix
editor_pid="$PROGRAM_PID"
wait_window 20 "$editor_pid" Cendrix
editor="$WID"
before="$(sql "select 名称, 排序 from 软件 order by rowid;")"

click "$editor" "$LISTBOX1_X" "$(item_y 0 $G2Y)"
click "$editor" "$LISTBOX2_X" "$(item_y 0 $G3Y)"
click "$editor" "${BUTTON10[@]}" # One below Two
[ "$(sql "select 名称, 排序 from 软件 order by rowid;")" = "$before" ] ||
  fail "a move wrote to data.db before the sort"

# Drag the fifth entry onto the first: the button goes down on it, the pointer travels with the
# button held, and comes up over the first.
xdotool mousemove --window "$editor" "$LISTBOX2_X" "$(item_y 4 $G3Y)"
sleep 0.2
xdotool mousedown 1
for step in 3 2 1 0; do
  sleep 0.1
  xdotool mousemove --window "$editor" "$LISTBOX2_X" "$(($(item_y "$step" $G3Y) + 1))"
done
sleep 0.3
xdotool mousemove --window "$editor" "$LISTBOX2_X" "$(item_y 0 $G3Y)"
sleep 0.3
xdotool mouseup 1
sleep 0.3

mark_boxes
click "$editor" "${BUTTON11[@]}"
wait_box 15 "$editor_pid" "Vornex 配置"
[ "$BOX_TEXT" = "分类下所有软件按列表中顺序排序成功!" ] || fail "the editor said \"$BOX_TEXT\""
xdotool windowactivate --sync "$WID" key Return
wait_until 10 "the message box to close" window_gone "$editor_pid" "Vornex 配置"

stored="$(sql "select 名称 from 软件 where 分类 = 'Order' order by 排序;" | tr '\n' ' ')"
[ "$stored" = "Five Two One Three Four " ] || fail "the sort stored the order: $stored"
log "stored order: $stored"

close_window "$editor"
wait_exit 15 "$editor_pid" || fail "the editor did not end when its window was closed"

# The launcher's first header is "Order", open; its buttons run the recorders in the new order.
run_program Tarnelo
wait_window 20 "$PROGRAM_PID" Vornex
bar="$WID"
sleep 0.5
mkdir -p "$E2E_ARTIFACTS"
screenshot "$bar" "$E2E_OUT/tarnelo-reordered.png"
cp "$E2E_OUT/tarnelo-reordered.png" "$E2E_ARTIFACTS/tarnelo-reordered.png"
button_y() { echo $((26 + 5 + 22 + 30 * $1 + 15)); }
for i in 0 1 2 3 4; do
  count="$(launch_count)"
  click "$bar" 80 "$(button_y $i)"
  poll_until 10 launches_above "$count" || fail "a click on button $i started nothing"
done
got="$(cut -d '|' -f 1 "$LAUNCHES" | tr '\n' ' ')"
[ "$got" = "rec-5 rec-2 rec-1 rec-3 rec-4 " ] || fail "the buttons ran, in order: $got"
log "the launcher's buttons run: $got"
e2e_end
