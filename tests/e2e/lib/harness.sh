# Sourced by every end-to-end test. Gives the test its own X server (Xvfb on a free display,
# openbox as the window manager, tint2 as the panel with task buttons and a tray), its own
# HOME, XDG_RUNTIME_DIR and a copy of the program folder to run the programs from, and cleans
# up every process it started when the test ends, however it ends.
#
# Environment (set by CMake):
#   E2E_DIST       the build's program folder (Tarnelo, Cendrix, data.db, skins, ...)
#   E2E_OUT        this test's output folder (logs, screenshots); emptied at the start
#   E2E_ARTIFACTS  folder that keeps screenshots worth looking at after the run
#   E2E_PLUGINS    Qt plugin folder holding the message-box probe (styles/libe2e_probe.so)
#   E2E_DESIGN     design.sh: the programs' design numbers (kDefaultFormHeight=639, ...)
# Exit codes: 0 pass, 1 fail (with "FAIL: ..." saying what differed), 77 skipped (with why).

set -euo pipefail

# shellcheck source=/dev/null
source "${E2E_DESIGN:?E2E_DESIGN names design.sh, made by CMake}"

E2E_SCREEN_W=1280
E2E_SCREEN_H=1024
E2E_PANEL_H=30 # tint2rc: panel_size

E2E_NAME="$(basename "${BASH_SOURCE[-1]}" .sh)"
E2E_TMP=""
E2E_PIDS=()

log() { printf '[%s %s] %s\n' "$(date +%T.%3N)" "$E2E_NAME" "$*" >&2; }

# skip WHY: a tool or a built piece the test needs is missing. Under CI=true that fails the run,
# since a CI machine that lacks it tests less than it claims.
skip() {
  if [ "${CI:-}" = true ]; then
    printf 'FAIL: %s (CI=true: a missing tool fails the run)\n' "$*" >&2
    exit 1
  fi
  printf 'SKIP: %s\n' "$*" >&2
  exit 77
}

# skip_inapplicable WHY: the test does not apply to this machine (not for a missing tool);
# skips under CI too.
skip_inapplicable() {
  printf 'SKIP: %s\n' "$*" >&2
  exit 77
}

# Prints what differed, keeps a screenshot of the whole screen for the post-mortem, ends the test.
fail() {
  printf 'FAIL: %s\n' "$*" >&2
  if [ -n "${DISPLAY:-}" ] && [ -n "${E2E_OUT:-}" ]; then
    import -display "$DISPLAY" -window root "$E2E_OUT/failure-screen.png" 2>/dev/null &&
      printf '      screen at the failure: %s\n' "$E2E_OUT/failure-screen.png" >&2 || true
  fi
  exit 1
}

# Call last.
e2e_end() {
  log "passed"
}

# Every deadline of a wait below is stretched this many times: a deadline only ends a wait that
# has failed already, and a busy machine (a CI run beside other builds) is many times slower.
E2E_PATIENCE="${E2E_PATIENCE:-4}"

