#!/usr/bin/env bash
# The launcher in its skins: on the shipped data.db it wears the stored skin from its first
# paint; then each of the seven skins chosen through the right-click menu "皮肤", each switch
# written to 设置.皮肤, the window checked at a few pixels against the skin's title-bar pictures
# and config.ini colours, the menu in the skin's colours, and the skin's cursor over the window
# (read back from the X server through XFixes). A picture of each skin is kept:
# e2e-artifacts/skin-<name>.png.
source "$(dirname "$0")/lib/harness.sh"
require_programs Tarnelo
[ -x "${E2E_CURSOR_PROBE:-}" ] || skip "the cursor probe is not built"
e2e_begin

SKINS=(春草绿 动感兰 复古灰 古典青 冷艳紫 落日黄 玫瑰红)
[ -d "$APP/skins" ] || fail "the program folder has no skins folder"
for s in "${SKINS[@]}"; do
  [ "$(find "$APP/skins/$s" -maxdepth 1 -type f | wc -l)" -eq 18 ] || fail "the skin $s does not have its 18 files"
done

# rgb FILE X Y: the pixel as "r g b".
rgb() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- 2>/dev/null |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# near "r g b" "r g b" [TOLERANCE]
near() {
  local a=($1) b=($2) t="${3:-12}" i d
  [ ${#a[@]} -eq 3 ] && [ ${#b[@]} -eq 3 ] || return 1
  for i in 0 1 2; do
    d=$((a[i] - b[i]))
    [ "${d#-}" -le "$t" ] || return 1
  done
}

# config_rgb SKIN KEY: a config.ini colour as "r g b" ($00BBGGRR, clWhite or clBlack).
config_rgb() {
  local v
  v="$(grep -a "^$2=" "$APP/skins/$1/config.ini" | head -n 1 | cut -d= -f2 | tr -d '\r')"
  case "$v" in
    clWhite) echo "255 255 255" ;;
    clBlack) echo "0 0 0" ;;
    \$*) v=$((16#${v#\$})); echo "$((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255))" ;;
    *) fail "the skin $1 has $2=$v, which this test cannot read" ;;
  esac
}

# picture_rgb SKIN FILE X Y: a pixel of a skin's picture as "r g b" into PICTURE, read once.
declare -A PICTURE_RGB=()
picture_rgb() {
  local key="$1/$2 $3 $4"
  [ -n "${PICTURE_RGB[$key]:-}" ] || PICTURE_RGB[$key]="$(rgb "$APP/skins/$1/$2" "$3" "$4")"
  PICTURE="${PICTURE_RGB[$key]}"
}

# check_look SHOT SKIN: the window's title bar shows the skin's pictures and its title colour.
check_look() {
  local shot="$1" skin="$2" want got count corner
  # One read of the screenshot's top-left corner (each process is slow on a busy machine):
  # "x y r g b" a pixel.
  corner="$(convert "$shot" -crop 101x23+0+0 +repage -depth 8 txt:- 2>/dev/null |
    sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4 \5/p')"
  # The left piece at its own size, the middle one stretched (its rows are even across).
  for p in "50 4 顶边_左.jpg 50 4" "50 22 顶边_左.jpg 50 22" "100 4 顶边_中.jpg 37 4"; do
    set -- $p
    got="$(awk -v x="$1" -v y="$2" '$1 == x && $2 == y { print $3, $4, $5 }' <<<"$corner")"
    picture_rgb "$skin" "$3" "$4" "$5"
    want="$PICTURE"
    near "$got" "$want" || fail "$skin: the title bar at $1,$2 is ($got), its picture $3 has ($want)"
  done
  # The title's letters in 标题栏字体色: the title area (49x13+8+8) holds pixels of that colour.
  want="$(config_rgb "$skin" 标题栏字体色)"
  count="$(awk -v want="$want" -v t=40 '
      function off(a, b) { return a > b ? a - b : b - a }
      BEGIN { split(want, w, " ") }
      $1 >= 8 && $1 < 57 && $2 >= 8 && $2 < 21 &&
        off($3, w[1]) <= t && off($4, w[2]) <= t && off($5, w[3]) <= t { n++ }
      END { print n + 0 }' <<<"$corner")"
  [ "$count" -ge 5 ] || fail "$skin: the title shows $count pixels of its colour 标题栏字体色 ($want)"
}

