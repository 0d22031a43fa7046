#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (ASan + UBSan; the fuzz
# preset, in build/fuzz) and runs each for SECONDS (default 60), as many side by side as the
# machine has cores, from its checked-in sample inputs (tests/fuzz/corpus/NAME, if any). Prints one line a target with
# its executions and coverage ("ok: fuzz NAME ..." or "FAILED: fuzz NAME ...") and
# ends with "Fuzz: N passed, N failed". A crash, leak, hang or broken property
# leaves the input in build/fuzz/findings/ and makes the exit status non-zero.
#   scripts/fuzz.sh [SECONDS]
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
. scripts/lib/checks.sh
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds == 0)); then
  echo "usage: $0 [SECONDS]" >&2
  exit 2
fi
scripts/setup.sh fuzz || exit 1

build=build/fuzz
findings=$build/findings
echo "=== fuzz: build"
scripts/build.sh fuzz || exit 1
mkdir -p "$findings" "$build/logs"

# The inputs kept from a target's findings, by name.
found_by() { find "$findings" -maxdepth 1 -name "$1-*" -printf '%f\n' | sort; }

# One target's run; what it found goes to build/fuzz/logs/NAME.result: its line and,
# after a finding, what broke.
fuzz_one() {  # fuzz_one NAME
  local name=$1 corpus=$build/corpus/$1 log=$build/logs/$1.log result=$build/logs/$1.result
  local before status runs coverage new line
  # The run's own corpus, outside the tree: the sample inputs and what earlier runs found.
  mkdir -p "$corpus"
  [ ! -d tests/fuzz/corpus/"$name" ] || cp -n tests/fuzz/corpus/"$name"/* "$corpus"/
  before=$(found_by "$name")
  "$build/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$findings/$name-" "$corpus" >"$log" 2>&1
  status=$?
  runs=$(awk '/^stat::number_of_executed_units:/ { print $2 }' "$log")
  coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -n 1)
  new=$(comm -13 <(echo "$before") <(found_by "$name") | sed "s|^|$findings/|" | tr '\n' ' ')
  line=$(printf 'fuzz %-18s %10s runs  %s' "$name" "${runs:-?}" "${coverage:-no coverage}")
  if ((status == 0)) && [ -z "$new" ]; then
    echo "ok: $line" >"$result"
  else
    {
      echo "FAILED: $line  finding: ${new:-(exit $status, see $log)}"
      grep -E 'property broken|runtime error|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|SUMMARY' "$log" |
        head -n 5 | sed 's/^/    /'
    } >"$result"
  fi
}

# Every target the build makes: each tests/fuzz/NAME_fuzz.cpp, as CMake finds them.
targets=()
for source in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" _fuzz.cpp)"); done
cores=$(nproc)
echo "=== fuzz: ${#targets[@]} targets, ${seconds} s each, $cores at a time"
running=0
for name in "${targets[@]}"; do
  rm -f "$build/logs/$name.result"
  if ((running == cores)); then
    wait -n
    running=$((running - 1))
  fi
  fuzz_one "$name" &
  running=$((running + 1))
done
wait
for name in "${targets[@]}"; do
  if [ -f "$build/logs/$name.result" ]; then
    cat "$build/logs/$name.result"
    if grep -q '^ok: ' "$build/logs/$name.result"; then checks_add 1 0; else checks_add 0 1; fi
  else
    echo "FAILED: fuzz $name gave no result"
    checks_add 0 1
  fi
done
checks_finish Fuzz
