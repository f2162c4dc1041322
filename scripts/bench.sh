#!/usr/bin/env bash
# Builds the benchmarks, the game and the simulator in a release build and measures them: the
# Google Benchmark programs, the simulator's rules-only and full-mode throughput on one thread
# and on every core, the game's start-up to its first frame, and the peak memory of a 10-minute
# headless session that plays (36,000 frames at 1/60 s in auto play). Figures go to stdout;
# docs/performance.md explains them.
# Usage: scripts/bench.sh [build folder]   (default build/release, the release preset's)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build/release}
# As an absolute path: the profile-guided build below names its counts by their path under it.
mkdir -p "$build"
build=$(cd "$build" && pwd)
jobs=$(nproc)
# Builds share the machine: build with at most 8 jobs, measure on every core.
build_jobs=$(( jobs < 8 ? jobs : 8 ))
# The release preset, the build players get: link-time optimisation lets the round's many small
# rule calls (reel symbols, stop controls, the state machine's steps) be inlined across the
# libraries, and the rules-only simulator plays about 40% more spins per second with it.
(cd "$here" && cmake --preset release -B "$build" >/dev/null)
cmake --build "$build" --target benchmarks ninefold ninefold-sim -j "$build_jobs" >/dev/null

# The rules-only simulator is built once more with profile-guided optimisation: an instrumented
# build plays two fixed seeded runs (other seeds than the ones measured below), and the program is
# built again from the same sources with the counts of those runs, which lay out the round's
# branches and inline its hot calls by how they were taken. The results are the same bit for bit;
# it plays 6 to 8% more spins a second. Both builds and the profile are made afresh every time.
pgo=$build/sim-pgo
rm -rf "$pgo"
pgo_common=(-DCMAKE_BUILD_TYPE=Release -DNINEFOLD_TESTS=OFF -DNINEFOLD_BENCHMARKS=OFF
  -DNINEFOLD_FUZZ=OFF -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON)
cmake -S "$here" -B "$pgo/train" "${pgo_common[@]}" \
  "-DCMAKE_CXX_FLAGS=-fprofile-generate=$pgo/profile -fprofile-update=atomic -fprofile-prefix-path=$pgo/train" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fprofile-generate=$pgo/profile" >/dev/null
cmake --build "$pgo/train" --target ninefold-sim -j "$build_jobs" >/dev/null
"$pgo/train/bin/ninefold-sim" --mode rules --spins 400000 --threads 1 --seed 2 --quiet >/dev/null
"$pgo/train/bin/ninefold-sim" --mode rules --spins 100000 --threads 1 --seed 3 --bet 16 \
  --double 2 --quiet >/dev/null
cmake -S "$here" -B "$pgo/use" "${pgo_common[@]}" \
  "-DCMAKE_CXX_FLAGS=-fprofile-use=$pgo/profile -fprofile-partial-training -Wno-missing-profile -fprofile-prefix-path=$pgo/use" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fprofile-use=$pgo/profile" >/dev/null
cmake --build "$pgo/use" --target ninefold-sim -j "$build_jobs" >/dev/null

echo "== benchmarks"
for b in rules_bench sim_bench persistence_bench engine_bench play_bench; do
  if [ -x "$build/bin/$b" ]; then
    (cd "$build" && "./bin/$b" --benchmark_min_time=0.5)
  fi
done

echo "== simulator, rules mode"
for t in 1 "$jobs"; do
  "$build/bin/ninefold-sim" --mode rules --spins $((2000000 * t)) --threads "$t" --seed 1 --quiet |
    sed -n '3p' | sed "s/^/threads $t: /"
done
echo "== simulator, rules mode, profile-guided build"
for t in 1 "$jobs"; do
  "$pgo/use/bin/ninefold-sim" --mode rules --spins $((2000000 * t)) --threads "$t" --seed 1 --quiet |
    sed -n '3p' | sed "s/^/threads $t: /"
done

echo "== simulator, full mode"
for t in 1 "$jobs"; do
  "$build/bin/ninefold-sim" --mode full --spins $((600 * t)) --threads "$t" --seed 1 --quiet |
    sed -n '3p' | sed "s/^/threads $t: /"
done

echo "== start-up to first frame (headless, 1 frame; best of 5)"
best=""
for _ in 1 2 3 4 5; do
  start=$(date +%s%N)
  "$build/bin/ninefold" --headless --seed 1 --clock "2027-01-02 13:05:09" --frames 1 >/dev/null 2>&1
  end=$(date +%s%N)
  ms=$(( (end - start) / 1000000 ))
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
echo "start-up: ${best} ms"

echo "== peak memory of a 10-minute headless session in auto play"
# The script starts auto play once the play scene is up and answers the double-up offer that
# follows a feature's win with COLLECT, once a second (a press outside the offer does nothing).
script="$build/auto_play.script"
{
  echo "# 10 minutes of auto play at the minimum bet"
  echo "1 OnClickAutoButton"
  for s in $(seq 2 599); do echo "$s OnClickCollectButton"; done
} >"$script"
/usr/bin/time -f "peak resident: %M KiB, %e s wall" \
  "$build/bin/ninefold" --headless --seed 1 --clock "2027-01-02 13:05:09" --scene GameScreen \
  --script "$script" --frames 36000 --log-level warning >/dev/null 2>"$build/peak_memory.txt" || true
tail -n 1 "$build/peak_memory.txt"
