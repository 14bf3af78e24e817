#!/usr/bin/env bash
# Instructions per blink tick, counted by callgrind: (1) on the dummy driver, the benchmark
# BlinkTick/fixed (1000 ticks) with only BlinkTickOnce collected; (2) the real scorer idling on a
# private 1024 x 768 Xvfb for SECONDS (default 20) after start-up, all threads, divided by the
# ticks in that span (three a second), with the share of the panel redraw and of the screen update.
# Usage: bench/callgrind_tick.sh [SECONDS] [BUILD_DIR (default build-perf)]
set -euo pipefail
seconds=${1:-20}
here=$(dirname "$0")
source "$here/xvfb_session.sh"
build=$(bench_build_dir "${2:-}")
work=$(mktemp -d)
command -v valgrind >/dev/null || { echo "callgrind_tick.sh needs valgrind" >&2; exit 1; }

total_ir() { awk '/^summary:/ { print $2 }' "$1"; }
inclusive_ir() {  # inclusive_ir FILE FUNCTION-PATTERN: the largest inclusive count matching
  callgrind_annotate --inclusive=yes "$1" 2>/dev/null | awk -v p="$2" '$0 ~ p { gsub(/,/, "", $1); if ($1 > m) m = $1 } END { print m + 0 }'
}

valgrind --tool=callgrind --callgrind-out-file="$work/dummy.out" --toggle-collect='*BlinkTickOnce*' \
  "$build/bench/tolvane_bench_scorer" --benchmark_filter='BlinkTick/fixed' >/dev/null 2>&1
echo "dummy driver: $(($(total_ir "$work/dummy.out") / 1000)) instructions per tick (1000 ticks)"

start_xvfb 1024 768
valgrind --tool=callgrind --callgrind-out-file="$work/x11.out" "$build/app/tolvane" \
  >/dev/null 2>&1 &
pid=$!
bench_pids+=("$pid")
"$build/bench/tolvane_frame_watch" --timeout-ms 60000 $(scorer_probes)
sleep 3
callgrind_control -z "$pid" >/dev/null 2>&1
sleep "$seconds"
callgrind_control -d "$pid" >/dev/null 2>&1
sleep 1
kill "$pid"
wait "$pid" || true
dump=$(ls "$work"/x11.out.* | head -1)
ticks=$((seconds * 1000 / 333))
echo "Xvfb, idle ${seconds} s (${ticks} ticks), per tick: $(($(total_ir "$dump") / ticks)) instructions in all," \
  "$(($(inclusive_ir "$dump" 'RedrawPanel\((tolvane::)?PanelView') / ticks)) in RedrawPanel," \
  "$(($(inclusive_ir "$dump" 'Video::Present\(\)') / ticks)) in the screen update"
rm -rf "$work"
