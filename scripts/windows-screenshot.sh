#!/usr/bin/env bash
# Starts Quorvane.exe of a Windows build folder under Wine, in a throwaway Windows 10
# prefix on an Xvfb display of its own, and saves a PNG of its window: as it opens
# (the ready line in the log), or with "report" after "Получить информацию" has run,
# pressed from the keyboard as a user would. Builds nothing. Needs ImageMagick and
# xdotool.
#   scripts/windows-screenshot.sh BUILD_FOLDER [OUTPUT.png] [light|dark] [report]
set -uo pipefail
lib=$(cd "$(dirname "$0")" && pwd)/lib
. "$lib/screenshot.sh"
screenshot_arguments WINDOWS windows-screenshot.png "$@"
[ -f "$build/Quorvane.exe" ] || { echo "no $build/Quorvane.exe: build the windows preset first" >&2; exit 2; }
work=$(mktemp -d)

. "$lib/display.sh"
. "$lib/facts.sh"
. "$lib/wine.sh"
cleanup() {
  wine_stop
  rm -rf "$work"
}
trap cleanup EXIT
wine_start || exit 1

# The remembered theme the program reads at start.
wine reg add "$QUORVANE_THEME_KEY" /v "$QUORVANE_THEME_VALUE" /t REG_DWORD /d "$dark" /f >/dev/null 2>&1
cp "$build/Quorvane.exe" "$work/"
(cd "$work" && LANG=ru_RU.UTF-8 wine Quorvane.exe >/dev/null 2>&1 &)

# The desktop is one plain colour: what is left after trimming it is the window.
for _ in $(seq 1 120); do
  sleep 0.5
  import -display "$DISPLAY" -window root "$work/desktop.png" 2>/dev/null || continue
  convert "$work/desktop.png" -fuzz 1% -trim +repage "$work/window.png" 2>/dev/null || continue
  width=$(identify -format '%w' "$work/window.png" 2>/dev/null || echo 0)
  if [ "${width:-0}" -ge 900 ]; then
    if [ "$report" = report ]; then
      # The log box has the focus at start; three Tabs reach "Получить информацию".
      xdotool key --delay 150 Tab Tab Tab Return
    fi
    # Once more after a moment, so the window is fully drawn.
    sleep 1
    import -display "$DISPLAY" -window root "$work/desktop.png" &&
      convert "$work/desktop.png" -fuzz 1% -trim +repage "$output" || exit 1
    echo "$output: $(identify -format '%wx%h' "$output")"
    exit 0
  fi
done
echo "Quorvane.exe showed no window" >&2
exit 1
