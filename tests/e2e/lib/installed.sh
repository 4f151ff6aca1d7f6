# Sourced by the install tests, after something that defines fail and design.sh (kSkinCount).
# expect_installed PREFIX: the programs and their start commands, the shipped data.db with its
# entries, the skins, the icons and the .desktop files stand where the install puts them.
expect_installed() {
  local prefix="$1" file entries skins
  for file in bin/tarnelo bin/cendrix libexec/vornex/Tarnelo libexec/vornex/Cendrix; do
    [ -x "$prefix/$file" ] || fail "the install has no program $file"
  done
  for file in share/vornex/data.db share/applications/tarnelo.desktop share/applications/cendrix.desktop \
    share/icons/hicolor/48x48/apps/tarnelo.png share/icons/hicolor/16x16/apps/cendrix.png \
    share/icons/hicolor/128x128/apps/cendrix.png; do
    [ -f "$prefix/$file" ] || fail "the install has no $file"
  done
  entries="$(sqlite3 -batch "$prefix/share/vornex/data.db" "select count(*) from 软件;")" ||
    fail "the installed data.db cannot be read"
  [ "$entries" -gt 0 ] || fail "the installed data.db has no program entries"
  skins="$(find "$prefix/share/vornex/skins" -mindepth 1 -maxdepth 1 -type d | wc -l)"
  [ "$skins" = "$kSkinCount" ] || fail "the install has $skins skin folders, expected $kSkinCount"
}
