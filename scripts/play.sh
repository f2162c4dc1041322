#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window. Extra arguments go to the game.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh"
# The release preset: optimised with link-time optimisation, no tests (build/release).
(cd "$here" && cmake --preset release >/dev/null && cmake --build --preset release --target ninefold -j "$(nproc)")
exec "$here/build/release/bin/ninefold" "$@"
