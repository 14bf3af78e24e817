#!/usr/bin/env bash
# Idle CPU of the scorer on displays where SDL's video driver has no framebuffer of its own for the
# default window, beside an ordinary one: a 24-bit Xvfb screen, a 30-bit one (the window gets a
# visual of 8 bits a channel), and weston nested in Xvfb through its x11 backend with the scorer on
# Wayland (SDL's renderer-backed framebuffer, OpenGL in software here). For each: the scorer left
# alone for SECONDS (default 30) from 3 s after its start; the CPU time of the scorer (all its
# threads) and of the server that shows it (Xvfb, or weston), as a share of one core.
# Usage: bench/idle_cpu_displays.sh [SECONDS] [BUILD_DIR (default build-perf)]
set -euo pipefail
seconds=${1:-30}
here=$(dirname "$0")
source "$here/xvfb_session.sh"
build=$(realpath "${2:-$here/../build-perf}")
[ -x "$build/app/tolvane" ] || { echo "missing $build/app/tolvane: build with cmake --build $build" >&2; exit 1; }
runtime=$(mktemp -d)
trap 'bench_cleanup; rm -rf "$runtime"' EXIT

share() {  # share NANOSECONDS: per cent of one core over the span
  awk -v ns="$1" -v s="$seconds" 'BEGIN { printf "%.3f %%", ns / (s * 1e9) * 100 }'
}

# measure NAME SERVER_PID: the scorer, started by the caller as $scorer, idling.
measure() {
  sleep 3  # start-up, and the audio device opened after the first frame, are not idle time
  local p0 s0 p1 s1
  p0=$(cpu_ns "$scorer") s0=$(cpu_ns "$2")
  sleep "$seconds"
  p1=$(cpu_ns "$scorer") s1=$(cpu_ns "$2")
  printf '%-34s %14s %14s\n' "$1" "$(share $((p1 - p0)))" "$(share $((s1 - s0)))"
  kill "$scorer"
  wait "$scorer" || echo "$1: the scorer exited with status $?" >&2
}

printf '%-34s %14s %14s\n' display scorer server
for depth in 24 30; do
  start_xvfb 1024 768 "$depth"
  SDL_VIDEODRIVER=x11 "$build/app/tolvane" 2>/dev/null &
  scorer=$!
  bench_pids+=("$scorer")
  measure "Xvfb 1024x768, $depth bits" "$XVFB_PID"
  stop_xvfb
done

start_xvfb 1024 768
start_weston "$runtime" tolvane-bench
weston=$WESTON_PID
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=tolvane-bench SDL_VIDEODRIVER=wayland \
  "$build/app/tolvane" 2>/dev/null &
scorer=$!
bench_pids+=("$scorer")
measure "weston (x11 backend), Wayland" "$weston"
