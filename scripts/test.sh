#!/usr/bin/env bash
# Builds the Linux, the sanitizer and the Windows builds and runs every test suite:
# unit and GUI tests natively (and again under ASan/UBSan), and the Windows tests
# under Wine, then a short run of the random-input monkey on both real windows.
# Ends with one summary line.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh || exit 1

passed=0
failed=0
failures=()

# Adds the counts of a ctest run from its log.
count_ctest() {
  local log=$1 suite=$2 line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  if [ -z "$line" ]; then
    failed=$((failed + 1)); failures+=("$suite: no test ran"); return
  fi
  total=$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line")
  bad=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")
  passed=$((passed + total - bad)); failed=$((failed + bad))
  ((bad == 0)) || failures+=("$suite: $bad failed")
}

run_ctest() {
  local preset=$1 log
  log=$(mktemp)
  echo "=== $preset: build"
  if ! scripts/build.sh "$preset"; then
    failed=$((failed + 1)); failures+=("$preset: build failed"); return
  fi
  echo "=== $preset: tests"
  ctest --test-dir "build/$preset" --output-on-failure -j 2 --timeout 300 2>&1 | tee "$log"
  count_ctest "$log" "$preset"
  rm -f "$log"
}

run_ctest linux
run_ctest linux-asan

echo "=== windows: build"
if scripts/build.sh windows; then
  echo "=== windows: tests under Wine"
  log=$(mktemp)
  scripts/windows-tests.sh build/windows 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  ok=$(awk '/^\[  PASSED  \] [0-9]+ tests?/ { n += $4 } END { print n + 0 }' "$log")
  bad=$(awk '/^\[  FAILED  \] [0-9]+ tests?/ { n += $4 } END { print n + 0 }' "$log")
  passed=$((passed + ${ok:-0})); failed=$((failed + ${bad:-0}))
  if [ "$status" -ne 0 ] && [ "${bad:-0}" -eq 0 ]; then failed=$((failed + 1)); fi
  [ "$status" -eq 0 ] || failures+=("windows: tests failed")
  rm -f "$log"
else
  failed=$((failed + 1)); failures+=("windows: build failed")
fi

# The random-input monkey on both real windows, briefly: a fixed seed (the same
# steps every time) and a fresh one (new steps each run; its seed is printed, and
# scripts/monkey.sh SECONDS SEED replays it). Each build's run counts once.
echo "=== monkey"
log=$(mktemp)
for seed in 2718 ""; do
  scripts/monkey.sh 30 $seed 2>&1 | tee -a "$log"
done
ok=$(grep -c '^monkey result: .* passed' "$log")
bad=$(grep -c '^monkey result: .* failed' "$log")
passed=$((passed + ok)); failed=$((failed + bad))
((bad == 0)) || failures+=("monkey: $bad run(s) with a finding")
if ((ok + bad != 4)); then failed=$((failed + 1)); failures+=("monkey: $((ok + bad)) of 4 runs reported"); fi
rm -f "$log"

for failure in "${failures[@]}"; do echo "FAILED: $failure"; done
echo "Summary: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
