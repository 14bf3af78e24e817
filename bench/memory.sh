#!/usr/bin/env bash
# Memory after an hour-long match's worth of actions: the proportional set size (Pss in
# /proc/PID/smaps_rollup) of the scorer and of the bare SDL program, each alone on a private
# 1024 x 768 Xvfb (BENCH_SIZE, BENCH_SCALE: xvfb_session.sh), after the same real X input
# (bench/match_actions.sh through xdotool), in turn;
# then the mappings where the scorer's Pss differs most from the bare program's. Pss divides each
# shared page among the processes that map it, so another program using the same libraries at the
# same time (another scorer, say) lowers it; Rss, printed beside it, does not depend on them.
# Each program loads a private copy of every library it maps (but libc, libm and the dynamic
# loader), so that no other process on the machine shares a page of them: Pss then counts every
# page the program touches, as on a machine where nothing else maps those libraries.
# Usage: bench/memory.sh [ROUNDS (default 3)] [BUILD_DIR (default build-perf)]
#   SCREENSHOT=FILE.xwd keeps the screen of the last scorer run (321 against 501 when all acted).
#   SHARED_LIBS=1 runs the programs with the machine's own libraries instead.
set -euo pipefail
rounds=${1:-3}
here=$(dirname "$0")
source "$here/xvfb_session.sh"
build=$(bench_build_dir "${2:-}")
work=$(mktemp -d)
command -v xdotool >/dev/null || { echo "memory.sh needs xdotool" >&2; exit 1; }

size=${BENCH_SIZE:-1024x768}
start_xvfb "${size%x*}" "${size#*x}"
"$here/match_actions.sh" "$SCREEN_WIDTH" "$SCREEN_HEIGHT" >"$work/actions.xdo"

# pss_by_mapping PID: "kB name" per mapped file (anonymous memory as [anon], [heap], ...).
pss_by_mapping() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = ($6 == "" ? "[anon]" : $6) }
       /^Pss:/ { pss[name] += $2 }
       END { for (n in pss) print n, pss[n] }' /proc/"$1"/smaps | sort
}

measure() {  # measure NAME PROBES COMMAND: runs the actions, prints "Pss Anon File Shmem Rss"
  local name=$1 probes=$2
  shift 2
  "$@" 2>>"$work/stderr.log" &
  local pid=$!
  bench_pids+=("$pid")
  # shellcheck disable=SC2086
  "$build/bench/tolvane_frame_watch" $probes || { echo "$name showed no frame" >&2; exit 1; }
  xdotool "$work/actions.xdo"
  sleep 1
  awk '/^(Pss|Pss_Anon|Pss_File|Pss_Shmem):/ { printf "%s ", $2 } /^Rss:/ { rss = $2 }
       END { print rss }' /proc/"$pid"/smaps_rollup
  pss_by_mapping "$pid" >"$work/mappings.$name"
  if [ "$name" = scorer ] && [ -n "${SCREENSHOT:-}" ]; then xwd -root -silent >"$SCREENSHOT"; fi
  kill "$pid"
  wait "$pid" || echo "$name exited with status $?" >&2
}

# The libraries a program maps once its first frame is shown and its audio device prepared.
mapped_libraries() {  # mapped_libraries PROBES COMMAND...
  local probes=$1
  shift
  "$@" 2>>"$work/stderr.log" &
  local pid=$!
  bench_pids+=("$pid")
  # shellcheck disable=SC2086
  "$build/bench/tolvane_frame_watch" $probes >/dev/null || { echo "no frame" >&2; exit 1; }
  sleep 1.5
  awk '$6 ~ /\.so/ { print $6 }' /proc/"$pid"/maps | sort -u
  kill "$pid"
  wait "$pid" || true
}

bare_command=("$build/bench/tolvane_bare_sdl" "$BENCH_SCALE")
scorer_command=("$build/app/tolvane")
if [ -z "${SHARED_LIBS:-}" ]; then
  libs=$work/libs
  mkdir -p "$libs"
  {
    mapped_libraries "$(bare_probes)" "${bare_command[@]}"
    mapped_libraries "$(scorer_probes)" "${scorer_command[@]}"
  } | sort -u | grep -v -E '/(libc|libm)\.so|/ld-linux' | while read -r library; do
    # Under the name the loader looks for: the library's soname.
    soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
    cp "$library" "$libs/${soname:-$(basename "$library")}"
  done
  bare_command=(env LD_LIBRARY_PATH="$libs" "${bare_command[@]}")
  scorer_command=(env LD_LIBRARY_PATH="$libs" "${scorer_command[@]}")
  echo "libraries: $(find "$libs" -name '*.so*' | wc -l) private copies"
else
  echo "libraries: the machine's own, shared with whatever else maps them"
fi

printf '%-6s %-7s %10s %10s %10s %10s %10s\n' round program Pss_kB Anon_kB File_kB Shmem_kB Rss_kB
for ((i = 1; i <= rounds; i++)); do
  for name in bare scorer; do
    if [ "$name" = bare ]; then
      row=$(measure bare "$(bare_probes)" "${bare_command[@]}")
    else
      row=$(measure scorer "$(scorer_probes)" "${scorer_command[@]}")
    fi
    echo "$row" | awk '{ print $1 }' >>"$work/pss.$name"
    echo "$row" | awk '{ print $5 }' >>"$work/rss.$name"
    # shellcheck disable=SC2086
    printf '%-6s %-7s %10s %10s %10s %10s %10s\n' "$i" "$name" $row
  done
done
bare=$(median <"$work/pss.bare")
scorer=$(median <"$work/pss.scorer")
echo "median Pss: bare ${bare} kB, scorer ${scorer} kB," \
  "ratio $(awk -v s="$scorer" -v b="$bare" 'BEGIN { printf "%.3f", s / b }')"
echo "median Rss: bare $(median <"$work/rss.bare") kB, scorer $(median <"$work/rss.scorer") kB"
echo "last round, kB of Pss by mapping (bare, scorer, difference), differences of 16 kB or more:"
join -a 1 -a 2 -e 0 -o 0,1.2,2.2 "$work/mappings.bare" "$work/mappings.scorer" |
  awk '{ d = $3 - $2; if (d >= 16 || d <= -16) printf "  %7d %7d %+7d  %s\n", $2, $3, d, $1 }' |
  sort -k3,3gr
rm -rf "$work"
