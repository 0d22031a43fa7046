#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (ASan + UBSan) in
# build/fuzz and runs each for SECONDS (default 60), one after the other, from its
# checked-in sample inputs. Prints one line a target with its executions and coverage
# ("ok: fuzz NAME ..." or "FAILED: fuzz NAME ...", as scripts/test.sh counts them).
# A crash, leak, hang or broken property leaves the input in build/fuzz/findings/
# and makes the exit status non-zero.
#   scripts/fuzz.sh [SECONDS]
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds == 0)); then
  echo "usage: $0 [SECONDS]" >&2
  exit 2
fi
scripts/setup.sh fuzz || exit 1

build=build/fuzz
findings=$build/findings
echo "=== fuzz: build"
cmake -S . -B "$build" -G Ninja -DQUORVANE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null || exit 1
cmake --build "$build" --target quorvane_fuzz_targets -j "$(nproc)" || exit 1
mkdir -p "$findings" "$build/logs"

targets=()
for samples in tests/fuzz/corpus/*/; do targets+=("$(basename "$samples")"); done
echo "=== fuzz: ${#targets[@]} targets, ${seconds} s each"
found=0
for name in "${targets[@]}"; do
  binary=$build/tests/fuzz/${name}_fuzz
  # The run's own corpus, outside the tree: the sample inputs and what earlier runs found.
  corpus=$build/corpus/$name
  log=$build/logs/$name.log
  mkdir -p "$corpus"
  cp -n tests/fuzz/corpus/"$name"/* "$corpus"/
  before=$(ls "$findings")
  "$binary" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/$name-" "$corpus" >"$log" 2>&1
  status=$?
  runs=$(awk '/^stat::number_of_executed_units:/ { print $2 }' "$log")
  coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -n 1)
  new=$(comm -13 <(echo "$before") <(ls "$findings") | sed "s|^|$findings/|" | tr '\n' ' ')
  line=$(printf 'fuzz %-18s %10s runs  %s' "$name" "${runs:-?}" "${coverage:-no coverage}")
  if ((status == 0)) && [ -z "$new" ]; then
    echo "ok: $line"
  else
    found=$((found + 1))
    echo "FAILED: $line  finding: ${new:-(exit $status, see $log)}"
    # What broke, from the end of the log.
    grep -E 'property broken|runtime error|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|SUMMARY' "$log" | head -n 5 | sed 's/^/    /'
  fi
done
echo "Fuzz: ${#targets[@]} targets, $found with findings"
((found == 0))
