# What both idle benchmarks measure of a process: the time its threads ran, summed from
# /proc/PID/task/*/schedstat (nanoseconds, exact), and utime + stime from /proc/PID/stat (clock
# ticks, which charge a whole tick to whatever runs at each tick and so miss or overstate a
# process that wakes briefly a few times a second).

TICK="$(getconf CLK_TCK)"

run_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# idle_sample PID SECONDS: sleeps SECONDS and prints "run-time-percent ticks-percent" of one core.
idle_sample() {
  local pid="$1" seconds="$2" ns0 ns1 t0 t1
  ns0="$(run_ns "$pid")" t0="$(cpu_ticks "$pid")"
  sleep "$seconds"
  ns1="$(run_ns "$pid")" t1="$(cpu_ticks "$pid")"
  awk -v n="$((ns1 - ns0))" -v t="$((t1 - t0))" -v hz="$TICK" -v s="$seconds" \
    'BEGIN { printf "%.4f %.3f", 100 * n / 1e9 / s, 100 * t / hz / s }'
}

# The size of one clock tick over SECONDS, as a percentage of one core.
tick_percent() { awk -v hz="$TICK" -v s="$1" 'BEGIN { printf "%.3f", 100 / hz / s }'; }
