#!/usr/bin/env bash
# The window's frames per second under a virtual display: starts Xvfb, opens `skylance play` on
# each mission with the autopilot flying, lets it run for a number of game seconds, and prints
# the figures the window prints when it closes (frames drawn, frames a second, the slowest frame,
# game seconds a wall second). Nothing is asserted: the figures go to docs/performance.md.
#   scripts/window_fps.sh [--bin PATH] [--seconds N] [--size WxH] [MISSION...]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/default/skylance
seconds=30
size=1280x720
missions=()
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    *) missions+=("$1"); shift ;;
  esac
done
[ ${#missions[@]} -gt 0 ] || missions=(1 3 5)
if [ ! -x "$bin" ]; then
  bash scripts/deps.sh
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$(nproc)" --target skylance
fi

# A free display number, as the window tests pick one.
display=""
for n in $(seq 150 400); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done

printf '%-8s %8s %8s %12s %10s\n' mission frames fps "slowest ms" "game speed"
for m in "${missions[@]}"; do
  out=$(DISPLAY="$display" SDL_AUDIODRIVER=dummy "$bin" play "$m" --autopilot --size "$size" \
          --quit-after "$seconds" 2>/dev/null)
  field() { sed -n "s/^$1: \([0-9.]*\).*/\1/p" <<<"$out"; }
  printf '%-8s %8s %8s %12s %10s\n' "$m" "$(field 'frames drawn')" "$(field 'frames per second')" \
    "$(field 'slowest frame')" "$(field 'game speed')"
done
