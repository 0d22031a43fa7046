#!/usr/bin/env bash
# Builds the Linux program and starts it in a window on the user's display. Without
# a display it says so, runs the program on a virtual one (Xvfb) and leaves a
# screenshot of the window.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/facts.sh
. scripts/lib/display.sh
scripts/setup.sh run
scripts/build.sh linux-release quorvane
program=build/linux-release/quorvane

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$program"
fi

echo "No display to show the window on: starting Quorvane on a virtual display (Xvfb)."
screenshot=build/quorvane-screenshot.png
display_start
trap display_stop EXIT
"$program" &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$QUORVANE_TITLE\$" | head -n 1)
sleep 1
import -window "${window:-root}" "$screenshot"
kill "$program_pid" 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true
echo "The window as it opened: $(pwd)/$screenshot"
