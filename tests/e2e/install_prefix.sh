#!/usr/bin/env bash
# cmake --install into a new prefix: the files stand where the freedesktop layout puts them, the
# .desktop files are valid and start the installed programs in the per-user folder
# ($XDG_DATA_HOME/vornex), which the first start fills from the shipped data.db and skins and
# a later start leaves as the user made it.
source "$(dirname "$0")/lib/harness.sh"
source "$(dirname "$0")/lib/installed.sh"
require_programs Tarnelo Cendrix
[ -n "${E2E_BUILD:-}" ] && [ -n "${E2E_CMAKE:-}" ] || fail "E2E_BUILD or E2E_CMAKE is not set (run through ctest)"
command -v desktop-file-validate >/dev/null || skip "no desktop-file-validate (bash scripts/deps.sh --test)"
/usr/bin/python3 -c 'import gi; gi.require_version("Gio", "2.0")' 2>/dev/null ||
  skip "no GLib for Python (bash scripts/deps.sh --test)"
e2e_begin

prefix="$E2E_TMP/prefix with blank"
"$E2E_CMAKE" --install "$E2E_BUILD" --prefix "$prefix" >"$E2E_OUT/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -5 "$E2E_OUT/install.log")"

expect_installed "$prefix"
desktop-file-validate "$prefix"/share/applications/*.desktop >"$E2E_OUT/validate.log" 2>&1 ||
  fail "desktop-file-validate rejects the installed entries: $(cat "$E2E_OUT/validate.log")"
! grep -rqF "$E2E_BUILD" "$prefix/share/applications" "$prefix/bin" ||
  fail "an installed entry or start command names the build folder"

user="$XDG_DATA_HOME/vornex"
launch_entry "$prefix/share/applications/tarnelo.desktop"
pid="$PROGRAM_PID"
# The start command fills the user's folder, then becomes the program.
poll_until 20 bash -c "[ \"\$(readlink /proc/$pid/exe)\" = \"\$1\" ]" - "$prefix/libexec/vornex/Tarnelo" ||
  fail "the installed entry started $(readlink "/proc/$pid/exe")"
expect_runs_in "$pid" "$user" "the installed Tarnelo"
wait_window 20 "$pid" Vornex
[ "$(find "$user/skins" -mindepth 1 -maxdepth 1 -type d | wc -l)" = "$kSkinCount" ] ||
  fail "the user's folder got no copy of the skins"
stop_pid "$pid"
poll_until 10 bash -c "! kill -0 $pid" || fail "Tarnelo did not end"

# The user's own change stays; a skin file that went missing comes back.
sqlite3 -batch "$user/data.db" "update 设置 set 名称='mine';"
some_skin_file="$(find "$user/skins" -type f -print -quit)"
rm "$some_skin_file"
launch_entry "$prefix/share/applications/cendrix.desktop"
pid="$PROGRAM_PID"
expect_runs_in "$pid" "$user" "the installed Cendrix"
wait_window 20 "$pid" Cendrix
[ "$(sqlite3 -batch "$user/data.db" "select 名称 from 设置;")" = mine ] ||
  fail "a second start replaced the user's data.db"
[ -f "$some_skin_file" ] || fail "a second start did not put back the missing $some_skin_file"
stop_pid "$pid"
e2e_end
