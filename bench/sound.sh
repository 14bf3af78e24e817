#!/usr/bin/env bash
# The click sound on a desktop's sound server. First how long a click holds its command
# (tolvane_bench_sound: warm, and first after the device was closed as idle), and how long a burst
# of 16 clicks back to back holds it after the scorer idled BURST_IDLE seconds; then the idle CPU:
# the scorer alone on a private 1024 x 768 Xvfb, one dart clicked after its first frame, then the
# CPU time of the program and of the sound server over the SECONDS right after the click (the
# device still open at first) and over the SECONDS after those. Each with a private PulseAudio
# server whose null sink renders at most 50 ms ahead (as a sound card's sink plays a new stream at
# once), with PulseAudio's default null sink (which renders 2 s of silence ahead while idle), and
# with no audio device at all.
# Usage: bench/sound.sh [SECONDS (default 20)] [BUILD_DIR (default build-perf)]
#   BEFORE=other/build/app/tolvane measures an older build's idle CPU the same way.
#   REPETITIONS=N clicks per blocking-time figure (default 20).
#   BURST_IDLE=S seconds of idling before each burst (default 25); BURST_REPETITIONS=N bursts (5).
set -euo pipefail
seconds=${1:-20}
here=$(dirname "$0")
source "$here/xvfb_session.sh"
build=$(bench_build_dir "${2:-}")
for tool in pulseaudio pactl xdotool; do
  command -v "$tool" >/dev/null || { echo "sound.sh needs $tool (scripts/deps test)" >&2; exit 1; }
done
[ -x "$build/bench/tolvane_bench_sound" ] || { echo "missing $build/bench/tolvane_bench_sound" >&2; exit 1; }
work=$(mktemp -d)

# start_pulse NAME [SINK ARGUMENTS]: a server with one null sink; exports PULSE_SERVER.
start_pulse() {
  local dir=$work/pulse-$1
  shift
  mkdir -p "$dir"
  XDG_RUNTIME_DIR=$dir HOME=$dir pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --realtime=no --high-priority=no \
    -L "module-null-sink sink_name=null $*" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/native" >"$dir/log" 2>&1 &
  PULSE_PID=$!
  bench_pids+=("$PULSE_PID")
  export PULSE_SERVER=unix:$dir/native
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && return; sleep 0.1; done
  echo "the PulseAudio server did not start; see $dir/log" >&2
  exit 1
}
stop_pulse() {
  kill "$PULSE_PID" 2>/dev/null || true
  wait "$PULSE_PID" 2>/dev/null || true
  PULSE_PID=
}

# ticks_ns PID: the process's CPU time in nanoseconds from utime + stime of /proc/PID/stat, which
# keep the time of threads that have ended (the audio thread does), to 10 ms.
ticks_ns() {
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); printf "%d\n", ($12 + $13) * 1e9 / hz }' \
    /proc/"$1"/stat
}
server_ns() { if [ -n "${PULSE_PID:-}" ]; then cpu_ns "$PULSE_PID"; else echo 0; fi; }

share() {  # share NANOSECONDS: per cent of one core over the span
  awk -v ns="$1" -v s="$seconds" 'BEGIN { printf "%.3f %%", ns / (s * 1e9) * 100 }'
}

blocking() {  # blocking SETUP: the click's blocking times, median and highest of REPETITIONS
  "$build/bench/tolvane_bench_sound" --benchmark_repetitions="${REPETITIONS:-20}" \
    --benchmark_filter='^(WarmClick|FirstClickAfterIdling)/' \
    --benchmark_format=csv 2>/dev/null >"$work/blocking.csv"
  for name in WarmClick FirstClickAfterIdling; do
    grep "^\"$name/iterations:1/real_time\"," "$work/blocking.csv" >"$work/rows"
    cut -d, -f3 "$work/rows" | awk '{ printf "%.3g\n", $1 }' >"$work/times"
    awk -F, '{ s += $NF } END { printf "%d/%d\n", s, NR }' "$work/rows" >"$work/played"
    printf '%-30s %-22s %10s %10s %10s %8s\n' "$1" "$name" "$(sort -g "$work/times" | head -1)" \
      "$(median <"$work/times")" "$(sort -g "$work/times" | tail -1)" "$(cat "$work/played")"
  done
}

