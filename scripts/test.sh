#!/usr/bin/env bash
# Builds and tests everything, and ends with one summary line:
#   - the Linux and the sanitizer (ASan/UBSan) builds: unit, GUI, large-input and
#     real-input tests (ctest); the Linux build's Wayland tier as a suite of its own;
#   - each fuzz target briefly (scripts/fuzz.sh), one check a target;
#   - the README's Ansible playbook against local hosts (tests/fleet/fleet_test.sh);
#   - the packages (scripts/package.sh): the .deb of the tested Linux build and the
#     Windows zips, the .deb checked by lintian, desktop-file-validate and
#     appstreamcli, then, in throwaway Debian 12 and 13 roots, installed, started from its
#     menu entry as a user, a report saved into the user's documents folder, closed
#     and removed (scripts/package-tests.sh);
#   - the Windows tests under Wine from the unpacked zips, through run-tests.cmd,
#     as a Windows user runs them (scripts/windows-tests.sh --bundle);
#   - a short run of the random-input monkey on both real windows (scripts/monkey.sh);
#   - that what the tests could change on this machine is as it was: the packages
#     they could install, the program's places in the user's home, the Wine server
#     folders of their prefixes.
# Each build is made once; the suites run side by side as soon as what they need is
# built (scripts/lib/jobs.sh), each writing its output to build/test-logs/SUITE.log
# and its counts to build/test-logs/counts/ (scripts/lib/checks.sh). The console
# shows when each starts and ends, the failures, and the counts.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
. scripts/lib/checks.sh
. scripts/lib/display.sh
. scripts/lib/facts.sh
. scripts/lib/jobs.sh
. scripts/lib/packages.sh
. scripts/lib/wine.sh
scripts/setup.sh all || exit 1
# The package check needs root: asked for now, not in the middle of the run.
as_root true || exit 1

logs=$(pwd)/build/test-logs
rm -rf "$logs"
export QUORVANE_COUNTS=$logs/counts
mkdir -p "$QUORVANE_COUNTS"

# Besides the Debian packages it installs above, the test command changes nothing on
# this machine: what the tests themselves could change is the same at the end
# (scripts/lib/host-checks.sh): the packages they could install, the program's own
# places in the home folder, the Wine server folders of their own prefixes.
export QUORVANE_WINE_PREFIXES=$logs/wine-prefixes
packages_before=$(host_packages_state)
places_before=$(host_program_places)

# The jobs: each build once, then the suites, which build nothing themselves
# (QUORVANE_BUILT), as soon as their builds are done. Two cores give four shares
# (JOBS_SHARES): a build takes three, so one build runs at a time and beside it one
# suite of those that wait on windows more than they compute (one share). The
# Windows tests take two: they time what Wine draws, and are kept away from the
# builds. Jobs declared first start first: the builds, then the longest suites.
export QUORVANE_BUILT=1
build() { QUORVANE_BUILT='' scripts/build.sh "$@"; }
# The zips come with the Windows build, so the Windows tests can start first of all
# the suites once the builds are done.
build_windows_and_zips() { build windows && scripts/package.sh windows; }
ctest_suite() {  # ctest_suite PRESET NAME
  checks_ctest "build/$1" -j "$(nproc)" --timeout 300 -LE wayland
  checks_finish "$2"
}
# The program in a Wayland compositor of the tier's own (sway, headless).
wayland_suite() {
  checks_ctest build/linux -L wayland
  checks_finish Wayland
}
wine_prefix_template() {
  display_start && wine_template
  local status=$?
  display_stop
  return "$status"
}
job debian-root 0 "" scripts/package-tests.sh --prepare
job wine-prefix 1 "" wine_prefix_template
job build-windows 3 "" build_windows_and_zips
job build-linux 3 "" build linux
job build-linux-asan 3 "" build linux-asan
job build-fuzz 3 "" build fuzz
job windows-tests 2 "build-windows wine-prefix" scripts/windows-tests.sh --bundle build/packages
job deb 1 "build-linux" scripts/package.sh linux
# The monkey on both windows, briefly: a fixed run number (the same steps every
# time) and a fresh one (new steps each run; its number is printed, and
# scripts/monkey.sh SECONDS RUN replays it).
job monkey-windows 1 "build-windows wine-prefix" env MONKEY_BUILDS=windows scripts/monkey.sh 30 2718 ""
job monkey-linux 1 "build-linux-asan" env MONKEY_BUILDS=linux scripts/monkey.sh 30 2718 ""
job package-checks 1 "deb build-windows debian-root" scripts/package-tests.sh
job linux-asan-tests 1 "build-linux-asan" ctest_suite linux-asan "Linux sanitizers"
job linux-tests 1 "build-linux" ctest_suite linux Linux
job wayland-tests 1 "build-linux" wayland_suite
job fuzz 2 "build-fuzz" scripts/fuzz.sh 8
job script-checks 1 "debian-root" tests/scripts/scripts_test.sh
job fleet 1 "build-linux" tests/fleet/fleet_test.sh build/linux
jobs_run "$logs"

echo "=== this machine"
unchanged() {  # unchanged BEFORE COMMAND...: COMMAND prints what it printed before
  local now
  now=$("${@:2}")
  [ "$now" = "$1" ] && return 0
  diff <(echo "$1") <(echo "$now") | grep '^[<>]'
  return 1
}
check "the packages the tests could install or remove (${HOST_PACKAGES[*]}) are as before" \
  unchanged "$packages_before" host_packages_state
check "the program's theme file and saved logs in $HOME are as before" unchanged "$places_before" host_program_places
check "no Wine server folder of the tests' prefixes is left in /tmp" unchanged "" host_wine_servers_left
checks_finish "This machine" >/dev/null

echo "=== results"
failures=()
for suite in Linux "Linux sanitizers" Wayland Fuzz "Packages windows" "Packages linux" "Package checks" Windows \
  "Monkey windows" "Monkey linux" "Script checks" Fleet "This machine"; do
  if [ ! -f "$QUORVANE_COUNTS/$suite" ]; then
    echo "$suite: no result"
    echo "0 1" >"$QUORVANE_COUNTS/$suite"
    failures+=("$suite: no result")
    continue
  fi
  read -r ok bad <"$QUORVANE_COUNTS/$suite"
  echo "$suite: $ok passed, $bad failed"
  ((bad == 0)) || failures+=("$suite: $bad failed")
done
for failure in "${failures[@]}"; do echo "FAILED: $failure"; done
((${#failures[@]} == 0)) || echo "The logs: $logs/"
read -r passed failed < <(checks_sum "$QUORVANE_COUNTS")
echo "Summary: $passed passed, $failed failed ($((SECONDS / 60)) min $((SECONDS % 60)) s)"
[ "$failed" -eq 0 ]
