#!/usr/bin/env bash
# Builds the source and runs the Linux unit and GUI tests on Debian 13 (trixie),
# in a throwaway Debian 13 root (scripts/lib/debian-root.sh), and changes nothing on
# this machine: a copy of the source tree goes into the root, the project's own
# scripts/setup.sh installs what building and testing the Linux program needs
# there, and every package of "scripts/setup.sh all" is checked to install
# (apt-get --simulate); then scripts/build.sh linux with Debian 13's compiler and
# Qt, which must give no compiler warning, ctest's unit, GUI and accessibility
# tiers, and the AppStream file through Debian 13's appstreamcli. Needs root (or sudo).
# Prints "ok: WHAT" or "FAILED: WHAT" for each step and ends with a line
# "Debian 13: N passed, N failed" and the time it took.
set -uo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.." || exit 1
DEBIAN_ROOT_RELEASE=trixie
. scripts/lib/debian-root.sh
debian_root_script "$self" "$@"
. scripts/lib/checks.sh
work=$(mktemp -d)
debian_root_clean_up_on_exit "$work"
finish() {
  local status=0
  checks_finish "Debian 13" || status=1
  echo "Took $((SECONDS / 60)) min $((SECONDS % 60)) s"
  exit "$status"
}

# Runs a step in the root, its output kept in build/debian13-logs/NAME.log and its
# end shown when it fails.
logs=$(pwd)/build/debian13-logs
rm -rf "$logs"
mkdir -p "$logs"
step() {  # step NAME COMMAND...
  local name=$1
  shift
  debian_root_run /bin/bash -c 'cd /src && "$@"' _ "$@" >"$logs/$name.log" 2>&1 && return 0
  tail -n 30 "$logs/$name.log" | sed 's/^/  /'
  return 1
}

echo "=== Debian 13 (trixie): build and test the Linux program"
check "a throwaway Debian 13 root (build/debian-root)" debian_root_start || finish
# The tree as it is, without what was built here. The root is fresh: nothing in it
# ran yet that could have placed a link where the copy goes.
mkdir "$DEBIAN_ROOT/src"
copy_source() {
  tar -C . --exclude=./build --exclude=./.git -cf - . | tar -C "$DEBIAN_ROOT/src" -xf -
}
check "the source tree copied into the root" copy_source || finish
check "scripts/setup.sh linux installs what building and testing need" step setup scripts/setup.sh linux || finish
simulate_all() {
  # shellcheck disable=SC2016
  step setup-all sh -c 'apt-get install --simulate -q $(scripts/setup.sh all --list)'
}
check "every package of scripts/setup.sh all exists and installs (apt-get --simulate)" simulate_all
check "scripts/build.sh linux builds it" step build scripts/build.sh linux || finish
no_warnings() {
  ! grep -E ': warning: ' "$logs/build.log" | sort -u | sed 's/^/  /' | grep .
}
check "the build gives no compiler warning" no_warnings
tier() {  # tier LABEL
  step "$1" bash -c '. scripts/lib/checks.sh && checks_ctest build/linux -L "$1" -j "$(nproc)" --timeout 300 &&
    checks_finish "$1"' _ "$1"
  local counts
  counts=$(grep -E "^$1: [0-9]+ passed, [0-9]+ failed$" "$logs/$1.log")
  echo "  $counts"
  [ -n "$counts" ] && grep -q ', 0 failed$' <<<"$counts"
}
check "the unit tests pass" tier unit
check "the GUI tests pass" tier gui
check "the accessibility tier passes (Debian 13's AT-SPI)" tier accessibility
appstream_valid() {
  step appstream-install apt-get install -y -q --no-install-recommends appstream &&
    step appstream appstreamcli validate --no-net --pedantic packaging/linux/com.tamsquill.quorvane.metainfo.xml
}
check "Debian 13's appstreamcli accepts the AppStream file" appstream_valid
finish
