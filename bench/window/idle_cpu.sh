#!/bin/bash
# The game in a real window, as a player meets it: CPU time and frames shown over a fixed wall
# time. Starts its own X display (Xvfb, 800 x 1300), runs the game straight into a scene with a
# fixed seed and clock and no sound card, waits 3 s, then takes the process's user plus system
# time (all threads, OpenGL's among them) from /proc over the given seconds.
#
#   bash bench/window/idle_cpu.sh BINARY SCENE SECONDS [NAME=VALUE ...] [-- GAME ARGS ...]
#
# e.g. bash bench/window/idle_cpu.sh build/ci/bin/ninefold GameScreen 30 SDL_RENDER_DRIVER=software
# The environment settings are passed to the game. Frames shown: the game's debug line
# ("Window: N of M frames shown in 10 s") and the counter library's lines, both printed at the
# end. Needs Xvfb, a C compiler and bc.
set -eu
bin=$1 scene=$2 seconds=$3
shift 3
envs=() args=()
while (($#)); do
  if [[ $1 == -- ]]; then shift; args=("$@"); break; fi
  envs+=("$1"); shift
done
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -shared -fPIC -O2 -o "$work/present_counter.so" "$here/present_counter.c" -ldl
mkdir -p "$work/home"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 800x1300x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
env "${envs[@]}" HOME="$work/home" DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy \
  LD_PRELOAD="$work/present_counter.so" "$bin" --scene "$scene" --seed 1 \
  --clock "2026-12-25 12:00:00" --log-level debug "${args[@]}" >"$work/log" 2>&1 &
game=$!
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
t0=$(ticks) w0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks) w1=$(date +%s.%N)
kill "$game"; wait "$game" 2>/dev/null || true
kill "$xvfb"; wait "$xvfb" 2>/dev/null || true
hz=$(getconf CLK_TCK)
echo "CPU: $(echo "scale=1; 100 * ($t1 - $t0) / $hz / ($w1 - $w0)" | bc) % of one core over $seconds s"
grep -E "presents:|Window: .* frames shown|drawn" "$work/log" || true
