#!/usr/bin/env bash
# The program folder copied to a new place (a name with a blank and a "$" in it) works there:
# each .desktop file is valid, names no folder of the build, and started as a desktop starts it
# runs its program in the copy, on the copy's data.db.
source "$(dirname "$0")/lib/harness.sh"
require_programs Tarnelo Cendrix
command -v desktop-file-validate >/dev/null || skip "no desktop-file-validate (bash scripts/deps.sh --test)"
/usr/bin/python3 -c 'import gi; gi.require_version("Gio", "2.0")' 2>/dev/null ||
  skip "no GLib for Python (bash scripts/deps.sh --test)"
e2e_begin

copy="$E2E_TMP/elsewhere/a copied \$folder"
mkdir -p "$(dirname "$copy")"
cp -a "$E2E_DIST" "$copy"

for entry in tarnelo:Tarnelo:Vornex cendrix:Cendrix:Cendrix; do
  IFS=: read -r name program title <<<"$entry"
  desktop="$copy/$name.desktop"
  desktop-file-validate "$desktop" >"$E2E_OUT/$name.validate.log" 2>&1 ||
    fail "desktop-file-validate rejects $name.desktop: $(cat "$E2E_OUT/$name.validate.log")"
  ! grep -qF "$E2E_DIST" "$desktop" || fail "$name.desktop names the build's folder: $(grep -F "$E2E_DIST" "$desktop")"

  launch_entry "$desktop"
  pid="$PROGRAM_PID"
  [ "$(readlink "/proc/$pid/exe")" = "$copy/$program" ] ||
    fail "$name.desktop started $(readlink "/proc/$pid/exe"), not the copy's $program"
  expect_runs_in "$pid" "$copy" "$program"
  wait_window 20 "$pid" "$title"
  stop_pid "$pid"
  poll_until 10 bash -c "! kill -0 $pid" || fail "$program did not end"
done
e2e_end
