#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a while, a few at a time, each on a copy of its
# seed corpus (the tree stays clean). Fails when any target reports a finding; the input that
# shows it is kept in <build>/findings/<target>/.
#   scripts/fuzz.sh [build dir, default build-fuzz] [seconds per target, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build-fuzz}")"
seconds="${2:-30}"
src="$PWD/tests/fuzz/corpus"
jobs="${FUZZ_JOBS:-$(( $(nproc) > 1 ? $(nproc) / 2 : 1 ))}"

mapfile -t targets < <(find "$build/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x -printf '%f\n' | sort)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets in $build/fuzz" >&2
  exit 1
fi

run_one() {
  local target="$1" name="${1#fuzz_}"
  local work="$build/fuzz-runs/$name" findings="$build/findings/$name"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$findings"
  cp -r "$src/$name/." "$work/corpus/"
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     QT_QPA_PLATFORM=offscreen \
     "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$findings/" "$work/corpus" >"$work/log" 2>&1; then
    local execs; execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$' || echo '?')"
    local rate; rate="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$work/log" | grep -o '[0-9]*$' || echo '?')"
    echo "fuzz $name: no finding in ${seconds}s, $execs runs, $rate/s"
  else
    echo "fuzz $name: FINDING (log: $work/log, input in $findings/)"
    tail -n 40 "$work/log"
    return 1
  fi
}
export -f run_one
export build seconds src

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}
