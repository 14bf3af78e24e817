#!/usr/bin/env bash
# Start-up: process start to the first complete frame (board picture and panel) as an X client
# sees it, for the scorer and for the bare SDL program in turn, under a private 1024 x 768 Xvfb
# (BENCH_SIZE, BENCH_SCALE: xvfb_session.sh);
# then where the scorer's time goes, from the start-up trace of a few more runs of each.
# Usage: bench/startup.sh [RUNS (default 15)] [BUILD_DIR (default build-perf)]
#   BEFORE=PATH/TO/tolvane adds another build of the scorer (a variant without one tuning, say) to
#   each round; COMPOSE=1 adds the scorer with the locale's compose sequences parsed, as without its
#   skip (libtolvane_keep_compose.so preloaded).
set -euo pipefail
runs=${1:-15}
source "$(dirname "$0")/xvfb_session.sh"
build=$(bench_build_dir "${2:-}")
watch=$build/bench/tolvane_frame_watch
trace_lib=$build/bench/libtolvane_startup_trace.so
work=$(mktemp -d)
log=$work/stderr.log

size=${BENCH_SIZE:-1024x768}
start_xvfb "${size%x*}" "${size#*x}"
time_one() {  # time_one NAME PROBES COMMAND: prints "WALL_MS CPU_MS" to the first frame
  local name=$1 probes=$2
  shift 2
  local out
  # shellcheck disable=SC2086
  if ! out=$("$watch" $probes -- "$@" 2>>"$log"); then
    echo "$name: no first frame (see below)" >&2
    cat "$log" >&2
    exit 1
  fi
  grep -q '^exit_status 0$' <<<"$out" || echo "$name did not exit cleanly: $out" >&2
  awk '/^first_frame_ms/ { wall = $2 } /^cpu_ms/ { cpu = $2 } END { print wall, cpu }' <<<"$out"
}

scorer=("$build/app/tolvane")
bare=("$build/bench/tolvane_bare_sdl" "$BENCH_SCALE")
# Warm the page cache and the X server once; these runs are not counted.
time_one scorer "$(scorer_probes)" "${scorer[@]}" >/dev/null
time_one bare "$(bare_probes)" "${bare[@]}" >/dev/null

ratio() { awk -v s="$1" -v b="$2" 'BEGIN { printf "%.3f\n", s / b }'; }
# Each round runs the programs one after the other; the wall time and the CPU time each used
# until its first frame (wall time also counts waiting, and the host's other guests).
programs=(bare scorer)
if [ -n "${BEFORE:-}" ]; then programs+=(before); fi
if [ -n "${COMPOSE:-}" ]; then programs+=(compose); fi
printf '%-4s' run
for name in "${programs[@]}"; do printf ' %16s' "${name}_wall/cpu_ms"; done
echo
for ((i = 1; i <= runs; i++)); do
  printf '%-4s' "$i"
  for name in "${programs[@]}"; do
    case $name in
      bare) out=$(time_one bare "$(bare_probes)" "${bare[@]}") ;;
      scorer) out=$(time_one scorer "$(scorer_probes)" "${scorer[@]}") ;;
      before) out=$(time_one before "$(scorer_probes)" "$BEFORE") ;;
      compose) out=$(LD_PRELOAD=$build/bench/libtolvane_keep_compose.so \
                       time_one compose "$(scorer_probes)" "${scorer[@]}") ;;
    esac
    read -r wall cpu <<<"$out"
    echo "$wall" >>"$work/wall.$name"
    echo "$cpu" >>"$work/cpu.$name"
    printf ' %16s' "$wall/$cpu"
  done
  echo
  ratio "$(tail -1 "$work/wall.scorer")" "$(tail -1 "$work/wall.bare")" >>"$work/ratios"
done
for kind in wall cpu; do
  bare_median=$(median <"$work/$kind.bare")
  for name in "${programs[@]}"; do
    m=$(median <"$work/$kind.$name")
    echo "median $kind time to the first frame: $name $m ms, $(ratio "$m" "$bare_median") x bare"
  done
done
echo "median of the rounds' own wall-time ratios, scorer / bare: $(median <"$work/ratios")"

# The trace: for each program, a few more runs with the start-up trace library, each call put in
# a phase; the medians over the runs of each phase's time before the first frame, and of the rest
# (the program's own code, page faults, waiting). Calls after the frame are listed apart.
trace_runs=$(((runs + 1) / 2))
phases() {  # phases FRAME_MS TRACE_FILE: "phase milliseconds" lines for one run
  # The frame is the end of the last screen update that began before the watcher saw its pixels
  # (the X server may show them a little before the update's own round trip returns).
  awk -v seen="$1" '
    function phase(name) {
      if (name == "loaded") return "1_exec_and_dynamic_loading"
      if (name ~ /^SDL_Init(SubSystem)?\(0x20\)$/) return "2_SDL_video_start"
      if (name ~ /^SDL_(CreateWindow|GetWindowSurface|SetWindowIcon|CreateColorCursor)$/) return "3_window_icon_cursor"
      if (name == "SDL_ConvertSurface") return "4_bitmaps_decode_convert"
      if (name ~ /^SDL_InitSubSystem\(0x1\)$/) return "6_timer_start"
      if (name ~ /^(SDL_InitSubSystem\(0x10\)|SDL_OpenAudioDevice)$/) return "7_audio"
      if (name == "present") return "8_screen_updates"
      if (name ~ /^SDL_(FillRect|UpperBlit)$/) return "9_fills_and_copies"
      if (name == "event") return ""
      return "9_other_" name
    }
    NR == FNR { if ($3 == "present" && $1 <= seen) frame = $2; next }
    FNR == 1 {
      split("1_exec_and_dynamic_loading 2_SDL_video_start 3_window_icon_cursor 4_bitmaps_decode_convert 6_timer_start 7_audio 8_screen_updates", names, " ")
      for (i in names) { sum[names[i]] = 0; after[names[i]] = 0 }
    }
    { p = phase($3); if (p == "") next }
    $2 <= frame { t = $2 - $1; sum[p] += t; traced += t; next }
    { after[p] += $2 - $1 }
    END {
      for (p in sum) print "before_frame_" p, sum[p]
      print "before_frame_9_untraced_own_code_and_waiting", frame - traced
      print "frame_at_last_screen_update_end", frame
      for (p in after) if (after[p] > 0) print "z_after_frame_" p, after[p]
    }' "$2" "$2"
}
for name in bare scorer; do
  probes=$([ "$name" = bare ] && bare_probes || scorer_probes)
  if [ "$name" = bare ]; then cmd=("${bare[@]}"); else cmd=("${scorer[@]}"); fi
  rm -f "$work/phases"
  for ((i = 1; i <= trace_runs; i++)); do
    # Through env, so that only the program traced loads the library, not the watcher.
    frame=$(time_one "$name" "$probes" env TOLVANE_TRACE_FILE="$work/trace" \
      LD_PRELOAD="$trace_lib" "${cmd[@]}" | awk '{ print $1 }')
    echo "$frame" >>"$work/traced.$name"
    phases "$frame" "$work/trace" >>"$work/phases"
  done
  echo "$name with the trace: first frame $(median <"$work/traced.$name") ms (median of $trace_runs);" \
    "median ms per phase:"
  for p in $(awk '{ print $1 }' "$work/phases" | sort -u); do
    printf '  %-45s %8.2f\n' "$p" "$(awk -v p="$p" '$1 == p { print $2 }' "$work/phases" | median)"
  done
done
rm -rf "$work"
