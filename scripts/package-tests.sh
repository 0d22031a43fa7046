#!/usr/bin/env bash
# Tests the packages scripts/package.sh wrote to build/packages/ as a user meets
# them. Builds nothing; needs root (or sudo) for apt-get.
#   The .deb: installed with apt-get, listed with dpkg -L, started through the Exec
#   line of its installed menu entry on a virtual display (Xvfb), its window
#   "Quorvane 2.0" found and left through "Файл" > "Выход", then purged again,
#   leaving no file of its own. A quorvane package installed before is purged first.
#   The zips: the files they hold (scripts/windows-tests.sh --bundle runs them
#   under Wine).
# Prints "ok: WHAT" or "FAILED: WHAT" for each check and ends with a line
# "Package checks: N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/.."
packages=$(pwd)/build/packages
work=$(mktemp -d)
xvfb=
program=
cleanup() {
  [ -z "$program" ] || kill "$program" 2>/dev/null
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
check() {  # check WHAT COMMAND...
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"; passed=$((passed + 1))
  else
    echo "FAILED: $what"; failed=$((failed + 1))
  fi
}
finish() {
  echo "Package checks: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
# apt-get, its output shown only when it fails.
apt() {
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get "$@" >"$work/apt.log" 2>&1 && return 0
  sed 's/^/  apt-get: /' "$work/apt.log"
  return 1
}

deb=$(ls "$packages"/quorvane_*_amd64.deb 2>/dev/null | head -n 1)
program_zip=$(ls "$packages"/Quorvane-*-win64.zip 2>/dev/null | head -n 1)
tests_zip=$(ls "$packages"/Quorvane-*-win64-tests.zip 2>/dev/null | head -n 1)
check "build/packages holds the .deb and both zips" test -n "$deb" -a -n "$program_zip" -a -n "$tests_zip"
[ -n "$deb" ] || finish

# ---- The .deb ---------------------------------------------------------------
echo "=== .deb: install, run, remove"
if dpkg-query -W -f='${Status}' quorvane 2>/dev/null | grep -q 'install ok installed'; then
  apt remove --purge -y -q quorvane
fi
check "apt-get install ./$(basename "$deb")" apt install -y -q "$deb"

# What the package installed, as dpkg lists it: its files and the directories holding them.
dpkg -L quorvane >"$work/listed" 2>/dev/null
expect_listed() {
  local path
  for path in "$@"; do
    grep -qx -- "$path" "$work/listed" && [ -e "$path" ] || { echo "  not installed: $path"; return 1; }
  done
}
icons=(/usr/share/icons/hicolor/scalable/apps/quorvane.svg)
for size in 16 22 24 32 48 64 128 256; do icons+=("/usr/share/icons/hicolor/${size}x${size}/apps/quorvane.png"); done
check "dpkg -L lists the program, menu entry, icons, AppStream data, manual page, copyright" \
  expect_listed /usr/bin/quorvane /usr/share/applications/quorvane.desktop "${icons[@]}" \
  /usr/share/metainfo/com.tamsquill.quorvane.metainfo.xml /usr/share/man/man1/quorvane.1.gz \
  /usr/share/doc/quorvane/copyright /usr/share/doc/quorvane/changelog.gz
check "the program is on PATH as quorvane" test "$(command -v quorvane)" = /usr/bin/quorvane
check "man finds the manual page" sh -c 'MANWIDTH=80 man -P cat quorvane 2>/dev/null | grep -q "^NAME"'

# Started as the menu starts it: the Exec line of the installed entry, its field
# codes (files handed over) dropped, run by the shell with PATH, in a fresh home.
desktop=/usr/share/applications/quorvane.desktop
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | head -n 1)
command=$(sed -E 's/ ?%[fFuUdDnNickvm]//g; s/%%/%/g' <<<"$exec_line")
check "the menu entry has an Exec line" test -n "$command"
for n in $(seq 170 230); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
done
display=":$n"
Xvfb "$display" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
mkdir -p "$work/home"
env -i HOME="$work/home" PATH=/usr/local/bin:/usr/bin:/bin DISPLAY="$display" LANG=ru_RU.UTF-8 \
  XDG_RUNTIME_DIR="$work" sh -c "exec $command" >"$work/program.log" 2>&1 &
program=$!
window=$(DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --name '^Quorvane 2\.0$' 2>/dev/null | head -n 1)
check "its window titled \"Quorvane 2.0\" shows" test -n "$window" -a "$(DISPLAY=$display xdotool getwindowname "$window" 2>/dev/null)" = "Quorvane 2.0"

# "Файл" is the first entry of the menu bar, at the window's top left; "Выход"
# the first item of its menu, reached with Down and chosen with Return once
# the menu is open.
leave_through_the_menu() {
  local windows before
  [ -n "$window" ] || return 1
  before=$(DISPLAY=$display xdotool search --onlyvisible --pid "$program" 2>/dev/null | wc -l)
  DISPLAY=$display xdotool mousemove --window "$window" 20 10 click 1 || return 1
  for _ in $(seq 100); do
    windows=$(DISPLAY=$display xdotool search --onlyvisible --pid "$program" 2>/dev/null | wc -l)
    [ "$windows" -gt "$before" ] && break
    sleep 0.1
  done
  [ "$windows" -gt "$before" ] || { echo "  the menu \"Файл\" did not open"; return 1; }
  DISPLAY=$display xdotool key Down Return || return 1
  for _ in $(seq 300); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program" 2>/dev/null && { echo "  still running after \"Выход\""; return 1; }
  wait "$program"
  local status=$?
  program=
  [ "$status" -eq 0 ] || { echo "  exit code $status"; return 1; }
}
check "\"Файл\" > \"Выход\" ends it with exit code 0" leave_through_the_menu
if [ -n "$program" ]; then
  sed 's/^/  program: /' "$work/program.log"
  kill "$program" 2>/dev/null
  program=
