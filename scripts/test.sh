#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in the CI build (warnings
# as errors) and once under AddressSanitizer + UndefinedBehaviorSanitizer, then fuzzes the stored
# game record for a minute. The window tests bring their own virtual display (Xvfb).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh"
jobs=$(nproc)
cd "$here"
for preset in ci asan; do
  echo "== build and test: $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset "$preset" -j "$jobs"
done
# The stored-text fuzz target for a bounded minute (clang 14 only; skipped with a message
# otherwise). scripts/fuzz.sh SECONDS runs it longer.
"$here/scripts/fuzz.sh" 60