# now_ms: the wall clock in milliseconds into NOW_MS (as `date +%s%3N`, without a process).
now_ms() {
  NOW_MS="${EPOCHREALTIME//[!0-9]/}"
  NOW_MS=$((10#$NOW_MS / 1000))
}

# wait_until SECONDS WHAT COMMAND...: runs COMMAND every 0.1 s until it succeeds; fails the
# test with WHAT when SECONDS (times E2E_PATIENCE) pass first. For lasting states only: a
# state that may last less than a poll's period is waited for with wait_window_at.
wait_until() {
  local seconds="$1" what="$2"
  shift 2
  local deadline=$((SECONDS + seconds * E2E_PATIENCE))
  until "$@" >/dev/null 2>&1; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      fail "timed out after $((seconds * E2E_PATIENCE))s waiting for: $what"
    fi
    sleep 0.1
  done
}

# Like wait_until but returns 1 instead of failing, for waits whose outcome the test judges.
poll_until() {
  local seconds="$1"
  shift
  local deadline=$((SECONDS + seconds * E2E_PATIENCE))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

# ---- processes ----------------------------------------------------------------------------

# start_bg LOG COMMAND...: starts COMMAND in the background in its own process group, output to
# LOG; remembers it for the cleanup and leaves its pid in BG_PID.
start_bg() {
  local out="$1"
  shift
  setsid "$@" >"$out" 2>&1 </dev/null &
  BG_PID=$!
  E2E_PIDS+=("$BG_PID")
}

is_running() { kill -0 "$1" 2>/dev/null; }

# stop_pid PID: TERM to its process group, KILL after a grace period.
stop_pid() {
  local pid="$1" i
  is_running "$pid" || return 0
  kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < 30; i++)); do
    is_running "$pid" || return 0
    sleep 0.1
  done
  kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
}

# wait_exit SECONDS PID: waits for PID to end and leaves its exit status in EXIT_STATUS.
wait_exit() {
  local seconds="$1" pid="$2"
  poll_until "$seconds" bash -c "! kill -0 $pid" || return 1
  EXIT_STATUS=0
  wait "$pid" || EXIT_STATUS=$?
}

cleanup() {
  local rc=$? i
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    stop_pid "${E2E_PIDS[i]}"
  done
  if [ -n "$E2E_TMP" ] && [ -d "$E2E_TMP" ]; then
    rm -rf "$E2E_TMP"
  fi
  exit "$rc"
}

# ---- session ------------------------------------------------------------------------------

require_tools() {
  local t missing=()
  for t in Xvfb openbox tint2 xdotool xprop xwininfo import convert sqlite3 setsid; do
    command -v "$t" >/dev/null || missing+=("$t")
  done
  [ ${#missing[@]} -eq 0 ] ||
    skip "missing tools: ${missing[*]} (bash scripts/deps.sh --test installs them)"
}

require_programs() {
  local p
  [ -n "${E2E_DIST:-}" ] || fail "E2E_DIST is not set (run the test through ctest)"
  for p in "$@"; do
    [ -x "$E2E_DIST/$p" ] || skip "$p is not built in $E2E_DIST"
  done
}

start_xvfb() {
  local fdfile="$E2E_TMP/displayfd" cookie
  cookie="$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')"
  # The server takes every cookie of its -auth file; the client entry names the display,
  # which only -displayfd tells.
  touch "$E2E_TMP/xauth.server" "$E2E_TMP/xauth.client"
  xauth -q -f "$E2E_TMP/xauth.server" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
  start_bg "$E2E_OUT/xvfb.log" Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_W}x${E2E_SCREEN_H}x24" \
    -nolisten tcp -noreset -auth "$E2E_TMP/xauth.server" 3>"$fdfile"
  local xvfb="$BG_PID"
  # Ready when it has told its display; a server that gives up at start ends instead.
  xvfb_settled() { grep -q '^[0-9][0-9]*$' "$fdfile" || ! is_running "$xvfb"; }
  poll_until 15 xvfb_settled && is_running "$xvfb" && grep -q '^[0-9][0-9]*$' "$fdfile" ||
    skip "Xvfb could not start: $(tail -n 3 "$E2E_OUT/xvfb.log" | tr '\n' ' ')"
  export DISPLAY=":$(cat "$fdfile")"
  export XAUTHORITY="$E2E_TMP/xauth.client"
  xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"
  poll_until 10 xwininfo -root ||
    skip "Xvfb on $DISPLAY does not accept clients: $(tail -n 3 "$E2E_OUT/xvfb.log" | tr '\n' ' ')"
  log "Xvfb on $DISPLAY"
}

wm_is_up() {
  local wid
  wid="$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')"
  [ -n "$wid" ] && xprop -id "$wid" _NET_WM_NAME 2>/dev/null | grep -qi openbox
}

panel_is_up() { xdotool search --onlyvisible --class tint2 >/dev/null 2>&1; }

# The panel (task buttons and the tray); its pid in TINT2_PID.
start_panel() {
  mkdir -p "$HOME/.config/tint2"
  cp "$E2E_LIB/tint2rc" "$HOME/.config/tint2/tint2rc"
  start_bg "$E2E_OUT/tint2.$((++E2E_PANELS)).log" tint2 -c "$HOME/.config/tint2/tint2rc"
  TINT2_PID="$BG_PID"
  wait_until 15 "the tint2 panel to show" panel_is_up
}
E2E_PANELS=0

# E2E_NO_PANEL=1 before e2e_begin: openbox alone, no taskbar and no notification area.
start_desktop() {
  start_bg "$E2E_OUT/openbox.log" openbox --sm-disable
  wait_until 15 "openbox to manage the screen" wm_is_up
  [ "${E2E_NO_PANEL:-0}" = 1 ] || start_panel
}

# Call first thing: sets up folders, the X session and the copy of the program folder in $APP.
e2e_begin() {
  require_tools
  [ -n "${E2E_DIST:-}" ] || fail "E2E_DIST is not set (run the test through ctest)"
  : "${E2E_OUT:=$PWD/e2e-out/$E2E_NAME}"
  : "${E2E_ARTIFACTS:=$E2E_OUT/artifacts}"
  rm -rf "$E2E_OUT"
  mkdir -p "$E2E_OUT"
  E2E_TMP="$(mktemp -d "${TMPDIR:-/tmp}/vornex-e2e.XXXXXX")"
  trap cleanup EXIT
  trap 'exit 143' TERM INT HUP

  export HOME="$E2E_TMP/home"
  export XDG_RUNTIME_DIR="$E2E_TMP/run"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  # Nothing of the caller's desktop may reach the programs.
  unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY SESSION_MANAGER XDG_SESSION_TYPE DESKTOP_SESSION XDG_CURRENT_DESKTOP
  export QT_QPA_PLATFORM=xcb
  # The probe style draws as Fusion, Qt's default here, and records every message box shown.
  if [ -n "${E2E_PLUGINS:-}" ] && [ -e "$E2E_PLUGINS/styles/libe2e_probe.so" ]; then
    export QT_PLUGIN_PATH="$E2E_PLUGINS" QT_STYLE_OVERRIDE=e2eprobe
  fi
  export E2E_PROBE_LOG="$E2E_OUT/message-boxes.log"
  : >"$E2E_PROBE_LOG"
  export E2E_TOOLTIP_LOG="$E2E_OUT/tooltips.log"
  : >"$E2E_TOOLTIP_LOG"
  export LANG=C.UTF-8 LC_ALL=C.UTF-8

  APP="$E2E_TMP/app"
  cp -a "$E2E_DIST" "$APP"

  start_xvfb
  start_desktop
}

# ---- programs -----------------------------------------------------------------------------

# run_program NAME: starts $APP/NAME with $APP as its current directory; pid in PROGRAM_PID.
run_program() {
  local name="$1"
  start_bg "$E2E_OUT/$name.$((++E2E_RUNS)).log" bash -c 'cd "$1" && exec "./$2"' run "$APP" "$name"
  PROGRAM_PID="$BG_PID"
}
E2E_RUNS=0

# Visible top-level windows of a process, one id a line (decimal).
windows_of() { xdotool search --all --onlyvisible --pid "$1" 2>/dev/null || true; }

# window_of PID [TITLE]: the first visible window of PID (whose title is TITLE when given).
window_of() {
  local pid="$1" title="${2:-}" w
  for w in $(windows_of "$pid"); do
    if [ -z "$title" ] || [ "$(window_title "$w")" = "$title" ]; then
      echo "$w"
      return 0
    fi
  done
  return 1
}

# window_named TITLE: the first visible window with exactly that title (for programs that do not
# tell their pid).
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep .; }

window_gone() { ! window_of "$@"; }

# wait_window SECONDS PID [TITLE]: waits for the window and leaves its id in WID.
wait_window() {
  local seconds="$1" pid="$2" title="${3:-}"
  wait_until "$seconds" "a window${title:+ titled \"$title\"} of pid $pid" window_of "$pid" "$title"
  WID="$(window_of "$pid" "$title")"
}

window_title() { xdotool getwindowname "$1" 2>/dev/null; }

# Absolute place and size of a window: sets GEO_X GEO_Y GEO_W GEO_H.
window_geometry() {
  local info
  info="$(xwininfo -id "$1")" || fail "window $1 has gone"
  # Read in the shell: each process more is felt on a busy machine, and this runs in polls.
  GEO_X="" GEO_Y="" GEO_W="" GEO_H=""
  [[ $info =~ Absolute\ upper-left\ X:\ *(-?[0-9]+) ]] && GEO_X="${BASH_REMATCH[1]}"
  [[ $info =~ Absolute\ upper-left\ Y:\ *(-?[0-9]+) ]] && GEO_Y="${BASH_REMATCH[1]}"
  [[ $info =~ Width:\ *([0-9]+) ]] && GEO_W="${BASH_REMATCH[1]}"
  [[ $info =~ Height:\ *([0-9]+) ]] && GEO_H="${BASH_REMATCH[1]}"
  return 0
}

# The window's _NET_WM_STATE atoms, comma separated (empty when it has none).
wm_state() { xprop -id "$1" -notype _NET_WM_STATE 2>/dev/null | sed -n 's/^_NET_WM_STATE = //p'; }

has_wm_state() { wm_state "$1" | tr -d ' ' | tr ',' '\n' | grep -qx "$2"; }

# click WID X Y [BUTTON]: a click (left unless BUTTON says 3, right) at window-relative X, Y.
click() {
  xdotool mousemove --window "$1" "$2" "$3" && sleep 0.05 && xdotool click "${4:-1}"
}

# double_click X Y: a quick left double-click at screen X, Y, its four button events stamped
# together by the X server (e2e_double_click), so a busy machine cannot pull them apart.
double_click() {
  [ -x "${E2E_DOUBLE_CLICK:-}" ] || skip "e2e_double_click is not built"
  "$E2E_DOUBLE_CLICK" "$1" "$2"
}

# ---- message boxes ------------------------------------------------------------------------
# The probe writes one line per box shown: caption TAB text TAB buttons TAB icon (line breaks
# of the text as \n).

# Marks the boxes seen so far; box_since_mark looks only at later ones.
mark_boxes() { BOX_MARK="$(wc -l <"$E2E_PROBE_LOG")"; }
BOX_MARK=0

# box_since_mark CAPTION: the newest record of a box captioned CAPTION shown since the mark.
box_since_mark() {
  tail -n +"$((BOX_MARK + 1))" "$E2E_PROBE_LOG" | awk -F '\t' -v c="$1" '$1 == c' | tail -n 1 | grep .
}

# wait_box SECONDS PID CAPTION: waits for PID's box CAPTION; leaves its window in WID and its
# text, buttons and icon in BOX_TEXT, BOX_BUTTONS, BOX_ICON.
wait_box() {
  local seconds="$1" pid="$2" caption="$3" record
  wait_window "$seconds" "$pid" "$caption"
  [ -n "${QT_STYLE_OVERRIDE:-}" ] || fail "the message-box probe is not built ($E2E_PLUGINS)"
  poll_until 5 box_since_mark "$caption" ||
    fail "the box \"$caption\" showed, but the probe recorded none (does the program set its own style?)"
  record="$(box_since_mark "$caption")"
  BOX_TEXT="$(cut -f 2 <<<"$record")"
  BOX_BUTTONS="$(cut -f 3 <<<"$record")"
  BOX_ICON="$(cut -f 4 <<<"$record")"
}

# screenshot WID FILE
screenshot() { import -window "$1" "$2" 2>/dev/null || fail "could not take a screenshot of window $1"; }

# move_window WID X Y: asks the window manager to move the window there and waits until it is.
window_at() { window_geometry "$1" && [ "$GEO_X" = "$2" ] && [ "$GEO_Y" = "$3" ]; }
move_window() {
  xdotool windowmove "$1" "$2" "$3"
  poll_until 5 window_at "$@" || fail "window $1 did not move to $2, $3 (it stands at $GEO_X, $GEO_Y)"
}

# ---- window events ------------------------------------------------------------------------
# A watched window's every move, resize, map and unmap, as the X server reports them (e2e_xwatch
# follows the window and the window manager's frame around it), goes one line each into a log:
#   MS at X Y W H      (MS: the wall clock in ms when it came, as now_ms; X, Y as window_at)
#   MS map | MS unmap
# The waits read that log, so a state that lasts a single tick is seen however busy the machine.

declare -A E2E_XWATCH_LOG=() E2E_XWATCH_PID=() E2E_XWATCH_MARK=()

# watch_window WID: starts the watch; returns once it is on. The mark is at its start.
watch_window() {
  local wid="$1" log="$E2E_OUT/xwatch.$1.log"
  [ -x "${E2E_XWATCH:-}" ] || skip "e2e_xwatch is not built"
  start_bg "$log" "$E2E_XWATCH" "$wid"
  E2E_XWATCH_LOG[$wid]="$log"
  E2E_XWATCH_PID[$wid]="$BG_PID"
  E2E_XWATCH_MARK[$wid]=0
  follow_log 20 "$log" 1 '^[0-9]+ (map|unmap)$' "$BG_PID" || fail "could not watch window $wid: $(cat "$log")"
}

# mark_window WID: the waits below look only at what the window does from now on.
mark_window() {
  [ -n "${E2E_XWATCH_LOG[$1]:-}" ] || fail "window $1 is not watched (watch_window)"
  E2E_XWATCH_MARK[$1]="$(wc -l <"${E2E_XWATCH_LOG[$1]}")"
}

# follow_log SECONDS FILE FIRST-LINE REGEX [PID]: reads FILE from line FIRST-LINE on, also what
# is appended while it waits (inotify, through tail -f), until a line matches REGEX; leaves it
# in FOUND_LINE and its number in FOUND_AT. Returns 1 when SECONDS (times E2E_PATIENCE) pass
# first, or once PID has ended and the file holds no such line. A tail that ends while PID may
# still write is started again from the first line it has not given.
follow_log() {
  local seconds="$1" file="$2" first="$3" regex="$4" writer="${5:-}" fd tail_pid line left n
  local deadline status written
  now_ms
  deadline=$((NOW_MS + seconds * E2E_PATIENCE * 1000))
  FOUND_LINE="" FOUND_AT=""
  n=$((first - 1))
  while :; do
    # A writer that has ended has written all it will: the tail below reads the rest.
    written=""
    [ -n "$writer" ] && ! kill -0 "$writer" 2>/dev/null && written=1
    exec {fd}< <(exec tail -n +"$((n + 1))" -f ${writer:+--pid="$writer"} "$file" 2>/dev/null)
    tail_pid=$!
    status=0
    while now_ms; left=$((deadline - NOW_MS)); [ "$left" -gt 0 ]; do
      # A line cut short at the end of the file is not counted: the next tail gives it whole.
      IFS= read -r -t "$((left / 1000)).$(printf %03d $((left % 1000)))" -u "$fd" line ||
        { status=$?; break; }
      n=$((n + 1))
      if [[ $line =~ $regex ]]; then
        FOUND_LINE="$line" FOUND_AT="$n"
        break
      fi
    done
    kill "$tail_pid" 2>/dev/null || true
    exec {fd}<&-
    # Status 1 is the tail's end; anything else is a find or the deadline.
    if [ -n "$FOUND_LINE" ] || [ "$status" -ne 1 ] || [ -n "$written" ] || [ "$left" -le 0 ]; then
      break
    fi
    sleep 0.05
  done
  [ -n "$FOUND_LINE" ]
}

# wait_window_at SECONDS WID X Y WHAT: waits for the window to stand at X, Y since the mark, be it
# for a moment only; leaves the time it got there in EVENT_MS. Fails with WHAT.
wait_window_at() {
  local seconds="$1" wid="$2" x="$3" y="$4" what="$5"
  [ -n "${E2E_XWATCH_LOG[$wid]:-}" ] || fail "window $wid is not watched (watch_window)"
  if ! follow_log "$seconds" "${E2E_XWATCH_LOG[$wid]}" $((E2E_XWATCH_MARK[$wid] + 1)) \
    "^[0-9]+ at $x $y [0-9]+ [0-9]+\$" "${E2E_XWATCH_PID[$wid]}"; then
    window_geometry "$wid"
    fail "timed out after $((seconds * E2E_PATIENCE))s waiting for: $what (the window stands at $GEO_X, $GEO_Y)"
  fi
  EVENT_MS="${FOUND_LINE%% *}"
}

# held_at WID X Y: every place the window has had since the mark is X, Y (it has not left it,
# not even for a moment).
held_at() {
  local wid="$1" line
  [ -n "${E2E_XWATCH_LOG[$wid]:-}" ] || fail "window $wid is not watched (watch_window)"
  line="$(tail -n +$((E2E_XWATCH_MARK[$wid] + 1)) "${E2E_XWATCH_LOG[$wid]}" |
    awk -v x="$2" -v y="$3" '$2 == "at" && ($3 != x || $4 != y) { print; exit }')"
  HELD_LEFT_FOR="$(awk '{ print $3 ", " $4 }' <<<"$line")"
  [ -z "$line" ]
}