fi
kill "$xvfb" 2>/dev/null
xvfb=

# Purged again: no file of its own is left, nor a directory no other package has.
check "apt-get remove --purge quorvane" apt remove --purge -y -q quorvane
check "dpkg no longer knows it" sh -c '! dpkg-query -W -f="\${Status}" quorvane 2>/dev/null | grep -q "ok installed"'
nothing_left() {
  local path left=0
  while IFS= read -r path; do
    [ -n "$path" ] && [ "$path" != /. ] || continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
      # A directory other packages use stays; one of its own must go.
      dpkg -S "$path" >/dev/null 2>&1 || { echo "  left: $path/"; left=1; }
    elif [ -e "$path" ] || [ -L "$path" ]; then
      echo "  left: $path"; left=1
    fi
  done <"$work/listed"
  [ "$left" -eq 0 ]
}
check "no file of its own is left" nothing_left
check "the removal left no SystemInfoLog.txt beside the program" test ! -e /usr/bin/SystemInfoLog.txt

# ---- The zips -----------------------------------------------------------------
echo "=== zips: contents"
listing() { unzip -Z1 "$1" | sort | tr '\n' ' '; }
check "$(basename "$program_zip") holds Quorvane.exe and README.txt" \
  test "$(listing "$program_zip")" = "Quorvane.exe README.txt "
check "$(basename "$tests_zip") holds the test program, its stand-ins and run-tests.cmd" \
  test "$(listing "$tests_zip")" = "console_screen.exe fake_tasklist.exe hold_file_open.exe quorvane_windows_tests.exe run-tests.cmd "
check "Quorvane.exe is a 64-bit Windows GUI program" \
  sh -c 'unzip -p "$1" Quorvane.exe >"$2/q.exe" && file -b "$2/q.exe" | grep -q "^PE32+ executable (GUI) x86-64"' _ "$program_zip" "$work"
# Notepad reads it as UTF-8 by its byte-order mark; Windows ends lines with CR LF.
readme_is_russian_utf8() {
  unzip -p "$program_zip" README.txt >"$work/README.txt" || return 1
  [ "$(head -c 3 "$work/README.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] || { echo "  no byte-order mark"; return 1; }
  iconv -f UTF-8 -t UTF-8 "$work/README.txt" >/dev/null || { echo "  not UTF-8"; return 1; }
  [ "$(grep -c $'\r$' "$work/README.txt")" -eq "$(wc -l <"$work/README.txt")" ] || { echo "  a line ends without CR LF"; return 1; }
  grep -q 'Распакуйте' "$work/README.txt" && grep -q 'Quorvane.exe' "$work/README.txt"
}
check "README.txt is Russian in UTF-8 with CR LF line ends" readme_is_russian_utf8
check "run-tests.cmd ends its lines with CR LF, as cmd.exe needs" \
  sh -c 'unzip -p "$1" run-tests.cmd >"$2/r.cmd" && [ "$(grep -c "$(printf "\r")\$" "$2/r.cmd")" -eq "$(wc -l <"$2/r.cmd")" ]' _ "$tests_zip" "$work"

finish
