#!/usr/bin/env bash
# Runs a command on an X display of its own (Xvfb, no window manager), with Qt on its
# X11 platform, and ends the display afterwards. The server picks a free display
# number itself (-displayfd), so test runs side by side never fight over one.
#   tests/real_input/run-on-xvfb.sh COMMAND [ARGS...]
set -uo pipefail
# Listing the tests (ctest's discovery at build time) needs no display.
for argument in "$@"; do
  [ "$argument" = --gtest_list_tests ] && exec "$@"
done
folder=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$folder/display" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$folder"' EXIT
for _ in $(seq 1 200); do
  [ -s "$folder/display" ] && break
  kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
number=$(tr -dc '0-9' <"$folder/display")
[ -n "$number" ] || { echo "Xvfb gave no display number" >&2; exit 1; }
# The display has no session bus: saying so spares Qt's D-Bus client a vain attempt to
# start one (whose failure leaks, which the sanitizer build reports).
DISPLAY=":$number" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