# close_window WID: the window manager's close (openbox: Alt+F4), as a user closes a window.
close_window() {
  xdotool windowactivate --sync "$1" key --clearmodifiers alt+F4
}

# type_into WID X Y TEXT: a click into the edit box at X, Y, its text selected and replaced.
type_into() {
  click "$1" "$2" "$3"
  xdotool key --clearmodifiers ctrl+a BackSpace
  [ -z "$4" ] || xdotool type --delay 20 -- "$4"
}

# make_recorders NAME...: a script $APP/NAME.sh for each NAME that, when run, appends one line
# to $LAUNCHES: its name, its working folder, its argument count and each argument in <>.
make_recorders() {
  LAUNCHES="$E2E_TMP/launches.log"
  : >"$LAUNCHES"
  local name
  for name in "$@"; do
    cat >"$APP/$name.sh" <<SCRIPT
#!/bin/sh
{ printf '%s|%s|%d' "\$(basename "\$0" .sh)" "\$PWD" "\$#"; for a in "\$@"; do printf '|<%s>' "\$a"; done; echo; } >>"$LAUNCHES"
SCRIPT
    chmod +x "$APP/$name.sh"
  done
}
launch_count() { wc -l <"$LAUNCHES"; }
launches_above() { [ "$(launch_count)" -gt "$1" ]; }

