#!/usr/bin/env bash
# Tests the packages scripts/package.sh wrote to build/packages/ as a user meets
# them, and changes nothing on this machine. Builds nothing; needs root (or sudo).
#   The .deb, in a throwaway Debian 12 root and then a Debian 13 one
#   (scripts/lib/debian-root.sh): installed
#   with apt-get (its dependencies from the mirror), listed with dpkg -L; then, as
#   an ordinary user whose user-dirs.dirs names a documents folder, started through
#   the Exec line of its installed menu entry on an X display of the root's own, a
#   report built and saved with the keyboard: the box (read through the accessibility
#   bus) names the file in the documents folder and the file holds the block; left
#   through "Файл" > "Выход"; then purged, leaving no file of its own. Root's save
#   goes to its home folder, never beside the program. Files of the root are read
#   inside it (chroot), as the user they belong to: a link made there points into
#   the root, never at this machine's files.
#   The zips: the files they hold (scripts/windows-tests.sh --bundle runs them
#   under Wine).
#   scripts/package-tests.sh --prepare   makes the throwaway roots' bases only (once)
# Prints "ok: WHAT" or "FAILED: WHAT" for each check and ends with a line
# "Package checks: N passed, N failed".
set -uo pipefail
# Its own full path: it starts itself again (as root, in namespaces) after the cd.
self=$(realpath "$0")
cd "$(dirname "$self")/.." || exit 1
. scripts/lib/debian-root.sh
debian_root_script "$self" "$@"
. scripts/lib/checks.sh
. scripts/lib/display.sh
. scripts/lib/facts.sh
releases=(bookworm trixie)
if [ "${1:-}" = --prepare ]; then
  for DEBIAN_ROOT_RELEASE in "${releases[@]}"; do debian_root_base || exit; done
  exit
fi
packages=$(pwd)/build/packages
work=$(mktemp -d)
debian_root_clean_up_on_exit "$work"
finish() {
  checks_finish "Package checks"
  exit
}

deb=$(ls "$packages"/quorvane_*_amd64.deb 2>/dev/null | head -n 1)
program_zip=$(ls "$packages"/Quorvane-*-win64.zip 2>/dev/null | head -n 1)
tests_zip=$(ls "$packages"/Quorvane-*-win64-tests.zip 2>/dev/null | head -n 1)
check "build/packages holds the .deb and both zips" test -n "$deb" -a -n "$program_zip" -a -n "$tests_zip"
[ -n "$deb" ] || finish

# ---- The .deb, in a throwaway root of each release -----------------------------
in_root() { debian_root_run "$@"; }
as_user() { debian_root_as "$@"; }
root_file() { debian_root_read "$@"; }
# apt-get in the root, its output shown only when it fails. The root's package
# lists are as old as the base: when the mirror has moved on, they are read again.
root_apt() {
  in_root apt-get "$@" >"$work/apt.log" 2>&1 && return 0
  if in_root apt-get update -q >>"$work/apt.log" 2>&1 && in_root apt-get "$@" >>"$work/apt.log" 2>&1; then
    return 0
  fi
  sed 's/^/  apt-get: /' "$work/apt.log"
  return 1
}

unknown_to_dpkg() { ! in_root dpkg-query -W -f='${Status}' quorvane 2>/dev/null | grep -q "ok installed"; }
# Whether each path is installed, as dpkg lists it and as the root has it.
expect_listed() {
  local path
  for path in "$@"; do
    grep -qx -- "$path" "$work/listed" && in_root test -e "$path" || { echo "  not installed: $path"; return 1; }
  done
}
nothing_left() {
  # shellcheck disable=SC2016
  in_root /bin/sh -c '
    left=0
    while IFS= read -r path; do
      [ -n "$path" ] && [ "$path" != /. ] || continue
      if [ -d "$path" ] && [ ! -L "$path" ]; then
        # A directory other packages use stays; one of its own must go.
        dpkg -S "$path" >/dev/null 2>&1 || { echo "  left: $path/"; left=1; }
      elif [ -e "$path" ] || [ -L "$path" ]; then
        echo "  left: $path"; left=1
      fi
    done
    [ "$left" -eq 0 ]' <"$work/listed"
}
saved_log_stays() { [ -n "$(root_file tester "$1")" ]; }
icons=(/usr/share/icons/hicolor/scalable/apps/quorvane.svg)
for size in 16 22 24 32 48 64 128 256; do icons+=("/usr/share/icons/hicolor/${size}x${size}/apps/quorvane.png"); done
documents="Документы"