burst() {  # burst SETUP: the blocking time of whole bursts (lowest, median, highest), of the
  # clicks after the first (median), and how many clicks were heard
  TOLVANE_BENCH_IDLE_SECONDS=${BURST_IDLE:-25} "$build/bench/tolvane_bench_sound" \
    --benchmark_repetitions="${BURST_REPETITIONS:-5}" --benchmark_filter='^BurstAfterIdling/' \
    --benchmark_format=csv 2>/dev/null >"$work/burst.csv"
  awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) column[$i] = i }
    $1 == "\"BurstAfterIdling/iterations:1/real_time\"" {
      printf "%.4g %.4g %d\n", $3, $column["\"rest_ms\""], $column["\"played\""] }' \
    "$work/burst.csv" >"$work/bursts"
  printf '%-30s %10s %10s %10s %12s %8s\n' "$1" "$(cut -d' ' -f1 "$work/bursts" | sort -g | head -1)" \
    "$(cut -d' ' -f1 "$work/bursts" | median)" "$(cut -d' ' -f1 "$work/bursts" | sort -g | tail -1)" \
    "$(cut -d' ' -f2 "$work/bursts" | median)" \
    "$(awk '{ s += $3 } END { printf "%d/%d", s, NR * 16 }' "$work/bursts")"
}

idle() {  # idle SETUP BUILD PROGRAM: CPU of the program and the server after one click
  local setup=$1 label=$2 program=$3 pid p0 p1 p2 s0 s1 s2
  start_xvfb 1024 768
  "$program" 2>/dev/null &
  pid=$!
  bench_pids+=("$pid")
  # shellcheck disable=SC2046
  "$build/bench/tolvane_frame_watch" $(scorer_probes)
  sleep 1
  xdotool mousemove --sync "${SCREEN_CLICK%,*}" "${SCREEN_CLICK#*,}" click 1
  p0=$(ticks_ns "$pid") s0=$(server_ns)
  sleep "$seconds"
  p1=$(ticks_ns "$pid") s1=$(server_ns)
  sleep "$seconds"
  p2=$(ticks_ns "$pid") s2=$(server_ns)
  printf '%-30s %-7s %14s %14s %14s %14s\n' "$setup" "$label" \
    "$(share $((p1 - p0)))" "$(share $((s1 - s0)))" "$(share $((p2 - p1)))" "$(share $((s2 - s1)))"
  kill "$pid"
  wait "$pid" || echo "$program exited with status $?" >&2
  stop_xvfb
}

labels=(this)
programs=("$build/app/tolvane")
if [ -n "${BEFORE:-}" ]; then
  labels+=(before)
  programs+=("$(realpath "$BEFORE")")
fi

echo "Blocking time of one click, ms (SDL's dummy video driver)"
printf '%-30s %-22s %10s %10s %10s %8s\n' setup benchmark lowest median highest played
start_pulse low norewinds=1
blocking "PulseAudio, 50 ms null sink"
stop_pulse
start_pulse default
blocking "PulseAudio, default null sink"
stop_pulse
PULSE_SERVER=unix:/nonexistent blocking "no audio device"

echo
echo "Blocking time of 16 clicks back to back after ${BURST_IDLE:-25} s idle, ms (whole burst; clicks 2-16)"
printf '%-30s %10s %10s %10s %12s %8s\n' setup lowest median highest "rest median" played
start_pulse low norewinds=1
burst "PulseAudio, 50 ms null sink"
stop_pulse
start_pulse default
burst "PulseAudio, default null sink"
stop_pulse

echo
echo "Idle CPU after one click, share of one core (first $seconds s after it; the $seconds s after those)"
printf '%-30s %-7s %14s %14s %14s %14s\n' setup build program server "program later" "server later"
SCREEN_CLICK=$(SCREEN_WIDTH=1024 SCREEN_HEIGHT=768 board_point 320 130)
for i in "${!programs[@]}"; do
  start_pulse low norewinds=1
  idle "PulseAudio, 50 ms null sink" "${labels[i]}" "${programs[i]}"
  stop_pulse
  start_pulse default
  idle "PulseAudio, default null sink" "${labels[i]}" "${programs[i]}"
  stop_pulse
  PULSE_SERVER=unix:/nonexistent idle "no audio device" "${labels[i]}" "${programs[i]}"
done
