#!/usr/bin/env bash
# Runs a command on an X display of its own (Xvfb, no window manager, from
# scripts/lib/display.sh), with Qt on its X11 platform, and ends the display afterwards.
#   tests/real_input/run-on-xvfb.sh COMMAND [ARGS...]
set -uo pipefail
# Listing the tests (ctest's discovery at build time) needs no display.
for argument in "$@"; do
  [ "$argument" = --gtest_list_tests ] && exec "$@"
done
. "$(dirname "$0")/../../scripts/lib/display.sh"
trap display_stop EXIT
# Room for the window at twice its 96-dpi size, which the density tests start.
display_start --size 2400x1200 || exit 1
# The display has no session bus: saying so spares Qt's D-Bus client a vain attempt to
# start one (whose failure leaks, which the sanitizer build reports).
QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: "$@"
