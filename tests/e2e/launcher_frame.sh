#!/usr/bin/env bash
# The launcher's picture frame on a real display: its built-in look on the shipped data.db
# without the skins folder (title bar, title, the two buttons, borders, bottom edge, the
# background through the bar), the close button's pictures under the pointer and pressed and its click that ends the program and saves
# the place; drags on the seven drag areas move the window by the pointer's travel, drags
# elsewhere do not, a move with no button held moves nothing; and the snap to the work area's
# four edges.
source "$(dirname "$0")/lib/harness.sh"
require_programs Tarnelo
e2e_begin

WIDTH=174
HEIGHT="$kDefaultFormHeight"
RIGHT_PART=$((WIDTH - kTitleRightWidth))       # the right part of the title bar starts here
CLOSE_X=$((RIGHT_PART + kCloseButtonLeft))     # the close button's left side
MINIMISE_X=$((RIGHT_PART + kMinimiseButtonLeft))
WORK_BOTTOM=$((E2E_SCREEN_H - E2E_PANEL_H))    # tint2 reserves the bottom of the screen

# rgb WID X Y: the colour on screen at window-relative X, Y as "R G B".
rgb() {
  window_geometry "$1"
  import -window root -crop "1x1+$((GEO_X + $2))+$((GEO_Y + $3))" +repage -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# is_colour KIND R G B: whether the colour is of that kind, as a person would name it.
is_colour() {
  local kind="$1" r="$2" g="$3" b="$4"
  case "$kind" in
  lightblue) [ "$b" -ge 200 ] && [ "$b" -gt $((r + 25)) ] && [ "$g" -ge 150 ] ;;
  paleblue) [ "$b" -ge 235 ] && [ "$r" -ge 200 ] && [ "$b" -ge "$r" ] ;;
  pink) [ "$r" -ge 210 ] && [ "$g" -ge 110 ] && [ "$g" -le 190 ] && [ "$b" -ge 130 ] && [ "$b" -le 210 ] ;;
  red) [ "$r" -ge 180 ] && [ "$g" -le 90 ] && [ "$b" -le 100 ] ;;
  darkred) [ "$r" -ge 100 ] && [ "$r" -le 185 ] && [ "$g" -le 60 ] && [ "$b" -le 70 ] ;;
  dark) [ $((r + g + b)) -le 300 ] ;;
  *) return 1 ;;
  esac
}

# expect_colour WID X Y KIND WHAT
expect_colour() {
  local c
  c="$(rgb "$1" "$2" "$3")"
  # shellcheck disable=SC2086
  is_colour "$4" $c || fail "$5 at $2, $3 is ($c), not $4"
}
colour_is() { local c; c="$(rgb "$1" "$2" "$3")"; [ -n "$c" ] && is_colour "$4" $c; }

