# Sourced by the bench scripts: a private Xvfb server on a free display, the board's probe points,
# and the reading of a process's CPU time. Stops the server (and anything registered) on exit.
# BENCH_SCALE=K (default 1) gives each server's desktop the resource Xft.dpi: 96 x K before any
# program starts, so the scorer shows the board at scale K where it fits; the probe points and the
# bare program's frame (its argument) follow. BENCH_SIZE=WxH sets the screen of the scripts that
# use one size (default 1024x768).
export BENCH_SCALE=${BENCH_SCALE:-1}

# The build directory holding the scorer and the bench tools (first argument or build-perf).
bench_build_dir() {
  local dir=${1:-$(dirname "${BASH_SOURCE[0]}")/../build-perf}
  for tool in app/tolvane bench/tolvane_bare_sdl bench/tolvane_frame_watch; do
    if [ ! -x "$dir/$tool" ]; then
      echo "missing $dir/$tool: build with cmake --build $dir" >&2
      exit 1
    fi
  done
  realpath "$dir"
}

bench_pids=()
bench_cleanup() {
  local pid
  for pid in "${bench_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  bench_pids=()
}
trap bench_cleanup EXIT

# start_xvfb WIDTH HEIGHT [DEPTH]: starts Xvfb (24 bits deep unless DEPTH says otherwise) and
# exports DISPLAY; XVFB_PID is its process id.
start_xvfb() {
  local fifo number
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${1}x${2}x${3:-24}" -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
  XVFB_PID=$!
  bench_pids+=("$XVFB_PID")
  read -r number <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$number" ]; then
    echo "Xvfb did not start (is the xvfb package installed?)" >&2
    exit 1
  fi
  export DISPLAY=":$number"
  SCREEN_WIDTH=$1
  SCREEN_HEIGHT=$2
  if [ "$BENCH_SCALE" -ne 1 ]; then
    echo "Xft.dpi: $((96 * BENCH_SCALE))" | xrdb -nocpp -merge
  fi
}

stop_xvfb() {
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
}

# board_point X Y: the screen point of board client (X, Y) on the current screen: the middle of
# its block at BENCH_SCALE.
board_point() {
  local k=$BENCH_SCALE
  echo "$((((SCREEN_WIDTH / k - 640) / 2 + 1 + $1) * k + k / 2)),$((((SCREEN_HEIGHT / k - 480) / 2 + 1 + $2) * k + k / 2))"
}

# The first frame, as pixels an X client reads back: the bull of the board picture (green) and
# the right player's units digit 1 (yellow), which the scorer draws; the bare SDL program paints
# both points purple.
scorer_probes() {
  echo "$(board_point 320 257)=008000 $(board_point 615 35)=ffff00"
}
bare_probes() {
  echo "$(board_point 320 257)=800080 $(board_point 615 35)=800080"
}

# cpu_ns PID: CPU time of every live thread of the process, in nanoseconds (from schedstat).
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d\n", sum }'
}

# median: the median of the numbers on standard input, one per line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# start_weston RUNTIME_DIR SOCKET: weston nested in the current Xvfb through its x11 backend
# (pixman renderer, kiosk shell) with one output of the screen's size, listening on SOCKET in
# RUNTIME_DIR; WESTON_PID is its process id.
start_weston() {
  XDG_RUNTIME_DIR=$1 weston --backend=x11-backend.so --shell=kiosk-shell.so --use-pixman \
    --idle-time=0 --socket="$2" --width="$SCREEN_WIDTH" --height="$SCREEN_HEIGHT" >/dev/null 2>&1 &
  WESTON_PID=$!
  bench_pids+=("$WESTON_PID")
  for _ in $(seq 100); do
    [ -S "$1/$2" ] && return
    sleep 0.1
  done
  echo "weston did not start (is the weston package installed?)" >&2
  exit 1
}