# The .deb in a fresh root of the release DEBIAN_ROOT_RELEASE names; each check
# says which release.
deb_checks() {
  on="$(debian_root_name): "
  echo "=== .deb: in a throwaway $(debian_root_name) root: install, run as a user, save, remove"
  check "a throwaway $(debian_root_name) root (build/debian-root)" debian_root_start || return
  root=$DEBIAN_ROOT
  in_root sh -c 'cat >"$1"' _ "/tmp/$(basename "$deb")" <"$deb"
  check "${on}apt-get install ./$(basename "$deb")" root_apt install -y -q "/tmp/$(basename "$deb")"

  # What the package installed, as dpkg lists it: its files and the directories holding them.
  in_root dpkg -L quorvane >"$work/listed" 2>/dev/null
  check "${on}dpkg -L lists the program, menu entry, icons, AppStream data, manual page, copyright, report schema" \
    expect_listed /usr/bin/quorvane /usr/share/applications/quorvane.desktop "${icons[@]}" \
    /usr/share/metainfo/com.tamsquill.quorvane.metainfo.xml /usr/share/man/man1/quorvane.1.gz \
    /usr/share/doc/quorvane/copyright /usr/share/doc/quorvane/changelog.gz /usr/share/doc/quorvane/report.schema.json
  check "${on}the program is on PATH as quorvane" test "$(in_root sh -c 'command -v quorvane')" = /usr/bin/quorvane
  check "${on}man finds the manual page" in_root sh -c 'MANWIDTH=80 man -P cat quorvane 2>/dev/null | grep -q "^NAME"'

  # An ordinary user with a Russian documents folder, as xdg-user-dirs-update writes it.
  in_root useradd --create-home --shell /bin/sh tester
  # shellcheck disable=SC2016
  as_user tester sh -c 'mkdir -p "$HOME/.config" "$HOME/$1" &&
    printf "XDG_DESKTOP_DIR=\"\$HOME/Рабочий стол\"\nXDG_DOCUMENTS_DIR=\"\$HOME/%s\"\n" "$1" >"$HOME/.config/user-dirs.dirs"' \
    _ "$documents"
  in_root sh -c 'cat >/tmp/box_text.py' <tests/package/box_text.py

  # The root's own X server, reached through its socket in the root's /tmp, with an
  # authority file in the root that its users can read.
  check "${on}an X server runs in the root" display_start --root "$root" -- debian_root_run
  display=$DISPLAY
  xauthority=$XAUTHORITY

  # Started as the menu starts it: the Exec line of the installed entry, its field
  # codes (files handed over) dropped, run by the shell with PATH, in a session with
  # a bus and the accessibility bus, through which the boxes are read.
  exec_line=$(in_root cat /usr/share/applications/quorvane.desktop | sed -n 's/^Exec=//p' | head -n 1)
  command=$(sed -E 's/ ?%[fFuUdDnNickvm]//g; s/%%/%/g' <<<"$exec_line")
  check "${on}the menu entry has an Exec line" test -n "$command"
  run_as tester "/home/tester/$documents"
  run_as root /root
  check "${on}nothing was saved beside the program" in_root test ! -e "/usr/bin/$QUORVANE_LOG_NAME"

  # Purged again: no file of its own is left, nor a directory no other package has.
  check "${on}apt-get remove --purge quorvane" root_apt remove --purge -y -q quorvane
  check "${on}dpkg no longer knows it" unknown_to_dpkg
  check "${on}no file of its own is left" nothing_left
  check "${on}the user's saved log stays" saved_log_stays "/home/tester/$documents/$QUORVANE_LOG_NAME"
  display_stop
  check "${on}the throwaway root is gone again" debian_root_stop
}

program=
start_session() {  # start_session USER: sets session (the variables of its session)
  local user=$1 bus runtime
  runtime=/tmp/runtime-$user
  in_root install -d -m 700 -o "$user" -g "$user" "$runtime"
  bus=$(as_user "$user" XDG_RUNTIME_DIR="$runtime" dbus-daemon --session --fork --print-address=1 \
    --address="unix:path=$runtime/bus" | head -n 1)
  session=(DISPLAY="$display" XAUTHORITY="$xauthority" XDG_RUNTIME_DIR="$runtime" DBUS_SESSION_BUS_ADDRESS="$bus"
           QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
  as_user "$user" "${session[@]}" /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  as_user "$user" "${session[@]}" /usr/libexec/at-spi2-registryd >/dev/null 2>&1 &
  sleep 1
}
x() { as_user tester DISPLAY="$display" XAUTHORITY="$xauthority" xdotool "$@"; }

# Builds the report, saves it and reads the box; leaves the box's text in $work/box.
report_and_save() {
  local window=$1
  x windowfocus --sync "$window" >/dev/null 2>&1
  sleep 0.5
  # The log box has the focus at start: three Tabs reach "Получить информацию",
  # one more "Сохранить лог в файл"; Space presses a focused button.
  x key --delay 150 Tab Tab Tab space || return 1
  sleep 1
  x key --delay 150 Tab space || return 1
  as_user "$user" "${session[@]}" /usr/bin/python3 /tmp/box_text.py quorvane 30 >"$work/box" || return 1
  x key Return
}

# "Файл" is the first entry of the menu bar, at the window's top left; "Выход"
# the first item of its menu, reached with Down and chosen with Return once
# the menu is open.
leave_through_the_menu() {
  local window=$1 windows before
  before=$(x search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l)
  x mousemove --window "$window" 20 10 click 1 || return 1
  for _ in $(seq 100); do
    windows=$(x search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l)
    [ "$windows" -gt "$before" ] && break
    sleep 0.1
  done
  [ "$windows" -gt "$before" ] || { echo "  the menu \"Файл\" did not open"; return 1; }
  x key Down Return || return 1
  for _ in $(seq 300); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program_pid" 2>/dev/null && { echo "  still running after \"Выход\""; return 1; }
  wait "$program"
  local status=$?
  program=
  [ "$status" -eq 0 ] || { echo "  exit code $status"; return 1; }
}

