#!/usr/bin/env bash
# Fuzzes everything that reads a stored value of the saved game (the armour, the pack text and
# the record) with libFuzzer for SECONDS (default 600), starting from the committed seed corpus
# and every input that ever broke it:
#
#   scripts/fuzz.sh [SECONDS]
#
# Builds the `fuzz` preset (clang 14) into build/fuzz. The growing corpus is kept in
# build/fuzz/corpus between runs; an input that breaks the check is written to build/fuzz/crashes/
# and the run fails. Keep such an input as a regression case, replayed by every normal test run:
#   cp build/fuzz/crashes/crash-<hash> tests/reliability/regressions/
# Without clang-14 and its libFuzzer runtime (libclang-rt-14-dev) it says so and exits 0.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-600}
cd "$here"

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! command -v clang++-14 >/dev/null ||
  ! clang++-14 -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  echo "fuzz: clang-14 with libFuzzer (libclang-rt-14-dev) is not installed; fuzzing skipped"
  exit 0
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target record_decoder_fuzz -j "$(nproc)"

work=build/fuzz/corpus
crashes=build/fuzz/crashes
mkdir -p "$work" "$crashes"
cp -n tests/reliability/corpus/* "$work"/
if compgen -G "tests/reliability/regressions/*" >/dev/null; then
  cp -n tests/reliability/regressions/* "$work"/
fi
echo "== fuzz: stored values for ${seconds} s"
# The seeds are whole records of about 34 KB; room to grow them a little.
status=0
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build/fuzz/bin/record_decoder_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" "$work" \
  >build/fuzz/last-run.log 2>&1 || status=$?
grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss|stored text check|SUMMARY)' \
  build/fuzz/last-run.log || true
if [[ $status -ne 0 ]]; then
  echo "fuzz: an input broke the stored-text check; see build/fuzz/last-run.log and $crashes/"
  exit 1
fi
echo "fuzz: no crash; corpus now $(ls "$work" | wc -l) inputs"