# The pointer over the bar; the shown cursor must be one of the skin's frames.
check_cursor() {
  local skin="$1" out
  xdotool mousemove --window "$bar" 80 400
  sleep 0.1
  xdotool mousemove --window "$bar" 82 402
  out_of_skin() { "$E2E_CURSOR_PROBE" "$APP/skins/$skin/Normal.ani"; }
  poll_until 5 out_of_skin ||
    fail "$skin: the cursor over the window is not the skin's ($("$E2E_CURSOR_PROBE" | head -n 1))"
  log "$skin: cursor $("$E2E_CURSOR_PROBE" "$APP/skins/$skin/Normal.ani" | tr '\n' ' ')"
}

# open_menu: the right-click menu over the title; leaves its window in MENU.
open_menu() {
  local before w
  before="$(windows_of "$launcher")"
  click "$bar" 80 13 3
  menu_shown() {
    for w in $(windows_of "$launcher"); do
      grep -qx "$w" <<<"$before" || { echo "$w"; return 0; }
    done
    return 1
  }
  poll_until 10 menu_shown || fail "a right click on the title opened no menu"
  MENU="$(menu_shown)"
  sleep 0.2
}

# The menu's left bar wears 按钮背景色 of the skin shown.
check_menu() {
  local skin="$1" shot="$E2E_OUT/menu-$1.png" got want
  screenshot "$MENU" "$shot"
  got="$(rgb "$shot" 4 10)"
  want="$(config_rgb "$skin" 按钮背景色)"
  near "$got" "$want" 6 || fail "$skin: the menu's left bar is ($got), 按钮背景色 is ($want)"
}

stored="$(sql "select 皮肤 from 设置;")"
[ "$stored" = 玫瑰红 ] || fail "the shipped data.db stores the skin \"$stored\""
run_program Tarnelo
launcher="$PROGRAM_PID"
wait_window 20 "$launcher" Vornex
bar="$WID"
sleep 0.5
mkdir -p "$E2E_ARTIFACTS"
screenshot "$bar" "$E2E_OUT/start.png"
check_look "$E2E_OUT/start.png" "$stored"
check_cursor "$stored"
current="$stored"

for i in "${!SKINS[@]}"; do
  skin="${SKINS[i]}"
  open_menu
  check_menu "$current"
  # 窗口置顶, 退出时保存位置, 皮肤; into the submenu, down to the skin.
  xdotool key Down Down Down Right
  sleep 0.2
  for ((k = 0; k < i; k++)); do xdotool key Down; done
  xdotool key Return
  stored_is() { [ "$(sql "select 皮肤 from 设置;")" = "$1" ]; }
  poll_until 10 stored_is "$skin" || fail "after choosing $skin, 设置.皮肤 holds \"$(sql "select 皮肤 from 设置;")\""
  shot="$E2E_OUT/skin-$skin.png"
  # Judged in a subshell whose failure ends only that try; the pictures are read before.
  for p in "顶边_左.jpg 50 4" "顶边_左.jpg 50 22" "顶边_中.jpg 37 4"; do picture_rgb "$skin" $p; done
  looks_like() { screenshot "$bar" "$shot" && (fail() { exit 1; }; check_look "$shot" "$1"); }
  poll_until 5 looks_like "$skin" || true
  screenshot "$bar" "$shot"
  check_look "$shot" "$skin"
  check_cursor "$skin"
  cp "$shot" "$E2E_ARTIFACTS/skin-$skin.png"
  current="$skin"
done

# The last switch went back to the shipped skin; the next start wears it again.
close_window "$bar"
wait_exit 15 "$launcher" || fail "the launcher did not end when its window was closed"
sql "update 设置 set 皮肤='动感兰';"
run_program Tarnelo
launcher="$PROGRAM_PID"
wait_window 20 "$launcher" Vornex
bar="$WID"
sleep 0.5
screenshot "$bar" "$E2E_OUT/restart.png"
check_look "$E2E_OUT/restart.png" 动感兰

e2e_end
