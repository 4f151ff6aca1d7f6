#!/usr/bin/env bash
# The launcher's tray icon where the notification area speaks StatusNotifierItem: a host of
# the test's own (lib/sni_watcher.py) owns org.kde.StatusNotifierWatcher on a private session
# bus before the launcher starts, so Qt puts the icon there and not into tint2's XEmbed tray.
# The host's request for the context menu opens the tray menu at once; two activations within
# the double-click time show the hidden window and open no menu; one activation opens the menu
# only after the double-click time.
source "$(dirname "$0")/lib/harness.sh"
require_programs Tarnelo
command -v dbus-daemon >/dev/null ||
  skip "dbus-daemon is missing (bash scripts/deps.sh --test installs it)"
/usr/bin/python3 -c 'import gi; gi.require_version("Gio", "2.0")' 2>/dev/null ||
  skip "Python's Gio (python3-gi, gir1.2-glib-2.0) is missing (bash scripts/deps.sh --test installs it)"
e2e_begin

sql "update 设置 set n1='300', n2='400', n4='0', n5='1';"
now_ms() { date +%s%3N; }
sni() { /usr/bin/python3 "$E2E_LIB/sni_watcher.py" "$@"; }

# A private session bus (its address is the first line it prints), and the host on it.
start_bg "$E2E_OUT/dbus-daemon.log" dbus-daemon --session --nofork --nopidfile --print-address
wait_until 10 "the private session bus" grep -q '^unix:' "$E2E_OUT/dbus-daemon.log"
DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$E2E_OUT/dbus-daemon.log")"
export DBUS_SESSION_BUS_ADDRESS
ITEMS="$E2E_OUT/sni-items"
: >"$ITEMS"
start_bg "$E2E_OUT/sni-watcher.log" /usr/bin/python3 "$E2E_LIB/sni_watcher.py" watch "$ITEMS"
wait_until 10 "the StatusNotifierWatcher on the bus" grep -q '^watcher owned' "$E2E_OUT/sni-watcher.log"

run_program Tarnelo
launcher="$PROGRAM_PID"
wait_window 20 "$launcher" Vornex
bar="$WID"
wait_until 15 "the launcher's item registered with the host" test -s "$ITEMS"
ITEM="$(head -n 1 "$ITEMS")"
log "the launcher's item: $ITEM"

# A visible window of the launcher other than its bar: the tray menu (an XEmbed icon would be
# one too; there is none, as the item went to the host).
menu_of() {
  local w
  for w in $(windows_of "$1"); do
    [ "$w" = "$bar" ] || { echo "$w"; return 0; }
  done
  return 1
}
no_menu() { ! menu_of "$launcher" >/dev/null; }
no_menu || fail "a window besides the bar at the start: an XEmbed tray icon? ($(menu_of "$launcher"))"
is_mapped() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }
is_unmapped() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsUnMapped"; }
close_menu() {
  xdotool key Escape
  wait_until 5 "the tray menu to close" no_menu
}
# A press of the pointer's button 1 where the menu opened hands the menu nothing: items are
# picked by their keys, as the keyboard goes to the open popup.
pick() {
  wait_until 5 "the tray menu to open" menu_of "$launcher"
  xdotool key "$@"
}
xdotool mousemove 640 700 # where the menu opens

# 1. The host asks for the context menu: the tray menu at once.
T0=$(now_ms)
sni call "$ITEM" ContextMenu 1 >/dev/null
poll_until 5 menu_of "$launcher" || fail "the host's ContextMenu opened no menu"
log "measured: the menu $(($(now_ms) - T0)) ms after ContextMenu"
close_menu

# 2. "隐藏" from the menu the host asks for.
sni call "$ITEM" ContextMenu 1 >/dev/null
pick Down Down Return
wait_until 5 "\"隐藏\" to unmap the window" is_unmapped "$bar"

# 3. Two activations sent together, as a host sends a quick double-click: the window shows, no
#    menu opens. No menu may open until the double-click time has passed since them and the
#    window has shown; the single activation of step 4 comes only then.
ELAPSED="$(sni call "$ITEM" Activate 2)"
T0=$(now_ms)
log "measured: both activations answered $ELAPSED ms after the first was sent (double-click time 400 ms)"
until is_mapped "$bar" && [ $(($(now_ms) - T0)) -ge 500 ]; do
  no_menu || fail "two activations within the double-click time opened the menu"
  [ $(($(now_ms) - T0)) -lt $((5000 * E2E_PATIENCE)) ] ||
    fail "two activations within the double-click time did not show the window"
  sleep 0.02
done
no_menu || fail "two activations within the double-click time opened the menu"
log "measured: shown by two activations"

# 4. One activation: no menu during the double-click time, then the menu.
T0=$(now_ms)
sni call "$ITEM" Activate 1 >/dev/null
poll_until 5 menu_of "$launcher" || fail "one activation opened no menu"
WAITED=$(($(now_ms) - T0))
log "measured: the menu $WAITED ms after one activation"
[ "$WAITED" -ge 300 ] || fail "the menu opened $WAITED ms after one activation, within the double-click time"
is_mapped "$bar" || fail "the window went away at one activation"

# 5. "退出" ends the program.
pick Up Return
wait_exit 15 "$launcher" || fail "\"退出\" of the tray menu did not end the launcher"

e2e_end
