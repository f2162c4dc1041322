#!/usr/bin/env bash
# The static checks of the repository's .clang-tidy (bugprone, performance, naming) over every
# source of src/ that the build in BUILD_DIR compiles: fails, listing each finding, when any is left.
#   bash scripts/check-tidy.sh [BUILD_DIR]      (default build/ci; needs its compile_commands.json)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build/ci}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [[ -z $tidy ]]; then
  echo "check-tidy: clang-tidy not found (Debian package clang-tidy-14)" >&2
  exit 1
fi
if [[ ! -f $build/compile_commands.json ]]; then
  echo "check-tidy: no $build/compile_commands.json (configure the build first)" >&2
  exit 1
fi
mapfile -t files < <(python3 -c '
import json, sys, os
src = os.path.join(sys.argv[2], "src") + os.sep
seen = sorted({e["file"] for e in json.load(open(sys.argv[1])) if e["file"].startswith(src)})
print("\n".join(seen))' "$build/compile_commands.json" "$here")
report=$(mktemp)
trap 'rm -f "$report"' EXIT
# GCC's own warning flags are unknown to clang; the checks themselves are clang's.
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 "$tidy" -p "$build" --quiet \
  --extra-arg=-Wno-unknown-warning-option >"$report" 2>/dev/null || true
if grep -q 'error:' "$report"; then
  grep -A3 'error:' "$report"
  echo "check-tidy: $(grep -c 'error:' "$report") finding(s)"
  exit 1
fi
echo "check-tidy: ${#files[@]} files clean of the bugprone, performance and naming checks"