# The block a report with no box ticked makes in this root: the header with the
# date and time, the system's name and kernel release, the bitness, a line end.
holds_the_block() {  # holds_the_block USER FILE
  local file=$work/saved name kernel
  # Read, not sourced: the throwaway root's files are no code for the host's root.
  name=$(in_root cat /etc/os-release | sed -n 's/^PRETTY_NAME=["'"'"']\{0,1\}\([^"'"'"']*\)["'"'"']\{0,1\}$/\1/p')
  kernel=$(uname -r)
  root_file "$1" "$2" >"$file" || { echo "  no file $2"; return 1; }
  printf '%s\r\n' '=== Информация об операционной системе ===' "Система: $name" "Build: $kernel" \
    'Архитектура приложения: 64-бит' '' >"$work/body"
  if ! head -n 1 "$file" | grep -qE $'^--- Отчет [^\r]+ ---\r$' || ! tail -n +2 "$file" | cmp -s - "$work/body"; then
    echo "  $2 holds:"; sed 's/^/    /' "$file"
    return 1
  fi
}

box_names() {  # box_names WINDOW FOLDER
  report_and_save "$1" && grep -qxF "Лог сохранен: $2/$QUORVANE_LOG_NAME" "$work/box" && return 0
  echo "  the box said: $(cat "$work/box" 2>/dev/null)"
  return 1
}

# One user's run: the window, the report saved into FOLDER, the way out.
run_as() {  # run_as USER FOLDER
  user=$1
  local folder=$2 window
  start_session "$user"
  # $program is the shell that waits for it (and gives its exit code), $program_pid
  # the program itself, whose windows carry its process number.
  as_user "$user" "${session[@]}" sh -c "exec $command" >"$work/program-$user.log" 2>&1 &
  program=$!
  window=$(x search --sync --onlyvisible --name "^$QUORVANE_TITLE\$" 2>/dev/null | head -n 1)
  program_pid=$(x getwindowpid "$window" 2>/dev/null)
  check "${on}as $user: its window titled \"$QUORVANE_TITLE\" shows" test -n "$window" -a -n "$program_pid"
  [ -n "$program_pid" ] || return
  check "${on}as $user: the save's box names $folder/$QUORVANE_LOG_NAME" box_names "$window" "$folder"
  check "${on}as $user: the file holds the report's block" holds_the_block "$user" "$folder/$QUORVANE_LOG_NAME"
  check "${on}as $user: \"Файл\" > \"Выход\" ends it with exit code 0" leave_through_the_menu "$window"
  if [ -n "$program" ]; then
    sed 's/^/  program: /' "$work/program-$user.log"
    kill "$program_pid" 2>/dev/null
    wait "$program"
    program=
  fi
}
for DEBIAN_ROOT_RELEASE in "${releases[@]}"; do
  deb_checks
  display_stop
  debian_root_stop
done

# ---- The zips -----------------------------------------------------------------
echo "=== zips: contents"
listing() { unzip -Z1 "$1" | sort | tr '\n' ' '; }
check "$(basename "$program_zip") holds Quorvane.exe, README.txt and the report schema" \
  test "$(listing "$program_zip")" = "Quorvane.exe README.txt report.schema.json "
check "$(basename "$tests_zip") holds the test program, its fakes and planted files, and run-tests.cmd" \
  test "$(listing "$tests_zip")" = "console_screen.exe fake_tasklist.exe hold_file_open.exe planted_dll.dll planted_program.exe quorvane_windows_tests.exe run-tests.cmd "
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
