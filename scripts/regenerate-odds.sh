#!/usr/bin/env bash
# Measures the figures of the help's page "THE ODDS" again with the rules simulator and writes
# them to src/help/odds_table.h (seed 1, on every core; a minute or two). Run it after a change of
# the rules has made OddsTableTest fail, then commit the table with the change.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/scripts/setup.sh"
cmake --preset ci -S "$here" >/dev/null
cmake --build --preset ci --target ninefold-odds -j "$(nproc)"
"$here/build/ci/bin/ninefold-odds" --seed 1 --out "$here/src/help/odds_table.h"
# In the house style, as every C++ file of the repository.
clang-format-14 -i "$here/src/help/odds_table.h"
echo "Wrote $here/src/help/odds_table.h"
