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
#   scripts/monkey.sh [SECONDS] [RUN]
#   MONKEY_BUILDS="linux" or "windows" runs one build only; MONKEY_VERBOSE=1 prints every step.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
run=${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
builds=${MONKEY_BUILDS:-linux windows}
scripts/setup.sh >/dev/null || exit 1

echo "monkey: run $run, $seconds s per build ($builds)"
python=/usr/bin/python3
args=(--seconds "$seconds" --run "$run" --layout app/form1_layout.cpp --out build/monkey)
[ "${MONKEY_VERBOSE:-0}" = 1 ] && args+=(--verbose)
[ -n "${MONKEY_STEPS:-}" ] && args+=(--steps "$MONKEY_STEPS")
status=0
for build in $builds; do
  case "$build" in
    linux)
      if scripts/build.sh linux-asan quorvane >/dev/null; then
        "$python" tests/monkey/monkey.py linux --exe build/linux-asan/quorvane \
          --suppressions tests/monkey/lsan.supp "${args[@]}"
        result=$?
      else
        echo "monkey linux: the build failed"; result=2
      fi
      ;;
    windows)
      if scripts/build.sh windows quorvane window_probe >/dev/null; then
        (
          . scripts/wine-env.sh
          trap wine_env_stop EXIT
          wine_env_start || exit 2
          "$python" tests/monkey/monkey.py windows --exe build/windows/Quorvane.exe \
            --probe build/windows/tests/window_probe.exe "${args[@]}"
        )
        result=$?
      else
        echo "monkey windows: the build failed"; result=2
      fi
      ;;
    *) echo "monkey: no build $build" >&2; result=2 ;;
  esac
  if [ "$result" -eq 0 ]; then
    echo "monkey result: $build passed (run $run)"
  else
    echo "monkey result: $build failed (run $run)"
    status=1
  fi
done
exit "$status"
