#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in the CI build (warnings
# as errors) and once under AddressSanitizer + UndefinedBehaviorSanitizer, the simulator's tests
# under ThreadSanitizer, then fuzzes the stored game record for a minute. The window tests bring
# their own virtual display (Xvfb).
#
# The web build is built too (scripts/web.sh --build, its libraries cached outside the clone) and
# played in Debian's headless Chromium by the tests labelled web, in the CI build's run. Only where
# the web toolchain cannot be installed are they left out, and the run says so.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh"
jobs=$(nproc)
cd "$here"

web=ON
if ! "$here/scripts/setup.sh" "$here/deps/debian-packages-web.txt" || ! "$here/tests/web/setup.sh" >/dev/null; then
  echo "== WEB TESTS SKIPPED: the web toolchain (deps/debian-packages-web.txt, node and npm) could not be installed"
  web=OFF
fi

for preset in ci asan; do
  echo "== build and test: $preset"
  if [[ $preset == ci ]]; then
    cmake --preset "$preset" -DNINEFOLD_WEB_TESTS=$web
  else
    cmake --preset "$preset"
  fi
  cmake --build --preset "$preset" -j "$jobs"
  if [[ $preset == ci && $web == ON ]]; then
    # The site the web tests load, its pictures and fonts taken from the build just made.
    echo "== build: web"
    NINEFOLD_WEB_RESOURCES=$here/build/ci/bin/resources "$here/scripts/web.sh" --build
  fi
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset "$preset" -j "$jobs"
done
# The simulator's threads under ThreadSanitizer: its tests alone (the rest of the game runs on one
# thread), a reported race fails the run.
echo "== build and test: tsan (the simulator's threads)"
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
TSAN_OPTIONS=halt_on_error=1 ctest --preset tsan -j "$jobs"
# The stored-text fuzz target for a bounded minute (clang 14 only; skipped with a message
# otherwise). scripts/fuzz.sh SECONDS runs it longer.
"$here/scripts/fuzz.sh" 60
