#!/usr/bin/env bash
# Builds and tests everything, and ends with one summary line:
#   - the Linux and the sanitizer (ASan/UBSan) builds: unit and GUI tests;
#   - each fuzz target briefly (scripts/fuzz.sh), one check a target;
#   - the packages (scripts/package.sh): release builds of both programs, the .deb
#     checked by lintian, desktop-file-validate and appstreamcli, then, in a
#     throwaway Debian 12 root, installed, started from its menu entry as a user,
#     a report saved into the user's documents folder, closed and removed
#     (scripts/package-tests.sh);
#   - the Windows tests under Wine from the unpacked zips, through run-tests.cmd,
#     as a Windows user runs them (scripts/windows-tests.sh --bundle);
#   - a short run of the random-input monkey on both real windows (scripts/monkey.sh);
#   - that this machine's installed packages and the program's places in the
#     user's home are as they were.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh all || exit 1

passed=0
failed=0
failures=()

# Besides the Debian packages it installs above, the test command changes nothing on
# this machine: the installed packages, and the places in the user's home where the
# program or its tests could write, are the same at the end.
installed_packages() { dpkg -l | sort; }
home_places() {
  local documents
  for documents in "$HOME/Documents" "$HOME/Документы"; do
    stat -c '%n %s %Y %a' "$documents/SystemInfoLog.txt" 2>/dev/null
  done
  stat -c '%n %s %Y %a' "$HOME/SystemInfoLog.txt" "$HOME/.config/user-dirs.dirs" "$HOME/.wine" \
    "$HOME"/.wine/*.reg 2>/dev/null
  find "$HOME/.config/Tamsquill" -printf '%p %s %T@ %m\n' 2>/dev/null
}
packages_before=$(installed_packages)
home_before=$(home_places)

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

# Runs a script and adds what its log reports: "ok: ..." and "FAILED: ..." lines
# of single checks, and the "N passed, N failed" line each Windows test run ends with.
run_counted() {
  local name=$1 log status ok bad
  shift
  log=$(mktemp)
  "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  ok=$(awk '/^ok: / { n++ } /^[0-9]+ passed, [0-9]+ failed$/ { n += $1 } END { print n + 0 }' "$log")
  bad=$(awk '/^FAILED: / { n++ } /^[0-9]+ passed, [0-9]+ failed$/ { n += $3 } END { print n + 0 }' "$log")
  passed=$((passed + ok)); failed=$((failed + bad))
  if [ "$status" -ne 0 ] && [ "$bad" -eq 0 ]; then
    failed=$((failed + 1)); bad=1
  fi
  ((bad == 0)) || failures+=("$name: $bad failed")
  rm -f "$log"
}

run_ctest linux
run_ctest linux-asan
echo "=== fuzz: each target for 8 s from its sample inputs"
run_counted fuzz scripts/fuzz.sh 8
echo "=== packages: build and lint"
run_counted packages scripts/package.sh
echo "=== packages: install, run and remove the .deb; the zips"
run_counted "package checks" scripts/package-tests.sh
echo "=== windows: the unpacked zips under Wine, through run-tests.cmd"
run_counted windows scripts/windows-tests.sh --bundle build/packages

# The random-input monkey on both real windows, briefly: a fixed run number (the
# same steps every time) and a fresh one (new steps each run; its number is printed,
# and scripts/monkey.sh SECONDS RUN replays it). Each build's run counts once.
echo "=== monkey"
log=$(mktemp)
for run in 2718 ""; do
  scripts/monkey.sh 30 $run 2>&1 | tee -a "$log"
done
ok=$(grep -c '^monkey result: .* passed' "$log")
bad=$(grep -c '^monkey result: .* failed' "$log")
passed=$((passed + ok)); failed=$((failed + bad))
((bad == 0)) || failures+=("monkey: $bad run(s) with a finding")
if ((ok + bad != 4)); then failed=$((failed + 1)); failures+=("monkey: $((ok + bad)) of 4 runs reported"); fi
rm -f "$log"

echo "=== this machine"
if [ "$(installed_packages)" = "$packages_before" ]; then
  echo "ok: the host's installed packages (dpkg -l) are as before the tests"; passed=$((passed + 1))
else
  echo "FAILED: the host's installed packages (dpkg -l) changed:"
  diff <(echo "$packages_before") <(installed_packages) | grep '^[<>]'
  failed=$((failed + 1)); failures+=("host packages changed")
fi
if [ "$(home_places)" = "$home_before" ]; then
  echo "ok: the program's places in $HOME are as before the tests"; passed=$((passed + 1))
else
  echo "FAILED: the tests changed the program's places in $HOME:"
  diff <(echo "$home_before") <(home_places) | grep '^[<>]'
  failed=$((failed + 1)); failures+=("home folder changed")
fi

for failure in "${failures[@]}"; do echo "FAILED: $failure"; done
echo "Summary: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
