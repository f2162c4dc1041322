#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window. Extra arguments go to the game.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build/release" -DCMAKE_BUILD_TYPE=Release -DNINEFOLD_TESTS=OFF -DNINEFOLD_BENCHMARKS=OFF
cmake --build "$here/build/release" --target ninefold -j "$(nproc)"
exec "$here/build/release/bin/ninefold" "$@"
