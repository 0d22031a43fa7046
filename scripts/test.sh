#!/usr/bin/env bash
# Builds the Linux, the sanitizer and the Windows builds and runs every test suite:
# unit and GUI tests natively (and again under ASan/UBSan), each fuzz target for a
# few seconds, and the Windows tests under Wine. Ends with one summary line.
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

# Every fuzz target briefly from its seeds: each is one test, failed by a finding.
log=$(mktemp)
scripts/fuzz.sh 8 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
ok=$(grep -cE '^fuzz .* ok$' "$log")
bad=$(grep -cE '^fuzz .* FINDING ' "$log")
passed=$((passed + ok)); failed=$((failed + bad))
((bad == 0)) || failures+=("fuzz: $bad targets with findings")
if [ "$status" -ne 0 ] && [ "$bad" -eq 0 ]; then failed=$((failed + 1)); failures+=("fuzz: did not run"); fi
rm -f "$log"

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

for failure in "${failures[@]}"; do echo "FAILED: $failure"; done
echo "Summary: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
