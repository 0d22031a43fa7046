#!/usr/bin/env bash
# Starts the Linux program of a build folder on an Xvfb display of its own, with a
# throwaway settings folder, and saves a PNG of its window: as it opens, or with
# "report" after the process list has been ticked and "Получить информацию"
# pressed from the keyboard as a user would. Builds nothing. Needs ImageMagick and
# xdotool.
#   scripts/linux-screenshot.sh BUILD_FOLDER [OUTPUT.png] [light|dark] [report]
set -uo pipefail
lib=$(cd "$(dirname "$0")" && pwd)/lib
. "$lib/screenshot.sh"
screenshot_arguments LINUX linux-screenshot.png "$@"
[ -x "$build/quorvane" ] || { echo "no $build/quorvane: build the linux preset first" >&2; exit 2; }
. "$lib/display.sh"
. "$lib/facts.sh"
work=$(mktemp -d)
trap '[ -z "$program" ] || { kill "$program"; wait "$program"; } 2>/dev/null; display_stop; rm -rf "$work"' EXIT
program=
display_start || exit 1

# The remembered theme the program reads at start.
mkdir -p "$(dirname "$work/config/$QUORVANE_THEME_FILE")"
echo "$dark" >"$work/config/$QUORVANE_THEME_FILE"
cp "$build/quorvane" "$work/"
(cd "$work" && XDG_CONFIG_HOME="$work/config" LANG=ru_RU.UTF-8 ./quorvane >/dev/null 2>&1) &
program=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$QUORVANE_TITLE\$" | head -n 1)
[ -n "$window" ] || { echo "the program showed no window" >&2; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 0.5
if [ "$report" = report ]; then
  # From the log box: six Tabs reach the process list's box, Space ticks it, three
  # Shift+Tabs go back to "Получить информацию".
  xdotool key --delay 100 Tab Tab Tab Tab Tab Tab space shift+Tab shift+Tab shift+Tab Return
fi
sleep 1
import -window "$window" "$output" || exit 1
echo "$output: $(identify -format '%wx%h' "$output")"