# dark_pixels WID X Y W H: how many pixels of the area are dark (text).
dark_pixels() {
  window_geometry "$1"
  import -window root -crop "${4}x${5}+$((GEO_X + $2))+$((GEO_Y + $3))" +repage -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*: (\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
    awk '$1 + $2 + $3 <= 300 { n++ } END { print n + 0 }'
}

# drag WID X Y DX DY: press at window-relative X, Y, move the pointer by DX, DY, release.
drag() {
  window_geometry "$1"
  local x=$((GEO_X + $2)) y=$((GEO_Y + $3)) i
  xdotool mousemove "$x" "$y"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  for i in 1 2 3 4; do
    xdotool mousemove $((x + $4 * i / 4)) $((y + $5 * i / 4))
    sleep 0.05
  done
  sleep 0.1
  xdotool mouseup 1
  sleep 0.2
}

# The built-in look: without a skins folder no skin replaces it.
rm -rf "$APP/skins"

run_program Tarnelo
launcher="$PROGRAM_PID"
wait_window 20 "$launcher" Vornex
bar="$WID"
poll_until 5 window_at "$bar" $((E2E_SCREEN_W - WIDTH - kDefaultMargin)) "$kDefaultMargin" ||
  fail "the launcher stands at $GEO_X, $GEO_Y, not at its default place"
sleep 0.5

# 1. The look.
mkdir -p "$E2E_ARTIFACTS"
screenshot "$bar" "$E2E_OUT/frame.png"
cp "$E2E_OUT/frame.png" "$E2E_ARTIFACTS/tarnelo-frame.png"
expect_colour "$bar" 30 3 lightblue "the title bar (left piece)"
expect_colour "$bar" 75 13 lightblue "the title bar (middle piece)"
expect_colour "$bar" $((RIGHT_PART + 4)) 13 lightblue "the title bar (right piece)"
text="$(dark_pixels "$bar" "$kTitleTextLeft" "$kTitleTextTop" $((kTitleLeftWidth - kTitleTextLeft)) 14)"
[ "$text" -ge 20 ] || fail "the title text does not show ($text dark pixels where it stands)"
expect_colour "$bar" $((CLOSE_X + 4)) $((kButtonTop + 10)) pink "the close button"
expect_colour "$bar" $((MINIMISE_X + 4)) $((kButtonTop + 10)) lightblue "the minimise button"
expect_colour "$bar" 4 300 lightblue "the left border"
expect_colour "$bar" $((WIDTH - 4)) 300 lightblue "the right border"
expect_colour "$bar" 87 $((HEIGHT - 4)) lightblue "the bottom edge"
expect_colour "$bar" 87 400 paleblue "the background below the bar's last button"

# 2. The close button's pictures: red under the pointer, dark red while pressed.
window_geometry "$bar"
bx=$((GEO_X + CLOSE_X + 4)) by=$((GEO_Y + kButtonTop + 10))
# close_is KIND WHAT: waits for the close button to show the picture of that colour.
close_is() {
  poll_until 5 colour_is "$bar" $((CLOSE_X + 4)) $((kButtonTop + 10)) "$1" ||
    { xdotool mouseup 1; fail "$2 is ($(rgb "$bar" $((CLOSE_X + 4)) $((kButtonTop + 10)))), not $1"; }
}
# press_close: the pointer from off the close button onto it, then the left button held.
press_close() {
  xdotool mousemove $((bx - 40)) $((by + 60))
  close_is pink "the close button with the pointer off it"
  xdotool mousemove "$bx" "$by"
  close_is red "the close button under the pointer"
  xdotool mousedown 1
  close_is darkred "the pressed close button"
}
press_close
# Off the button before the release: no click, the program stays.
xdotool mousemove $((bx - 60)) $((by + 200))
sleep 0.1
xdotool mouseup 1
sleep 0.3
is_running "$launcher" || fail "a press on the close button released elsewhere ended the program"
# Released outside the window, where no leave follows while the pointer stays there: the
# normal picture shows at the release.
press_close
xdotool mousemove $((GEO_X - 50)) "$by"
xdotool mouseup 1
close_is pink "the close button released outside the window"
is_running "$launcher" || fail "a press on the close button released outside the window ended the program"

# 3. Drags. The seven drag areas move the window by the pointer's travel.
move_window "$bar" 600 150
areas=(
  "the title picture (left)|3|20"
  "the title text|12|13"
  "the title picture (middle)|75|13"
  "the title picture (right)|$((RIGHT_PART + 4))|3"
  "the left border|3|300"
  "the right border|$((WIDTH - 3))|300"
  "the bottom edge|87|$((HEIGHT - 3))"
)
for area in "${areas[@]}"; do
  IFS='|' read -r what x y <<<"$area"
  window_geometry "$bar"
  x0=$GEO_X y0=$GEO_Y
  drag "$bar" "$x" "$y" 40 30
  poll_until 5 window_at "$bar" $((x0 + 40)) $((y0 + 30)) ||
    fail "a drag by 40, 30 on $what moved the window from $x0, $y0 to $GEO_X, $GEO_Y"
  move_window "$bar" 600 150
done
# Elsewhere a drag moves nothing.
still=(
  "the bottom-left corner|3|$((HEIGHT - 3))"
  "the bottom-right corner|$((WIDTH - 3))|$((HEIGHT - 3))"
  "the background|87|400"
  "the category bar's header|87|36"
)
for area in "${still[@]}"; do
  IFS='|' read -r what x y <<<"$area"
  drag "$bar" "$x" "$y" 40 30
  sleep 0.3
  window_at "$bar" 600 150 || fail "a drag on $what moved the window to $GEO_X, $GEO_Y"
done
# A move with no button held: the window stays and the pointer is free.
window_geometry "$bar"
xdotool mousemove $((GEO_X + 75)) $((GEO_Y + 13))
sleep 0.1
xdotool mousemove $((GEO_X + 80)) $((GEO_Y + 15))
sleep 0.1
xdotool mousemove 200 700
sleep 0.3
window_at "$bar" 600 150 || fail "moving the pointer over the title with no button held moved the window to $GEO_X, $GEO_Y"
eval "$(xdotool getmouselocation --shell)"
[ "$X" = 200 ] && [ "$Y" = 700 ] || fail "the pointer is held: it stands at $X, $Y, not 200, 700"
xdotool mousemove 210 710
sleep 0.3
window_at "$bar" 600 150 || fail "after a move over the title the window follows the pointer ($GEO_X, $GEO_Y)"

# 4. The snap: dragged to 5 pixels from an edge of the work area, it ends on it. The landing is
# read from the X server's events: a window moved off a docked place from under the pointer may
# have switched the auto-hide mover on, and the mover then hides the window as soon as it lands
# at the top or the right edge.
watch_window "$bar"
snaps=(
  "left|5|150|0|150"
  "top|600|5|600|0"
  "right|$((E2E_SCREEN_W - WIDTH - 5))|150|$((E2E_SCREEN_W - WIDTH))|150"
  "bottom|600|$((WORK_BOTTOM - HEIGHT - 5))|600|$((WORK_BOTTOM - HEIGHT))"
)
for snap in "${snaps[@]}"; do
  IFS='|' read -r edge tx ty ex ey <<<"$snap"
  move_window "$bar" 600 150
  mark_window "$bar"
  drag "$bar" 75 13 $((tx - 600)) $((ty - 150))
  wait_window_at 5 "$bar" "$ex" "$ey" \
    "dragged to 5 pixels from the work area's $edge edge ($tx, $ty), the window to land at $ex, $ey"
done

# 5. A click on the close button ends the program; n4 and n5 are "1", so the place is saved.
[ "$(sql "select n4 || n5 from 设置;")" = 11 ] || fail "the shipped data.db does not have n4 = n5 = 1"
move_window "$bar" 500 120
click "$bar" $((CLOSE_X + 4)) $((kButtonTop + 8))
wait_exit 15 "$launcher" || fail "a click on the close button did not end the launcher"
saved="$(sql "select n1 || ',' || n2 from 设置;")"
[ "$saved" = "120,500" ] || fail "after the close button n1,n2 hold \"$saved\", expected \"120,500\""

e2e_end
