#!/usr/bin/env bash
# Idle CPU while the panel blinks: for each screen size, a private Xvfb, the program started and
# left alone for SECONDS (default 30) after its first frame; the CPU time of the program (all its
# threads) and of the X server over that span, as a share of one core. The scorer and the bare
# SDL program are measured the same way, one after the other. BENCH_SIZES="WxH ..." names other
# screen sizes, BENCH_SCALE a desktop scale (xvfb_session.sh).
# Usage: bench/idle_cpu.sh [SECONDS] [BUILD_DIR (default build-perf)]
set -euo pipefail
seconds=${1:-30}
here=$(dirname "$0")
source "$here/xvfb_session.sh"
build=$(bench_build_dir "${2:-}")

# Whole-process CPU time in nanoseconds, dead threads included: utime + stime of /proc/PID/stat
# (in clock ticks, so only to 10 ms), and the live threads' schedstat (to the nanosecond).
ticks_ns() {
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); printf "%d\n", ($12 + $13) * 1e9 / hz }' \
    /proc/"$1"/stat
}

share() {  # share NANOSECONDS: per cent of one core over the span
  awk -v ns="$1" -v s="$seconds" 'BEGIN { printf "%.3f %%", ns / (s * 1e9) * 100 }'
}

printf '%-10s %-7s %22s %22s %14s\n' screen program "program (schedstat)" "program (stat ticks)" "X server"
for size in ${BENCH_SIZES:-1024x768 1920x1080}; do
  for name in scorer bare; do
    start_xvfb "${size%x*}" "${size#*x}"
    if [ "$name" = scorer ]; then
      "$build/app/tolvane" 2>/dev/null &
      probes=$(scorer_probes)
    else
      "$build/bench/tolvane_bare_sdl" "$BENCH_SCALE" &
      probes=$(bare_probes)
    fi
    pid=$!
    bench_pids+=("$pid")
    # shellcheck disable=SC2086
    "$build/bench/tolvane_frame_watch" $probes
    sleep 2  # start-up work that follows the first frame (the audio device) is not idle time
    p0=$(cpu_ns "$pid") t0=$(ticks_ns "$pid") xs0=$(cpu_ns "$XVFB_PID")
    sleep "$seconds"
    p1=$(cpu_ns "$pid") t1=$(ticks_ns "$pid") xs1=$(cpu_ns "$XVFB_PID")
    printf '%-10s %-7s %22s %22s %14s\n' "$size" "$name" "$(share $((p1 - p0)))" \
      "$(share $((t1 - t0)))" "$(share $((xs1 - xs0)))"
    kill "$pid"
    wait "$pid" || echo "$name exited with status $?" >&2
    stop_xvfb
  done
done
