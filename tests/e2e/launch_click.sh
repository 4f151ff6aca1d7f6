#!/usr/bin/env bash
# Clicks on the real launcher's category bar: a program button runs its target, a script in the
# program folder, directly in the launcher's current directory with the parameters split into
# words (a "|" in the parameters passes through whole); the clicks land by the bar's geometry (the bar
# at 8, 26 of the window, a border and separator of 5, headers 22 and buttons 30 high, the first
# header open at start), and clicks on a header or an empty place start nothing.
source "$(dirname "$0")/lib/harness.sh"
require_programs Tarnelo
e2e_begin

make_recorders rec-a rec-b rec-c

sql "delete from 软件; delete from 分类;
     insert into 分类 values (1, '甲'), (2, '乙');
     insert into 软件 values (1, 'A', './rec-a.sh', '''two words'' x|y', '甲'),
                             (2, 'B', './rec-b.sh', 'plain', '甲'),
                             (1, 'C', './rec-c.sh', '', '乙');"

run_program Tarnelo
wait_window 20 "$PROGRAM_PID" Vornex
bar="$WID"
window_geometry "$bar"
height="$GEO_H"

# The bar's inner area in window coordinates: x 13 to 161, y 31 to height − 34 + 26 − 5.
LEFT=13 RIGHT=161 TOP=31 BOTTOM=$((26 + height - 34 - 5))
# Two headers with the first open: header 0 at TOP, its buttons below it, header 1 at the bottom.
H0=$TOP
B0=$((H0 + 22))
H1=$((BOTTOM - 22))

# click_expect X Y WHAT EXPECTED: a click at X, Y must start exactly one program (else the test
# fails), recorded as EXPECTED (else it returns 1 with CLICK_WHY saying what differed); anything
# started by the clicks before it shows up here too.
click_expect() {
  local x="$1" y="$2" what="$3" expected="$4" before
  before="$(launch_count)"
  click "$bar" "$x" "$y"
  poll_until 10 launches_above "$before" ||
    fail "a click at $x, $y ($what) started nothing"
  CLICK_GOT="$(tail -n +"$((before + 1))" "$LAUNCHES")"
  CLICK_WHY="a click at $x, $y ($what) recorded: $(tr '\n' ';' <<<"$CLICK_GOT") — expected: $expected"
  [ "$CLICK_GOT" = "$expected" ] || return 1
  log "$what: $expected"
}

A="rec-a|$APP|2|<two words>|<x|y>"
B="rec-b|$APP|1|<plain>"
C="rec-c|$APP|0"

click_a() {
  click_expect "$@" "$A" || fail "$CLICK_WHY"
}

click_a 80 $((B0 + 15)) "the middle of button A"
click_expect $((LEFT + 2)) $((B0 + 30 + 2)) "the top left of button B" "$B" || fail "$CLICK_WHY"
click_a $((RIGHT - 3)) $((B0 + 2)) "the top right of button A"
# Not buttons: the open header's strip, the empty room under B, the bar's left border. The click
# after them must be the only one that starts a program.
click "$bar" 80 $((H0 + 20))
click "$bar" 80 $((B0 + 60 + 10))
click "$bar" $((LEFT - 3)) $((B0 + 15))
click_expect 80 $((B0 + 30 + 27)) "the bottom of button B, after clicks on a header, empty room and the border" "$B" ||
  fail "$CLICK_WHY"

# Header 1 sits at the bottom, its top row at H1: a click just above it leaves header 0 open.
click "$bar" 80 $((H1 - 3))
click_a 80 $((B0 + 15)) "button A, after a click just above the second header"
# Opened from its top row, it moves up to one separator under header 0 and shows its button C.
click "$bar" 80 $((H1 + 1))
click_expect 80 $((H0 + 22 + 5 + 22 + 2)) "the top of button C of the second header, once opened" "$C" ||
  fail "$CLICK_WHY"
e2e_end
