#!/usr/bin/env bash
# The editor's window on the shipped data.db, photographed: the picture is kept in the build's
# e2e-artifacts folder for a person to look at; the test checks the client size and that the
# window is drawn (many colours, not one flat fill), and that each group box holds something.
source "$(dirname "$0")/lib/harness.sh"
require_programs Cendrix
e2e_begin
# The real style, not the probe's, is what a user sees.
unset QT_STYLE_OVERRIDE QT_PLUGIN_PATH

run_program Cendrix
wait_window 20 "$PROGRAM_PID" Cendrix
editor="$WID"
window_geometry "$editor"
[ "$GEO_W" = 663 ] && [ "$GEO_H" = 541 ] ||
  fail "the editor's client area is ${GEO_W}x${GEO_H}, expected 663x541"

# colours_in FILE [GEOMETRY]: how many different colours the picture (or a crop of it) holds.
colours_in() {
  convert "$1" ${2:+-crop "$2" +repage} -format '%k' info:
}

shot="$E2E_OUT/cendrix.png"
# The first paint may still be on its way when the window maps.
poll_until 10 bash -c "import -window $editor '$shot' 2>/dev/null && [ \"\$(convert '$shot' -format '%k' info:)\" -gt 16 ]" ||
  fail "the editor's window stays blank: $(colours_in "$shot" 2>/dev/null || echo no) colours in $shot"
size="$(identify -format '%wx%h' "$shot")"
[ "$size" = 663x541 ] || fail "the screenshot is $size, expected 663x541"

# Each group box (basic settings, categories, entries) draws its frame, caption and controls.
for group in "641x81+8+16:基本设置" "281x394+8+111:分类设置" "354x418+295+111:软件设置"; do
  n="$(colours_in "$shot" "${group%%:*}")"
  [ "$n" -gt 8 ] || fail "group box ${group#*:} (${group%%:*}) holds only $n colours: not drawn"
done

mkdir -p "$E2E_ARTIFACTS"
cp "$shot" "$E2E_ARTIFACTS/cendrix-shipped.png"
log "screenshot: $E2E_ARTIFACTS/cendrix-shipped.png ($(colours_in "$shot") colours)"
e2e_end
