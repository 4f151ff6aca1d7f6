#!/usr/bin/env bash
# The road of a program entry: entries added and changed in the real editor, driven through its
# controls, are buttons of the real launcher at its next start, in their order, and a click on
# the changed one runs its new target with its new parameters. Both programs run from the
# program folder, one after the other. (The names are typed in ASCII: xdotool types other
# characters by remapping a key on the fly, which loses keys; the category names are Chinese.)
source "$(dirname "$0")/lib/harness.sh"
require_programs Tarnelo Cendrix
e2e_begin

make_recorders rec-1 rec-2 rec-3
first_category="$(sql "select 分类 from 分类 order by 排序 limit 1;")"
shipped="$(sql "select count(*) from 软件 where 分类 = '$first_category';")"
[ "$shipped" -gt 0 ] || fail "the shipped data.db has no entries in its first category"

# Places in the editor's client area: group box 2 at 8, 111 with ListBox1 at 48, 40 in it;
# group box 3 at 295, 111 with the entry controls at their places in it. List items are 12
# high below a 2-pixel frame.
G2X=8 G2Y=111 G3X=295 G3Y=111
item_y() { echo $(($2 + 40 + 2 + 12 * $1 + 6)); }
LISTBOX1_X=$((G2X + 48 + 30))
LISTBOX2_X=$((G3X + 16 + 60))
EDIT5=($((G3X + 16 + 60)) $((G3Y + 312 + 10)))
PATHBOX=($((G3X + 16 + 60)) $((G3Y + 350 + 10)))
LEDIT1=($((G3X + 57 + 60)) $((G3Y + 385 + 10)))
BUTTON13=($((G3X + 263 + 38)) $((G3Y + 349 + 11)))
BUTTON14=($((G3X + 262 + 38)) $((G3Y + 311 + 11)))

run_program Cendrix
editor_pid="$PROGRAM_PID"
wait_window 20 "$editor_pid" Cendrix
editor="$WID"

# answer_box CAPTION TEXT: the box the last action showed must say TEXT; Return answers it.
answer_box() {
  wait_box 15 "$editor_pid" "$1"
  [ "$BOX_TEXT" = "$2" ] || fail "the editor said \"$BOX_TEXT\", expected \"$2\""
  xdotool windowactivate --sync "$WID" key Return
  wait_until 10 "the box \"$1\" to close" window_gone "$editor_pid" "$1"
}

# add_entry NAME PATH PARAMETERS
add_entry() {
  type_into "$editor" "${EDIT5[@]}" "$1"
  type_into "$editor" "${PATHBOX[@]}" "$2"
  type_into "$editor" "${LEDIT1[@]}" "$3"
  mark_boxes
  click "$editor" "${BUTTON13[@]}"
  answer_box "Vornex 配置" "添加软件 $1 成功!  该软件位于 $first_category 分类!"
}

click "$editor" "$LISTBOX1_X" "$(item_y 0 $G2Y)"
add_entry "Record one" "./rec-1.sh" "'a b' c"
add_entry "Record two" "./rec-2.sh" ""

# The inserts are done once their boxes show.
[ "$(sql "select count(*) from 软件 where 名称 in ('Record one', 'Record two');")" = 2 ] ||
  fail "the added entries are not in data.db: $(sql "select * from 软件 where 分类 = '$first_category';")"

# Change the first one: select it in the entry list, give it a new name, target and parameters.
click "$editor" "$LISTBOX2_X" "$(item_y "$shipped" $G3Y)"
type_into "$editor" "${EDIT5[@]}" "Record three"
type_into "$editor" "${PATHBOX[@]}" "./rec-3.sh"
type_into "$editor" "${LEDIT1[@]}" "'x  y' z"
mark_boxes
click "$editor" "${BUTTON14[@]}"
answer_box "Vornex 配置" "软件 Record three 参数修改成功!"

stored="$(sql "select 排序, 名称, 路径, 说明 from 软件 where 分类 = '$first_category' order by 排序 limit -1 offset $shipped;")"
expected="$((shipped + 1))|Record three|./rec-3.sh|'x  y' z
$((shipped + 2))|Record two|./rec-2.sh|"
[ "$stored" = "$expected" ] ||
  fail "the editor stored: $(tr '\n' ';' <<<"$stored") — expected: $(tr '\n' ';' <<<"$expected")"

close_window "$editor"
wait_exit 15 "$editor_pid" || fail "the editor did not end when its window was closed"

# The launcher's first header is the first category, open; the new buttons follow the shipped ones.
run_program Tarnelo
wait_window 20 "$PROGRAM_PID" Vornex
bar="$WID"
mkdir -p "$E2E_ARTIFACTS"
screenshot "$bar" "$E2E_OUT/tarnelo.png"
cp "$E2E_OUT/tarnelo.png" "$E2E_ARTIFACTS/tarnelo-after-editor.png"
button_y() { echo $((26 + 5 + 22 + 30 * $1 + 15)); }

click_expect() {
  local y="$1" what="$2" expected="$3" before
  before="$(launch_count)"
  click "$bar" 80 "$y"
  poll_until 10 launches_above "$before" ||
    fail "a click on $what started nothing"
  local got
  got="$(tail -n +"$((before + 1))" "$LAUNCHES")"
  [ "$got" = "$expected" ] || fail "a click on $what recorded: $got — expected: $expected"
  log "$what: $got"
}
click_expect "$(button_y "$shipped")" "button $shipped (the changed entry)" "rec-3|$APP|2|<x  y>|<z>"
click_expect "$(button_y $((shipped + 1)))" "button $((shipped + 1)) (the second added)" "rec-2|$APP|0"
e2e_end
