#!/usr/bin/env bash
# Builds the Linux program and starts it in a window on the user's display. Without
# a display it says so, runs the program on a virtual one (Xvfb) and leaves a
# screenshot of the window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
scripts/build.sh linux-release quorvane
program=build/linux-release/quorvane

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$program"
fi

echo "No display to show the window on: starting Quorvane on a virtual display (Xvfb)."
screenshot=build/quorvane-screenshot.png
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display "$program" &
program_pid=$!
window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name 'Quorvane 2.0' | head -n 1)
sleep 1
DISPLAY=$display import -window "${window:-root}" "$screenshot"
kill "$program_pid" 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true
echo "The window as it opened: $(pwd)/$screenshot"
