#!/usr/bin/env bash
# Program buttons for .desktop files whose icons the desktop has only as SVG (tint2's and
# tint2conf's, hicolor/scalable) show those icons: the two differ from each other and from the
# generic fallback that an entry with an unknown icon gets; a PNG icon (ImageMagick's display)
# shows too. Compared pixel by pixel in the 24 × 24 pictures of a screenshot of the bar (the
# bar at 8, 26 of the window with a border of 5, the open header 22 high, buttons 30 high with
# the icon 3 in from the left and centred).
source "$(dirname "$0")/lib/harness.sh"
require_programs Tarnelo
for file in /usr/share/applications/tint2.desktop /usr/share/applications/tint2conf.desktop \
  /usr/share/applications/display-im6.q16.desktop; do
  [ -f "$file" ] || skip "no $file (bash scripts/deps.sh --test installs tint2 and imagemagick)"
done
e2e_begin

cat >"$APP/unknown.desktop" <<'ENTRY'
[Desktop Entry]
Type=Application
Name=Unknown
Exec=true
Icon=vornex-no-such-icon
ENTRY
sql "delete from 软件; delete from 分类;
     insert into 分类 values (1, '甲');
     insert into 软件 values (1, 'tint2', '/usr/share/applications/tint2.desktop', '', '甲'),
                             (2, 'tint2conf', '/usr/share/applications/tint2conf.desktop', '', '甲'),
                             (3, 'display', '/usr/share/applications/display-im6.q16.desktop', '', '甲'),
                             (4, 'unknown', './unknown.desktop', '', '甲');"

run_program Tarnelo
wait_window 20 "$PROGRAM_PID" Vornex
bar="$WID"
# No button may be lit by the pointer.
xdotool mousemove 600 400
sleep 0.5
screenshot "$bar" "$E2E_OUT/bar.png"
mkdir -p "$E2E_ARTIFACTS"
cp "$E2E_OUT/bar.png" "$E2E_ARTIFACTS/launcher-svg-icons.png"

# crop N: the 24 × 24 picture of button N (from 0) into iconN.png.
crop() {
  local y=$((26 + 5 + 22 + 30 * $1 + 3))
  convert "$E2E_OUT/bar.png" -crop "24x24+16+$y" +repage "$E2E_OUT/icon$1.png"
}
# colours N: how many different colours the picture has (a blank or flat square has one).
colours() { convert "$E2E_OUT/icon$1.png" -unique-colors -format '%w' info:; }
# differ A B: the pictures of buttons A and B differ in more than 30 of their 576 pixels by
# more than 15 %. The bar's backdrop shows through an icon's transparent pixels and differs
# from row to row: the same icon in two rows differs in a dozen pixels or so, tint2 and
# tint2conf (one drawing, a tool added) in some sixty.
differ() {
  local n
  n="$(compare -metric AE -fuzz 15% "$E2E_OUT/icon$1.png" "$E2E_OUT/icon$2.png" null: 2>&1 || true)"
  log "buttons $1 and $2: $n pixels differ"
  [ "${n%%.*}" -gt 30 ]
}

for n in 0 1 2 3; do
  crop "$n"
  [ "$(colours "$n")" -gt 4 ] || fail "button $n shows no picture (its 24 × 24 square has $(colours "$n") colours)"
done
# Buttons: 0 tint2, 1 tint2conf, 2 display (PNG), 3 the fallback.
differ 0 3 || fail "tint2's button shows the generic fallback icon, not its SVG icon"
differ 1 3 || fail "tint2conf's button shows the generic fallback icon, not its SVG icon"
differ 0 1 || fail "tint2 and tint2conf show the same picture"
differ 2 3 || fail "the PNG icon of ImageMagick's display shows as the fallback"
log "tint2, tint2conf, display and the fallback show four different pictures"
e2e_end
