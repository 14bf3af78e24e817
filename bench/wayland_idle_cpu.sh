#!/usr/bin/env bash
# Idle CPU of a blink like the scorer's on Wayland without X (weston nested in Xvfb through its x11
# backend, pixman renderer, kiosk shell), shown two ways: through the platform's own shared-memory
# buffers and through SDL's renderer-backed window surface. For each: tolvane_wayland_blink left
# alone for SECONDS (default 30) from 3 s after its start; the CPU time of the blinking program (all
# its threads) and of weston, as a share of one core.
# Usage: bench/wayland_idle_cpu.sh [SECONDS] [BUILD_DIR (default build-perf)] [WIDTHxHEIGHT]
set -euo pipefail
seconds=${1:-30}
here=$(dirname "$0")
source "$here/xvfb_session.sh"
build=$(realpath "${2:-$here/../build-perf}")
size=${3:-1024x768}
width=${size%x*} height=${size#*x}
blink="$build/bench/tolvane_wayland_blink"
[ -x "$blink" ] || { echo "missing $blink: build with cmake --build $build" >&2; exit 1; }
runtime=$(mktemp -d)
trap 'bench_cleanup; rm -rf "$runtime"' EXIT

share() {  # share NANOSECONDS: per cent of one core over the span
  awk -v ns="$1" -v s="$seconds" 'BEGIN { printf "%.3f %%", ns / (s * 1e9) * 100 }'
}

start_xvfb "$width" "$height"
start_weston "$runtime" tolvane-bench
weston=$WESTON_PID

printf '%-40s %12s %12s %12s\n' "$size, shown through" program weston Xvfb
for way in own renderer; do
  env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=tolvane-bench SDL_VIDEODRIVER=wayland \
    "$blink" "$way" "$width" "$height" &
  program=$!
  bench_pids+=("$program")
  sleep 3
  p0=$(cpu_ns "$program") w0=$(cpu_ns "$weston") x0=$(cpu_ns "$XVFB_PID")
  sleep "$seconds"
  p1=$(cpu_ns "$program") w1=$(cpu_ns "$weston") x1=$(cpu_ns "$XVFB_PID")
  case $way in
    own) name="the program's own wl_shm buffers" ;;
    renderer) name="SDL's renderer (OpenGL)" ;;
  esac
  printf '%-40s %12s %12s %12s\n' "$name" "$(share $((p1 - p0)))" "$(share $((w1 - w0)))" \
    "$(share $((x1 - x0)))"
  kill "$program"
  wait "$program" || echo "$way: the program exited with status $?" >&2
done
