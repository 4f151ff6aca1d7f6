#!/usr/bin/env bash
# Ten launchers and ten editors started at the same moment in one program folder, twenty rounds:
# each round exactly one program keeps its main window, every other one shows its refusal (the
# probe answers it) and ends.
source "$(dirname "$0")/lib/harness.sh"
require_programs Tarnelo Cendrix
[ -x "${E2E_CLOSE_WINDOW:-}" ] || skip "e2e_close_window is not built"
e2e_begin
export E2E_PROBE_ANSWER_MS=200
ROUNDS="${E2E_ROUNDS:-20}"

# A main window of the pid: titled Vornex or Cendrix and not a dialog (the launcher's boxes
# share its title). Searches can miss while other programs' windows come and go.
main_window() {
  local w t
  for w in $(xdotool search --all --pid "$1" --name '^(Vornex|Cendrix)$' 2>/dev/null); do
    t="$(window_title "$w")"
    [ "$t" = Vornex ] || [ "$t" = Cendrix ] || continue
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && continue
    echo "$w"
    return 0
  done
  return 1
}
alive() { local p n=0; for p in "${PIDS[@]}"; do kill -0 "$p" 2>/dev/null && n=$((n + 1)); done; echo "$n"; }
one_left() { [ "$(alive)" -le 1 ]; }

started=$SECONDS
for ((round = 1; round <= ROUNDS; round++)); do
  PIDS=()
  for ((i = 0; i < 10; i++)); do
    run_program Tarnelo; PIDS+=("$PROGRAM_PID")
    run_program Cendrix; PIDS+=("$PROGRAM_PID")
  done
  poll_until 60 one_left || fail "round $round: $(alive) programs still run after 60 s"
  winner=""
  for p in "${PIDS[@]}"; do kill -0 "$p" 2>/dev/null && winner="$p"; done
  [ -n "$winner" ] || fail "round $round: every program ended, none kept its window"
  find_main() { WID="$(main_window "$winner" || true)"; [ -n "$WID" ]; }
  poll_until 20 find_main || fail "round $round: the program left running (pid $winner) shows no main window"
  log "round $round: $(window_title "$WID") alone"
  "$E2E_CLOSE_WINDOW" "$WID"
  wait_exit 20 "$winner" || fail "round $round: the last program did not end when closed"
  for p in "${PIDS[@]}"; do wait "$p" 2>/dev/null || true; done
done
log "$ROUNDS rounds in $(( SECONDS - started )) s"
e2e_end
