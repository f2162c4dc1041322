#!/usr/bin/env bash
# The house style is the repository's .clang-format: fails, naming the files, when any C++ source
# of the repository deviates from it. `clang-format -i FILE` mends one.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"
format=$(command -v clang-format-14 || command -v clang-format || true)
if [[ -z $format ]]; then
  echo "check-format: clang-format not found (Debian package clang-format-14)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests tools bench -name '*.cpp' -o -name '*.h')
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! "$format" --dry-run -Werror "${files[@]}" 2>"$report"; then
  grep 'error:' "$report" | cut -d: -f1 | sort -u | sed 's/^/not in the house style: /'
  exit 1
fi
echo "check-format: ${#files[@]} files in the house style"
