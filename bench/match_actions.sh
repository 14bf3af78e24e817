#!/usr/bin/env bash
# Writes, as an xdotool script on standard output, an hour-long match's worth of operator actions
# on a screen of WIDTH x HEIGHT: LEGS legs (default 25, about two and a half minutes each), each
# won with a nine-darter by the player who starts it while the other types his totals, with
# pointer movements before every click, an Oops, the winner's box closed with Return, and every
# fifth leg abandoned half-way with New Leg. The last leg stops after the starter's first turn, so
# a screenshot shows 321 against 501.
# With BENCH_SCALE=K the board is shown at scale K: each point is the middle of its block.
# Usage: bench/match_actions.sh WIDTH HEIGHT [LEGS]
set -euo pipefail
k=${BENCH_SCALE:-1}
width=$1 height=$2 legs=${3:-25}
left=$(((width / k - 640) / 2 + 1))
top=$(((height / k - 480) / 2 + 1))

# point X Y: board client coordinates to screen coordinates.
point() { echo "$(((left + $1) * k + k / 2)) $(((top + $2) * k + k / 2))"; }
# wander: the pointer crosses the board (each movement redraws the label).
wander() {
  local x
  for x in 60 140 220 300 380 460 540 600; do
    echo "mousemove $(point "$x" $((120 + x / 3)))"
  done
}
# dart X Y: pointer movements, then a click at board client (X, Y).
dart() {
  wander
  echo "mousemove $(point "$1" "$2")"
  echo "click 1"
}
triple20() { dart 320 130; }
triple19() { dart 281 378; }
double12() { dart 204 98; }
# total DIGITS: a typed turn total, committed with Return.
total() {
  local digits=$1 keys="" i
  for ((i = 0; i < ${#digits}; i++)); do keys+=" ${digits:i:1}"; done
  echo "key$keys Return"
}

for ((leg = 1; leg <= legs; leg++)); do
  triple20; triple20; triple20      # starter 321
  if ((leg == legs)); then break; fi
  total 60                          # other 441
  if ((leg % 5 == 0)); then
    echo "key n"                    # New Leg half-way
    echo "sleep 0.05"
    continue
  fi
  triple20; triple20; triple20      # starter 141
  total 85                          # other 356
  triple20; echo "key BackSpace"    # a dart taken back with Oops
  triple20; triple19; double12      # 81, 24, 0: the starter wins
  echo "sleep 0.2"
  echo "key Return"                 # closes the winner's box; the next leg begins
  echo "sleep 0.1"
done