# ---- database -----------------------------------------------------------------------------

# sql STATEMENTS: runs on the test's copy of data.db, prints the result rows ("|" between columns).
sql() { sqlite3 -batch "$APP/data.db" "$1"; }

E2E_LIB="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# ---- panel --------------------------------------------------------------------------------

# How many pixels of one row near the top of the panel have the task-button colour of our
# tint2rc: 0 without task buttons, about 150 (task_maximum_size) per button. The row lies above
# the button captions; the tray at the right end is left out.
task_button_pixels() {
  local y=$((E2E_SCREEN_H - E2E_PANEL_H + 2)) w=$((E2E_SCREEN_W - 200))
  import -window root -crop "${w}x1+0+${y}" +repage -depth 8 txt:- 2>/dev/null | grep -ci '#3366CC' || true
}
task_button_pixels_above() { [ "$(task_button_pixels)" -gt "$1" ]; }

# ---- desktop entries ----------------------------------------------------------------------

# launch_entry FILE.desktop: starts the entry as a desktop does (GLib's launcher, %k filled in),
# from / so nothing depends on the test's folder; the started program's pid in PROGRAM_PID.
launch_entry() {
  local out="$E2E_OUT/launch.$((++E2E_RUNS)).log" pidfile="$E2E_TMP/launch.pid"
  (cd / && exec /usr/bin/python3 "$E2E_LIB/launch_desktop.py" "$1" "$pidfile") >"$out" 2>&1 </dev/null ||
    fail "GLib could not start $1: $(cat "$out")"
  PROGRAM_PID="$(cat "$pidfile")"
  E2E_PIDS+=("$PROGRAM_PID")
}

# has_open PID FILE: the process holds FILE open (SQLite keeps data.db open while connected).
has_open() {
  local fd
  for fd in /proc/"$1"/fd/*; do
    [ "$(readlink "$fd" 2>/dev/null)" = "$2" ] && return 0
  done
  return 1
}

# expect_runs_in PID FOLDER WHAT: PID works in FOLDER and has FOLDER/data.db open.
expect_runs_in() {
  poll_until 20 has_open "$1" "$2/data.db" ||
    fail "$3 has not opened $2/data.db (its folder: $(readlink "/proc/$1/cwd" 2>/dev/null || echo gone))"
  [ "$(readlink "/proc/$1/cwd")" = "$2" ] || fail "$3 runs in $(readlink "/proc/$1/cwd"), not in $2"
}
