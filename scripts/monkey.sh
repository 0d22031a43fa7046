#!/usr/bin/env bash
# A random-input monkey on the real window of each build: the Linux sanitizer
# build (Qt) and Quorvane.exe under Wine, each on an Xvfb display of its own, for
# SECONDS per build (default 120), its steps drawn from the run number RUN (default:
# a fresh one, always printed).
# Real keys, clicks, menus, pastes and answers to boxes go through the X server;
# after every step the window, the log file, the stored theme and the temporary
# folder are checked (tests/monkey/monkey.py). A finding prints the run number, the step
# and the last 30 steps, saves a screenshot in build/monkey/ and makes the exit
# code non-zero; the same SECONDS and RUN replay the same steps.
#   scripts/monkey.sh [SECONDS] [RUN...]
#   Several run numbers run one after the other ("" for a fresh one); each build's
#   run is one check ("ok: monkey BUILD run N"), and the script ends with "Monkey:
#   N passed, N failed".
#   MONKEY_BUILDS="linux" or "windows" runs one build only; MONKEY_VERBOSE=1 prints every step.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
. scripts/lib/checks.sh
. scripts/lib/display.sh
. scripts/lib/wine.sh
seconds=${1:-120}
shift || true
runs=("$@")
((${#runs[@]})) || runs=("")
builds=${MONKEY_BUILDS:-linux windows}
scripts/setup.sh >/dev/null || exit 1

python=/usr/bin/python3
options=(--seconds "$seconds" --layout app/form1_layout.cpp --out build/monkey)
[ "${MONKEY_VERBOSE:-0}" = 1 ] && options+=(--verbose)
[ -n "${MONKEY_STEPS:-}" ] && options+=(--steps "$MONKEY_STEPS")

# One run on one build, in a display (and for Windows a prefix) of its own.
monkey_linux() {  # monkey_linux RUN
  display_start --dpi 96 --wm || return 2
  "$python" tests/monkey/monkey.py linux --exe build/linux-asan/quorvane \
    --suppressions tests/monkey/lsan.supp --run "$1" "${options[@]}"
  local status=$?
  display_stop
  return "$status"
}
monkey_windows() {  # monkey_windows RUN
  wine_start || { wine_stop; return 2; }
  "$python" tests/monkey/monkey.py windows --exe build/windows/Quorvane.exe \
    --probe build/windows/tests/window_probe.exe --run "$1" "${options[@]}"
  local status=$?
  wine_stop
  return "$status"
}

for build in $builds; do
  case "$build" in
    linux) scripts/build.sh linux-asan quorvane >/dev/null ;;
    windows) scripts/build.sh windows quorvane window_probe >/dev/null ;;
    *) echo "monkey: no build $build" >&2; exit 2 ;;
  esac || { check "monkey $build: the build" false; continue; }
  for run in "${runs[@]}"; do
    [ -n "$run" ] || run=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
    echo "monkey: run $run, $seconds s on $build"
    check "monkey $build run $run" "monkey_$build" "$run"
  done
done
checks_finish "Monkey $builds"
