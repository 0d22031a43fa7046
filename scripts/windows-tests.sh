#!/usr/bin/env bash
# Runs the Windows tests under Wine, in a throwaway Windows 10 prefix on an Xvfb
# display of its own. Builds nothing.
#   scripts/windows-tests.sh --bundle PACKAGES_FOLDER [test arguments]
#       As a Windows user would: the two zips of scripts/package.sh unpacked into
#       one folder whose name holds blanks and Cyrillic letters; Quorvane.exe
#       started from there must show its window, and the tests run through
#       run-tests.cmd against the Quorvane.exe beside it.
#   scripts/windows-tests.sh BUILD_FOLDER [test arguments]
#       The test program of a Windows build folder (build/windows) in place.
# Without test arguments every test runs once, then the locale tests again under
# Russian, Norwegian Bokmål and a Russian system with a Norwegian user; with them
# (e.g. --gtest_filter=Window.*) one run under Russian. Each run ends with its
# line "N passed, N failed". Exits non-zero when a test fails or cannot run.
set -uo pipefail
usage="usage: $0 [--bundle PACKAGES_FOLDER | WINDOWS_BUILD_FOLDER] [test arguments]"
bundle=0
if [ "${1:-}" = --bundle ]; then
  bundle=1
  shift
fi
[ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
source=$(cd "$1" 2>/dev/null && pwd) || { echo "no folder $1" >&2; exit 2; }
shift

. "$(dirname "$0")/wine-env.sh"
unpacked=
cleanup() {
  wine_env_stop
  [ -z "$unpacked" ] || rm -rf "$unpacked"
}
trap cleanup EXIT

if ((bundle)); then
  program_zip=$(ls "$source"/Quorvane-*-win64.zip 2>/dev/null | head -n 1)
  tests_zip=$(ls "$source"/Quorvane-*-win64-tests.zip 2>/dev/null | head -n 1)
  if [ -z "$program_zip" ] || [ -z "$tests_zip" ]; then
    echo "$source holds no Quorvane zips: run scripts/package.sh first" >&2
    exit 2
  fi
  unpacked=$(mktemp -d)
  folder="$unpacked/Мои программы/Quorvane 2.0 (тест)"
  mkdir -p "$folder"
  unzip -q "$program_zip" -d "$folder" && unzip -q "$tests_zip" -d "$folder" || exit 1
  cd "$folder"
else
  if [ ! -f "$source/tests/quorvane_windows_tests.exe" ] || [ ! -f "$source/Quorvane.exe" ]; then
    echo "$source holds no Windows tests or no Quorvane.exe: build the windows preset first" >&2
    exit 2
  fi
  # The test program and the programs it starts run in the build folder.
  cd "$source/tests"
fi

wine_env_start || exit 1
echo "Windows tests under $(wine --version 2>/dev/null), prefix $WINEPREFIX, display $DISPLAY"
echo "in $(pwd)"
# Wine takes the user locale (and the language of the system's own button
# captions) from the locale it is started in, and reads file names in its
# character set: UTF-8 unless told otherwise.
main_lang=${LANG:-C.UTF-8}
case "$main_lang" in *.UTF-8 | *.utf8) ;; *) main_lang=C.UTF-8 ;; esac

status=0
if ((bundle)); then
  # The program as a user starts it from the unpacked folder: its window must
  # show, and Alt+F4 end it with exit code 0.
  (unset LC_ALL; export LANG=$main_lang; exec wine Quorvane.exe) >/dev/null 2>&1 &
  program=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quorvane 2\.0$' 2>/dev/null | head -n 1)
  if [ -n "$window" ]; then
    echo "ok: Quorvane.exe unpacked into \"$(basename "$(dirname "$folder")")/$(basename "$folder")\" shows its window"
    xdotool key alt+F4
  else
    echo "FAILED: Quorvane.exe unpacked into \"$folder\" shows no window"
    status=1
  fi
  for _ in $(seq 300); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$program" 2>/dev/null; then
    echo "FAILED: Quorvane.exe still runs after Alt+F4"
    status=1
    kill "$program" 2>/dev/null
  elif wait "$program"; then
    echo "ok: Alt+F4 ends it with exit code 0"
  else
    echo "FAILED: it ended with exit code $? after Alt+F4"
    status=1
  fi
  wineserver -w
fi

# One run of the tests, in the locale the caller set up.
run_tests() {
  if ((bundle)); then
    wine cmd /c run-tests.cmd "$@" | tr -d '\r'
  else
    wine ./quorvane_windows_tests.exe --gtest_color=no "$@"
  fi
  return "${PIPESTATUS[0]}"
}
in_locale() {  # in_locale LANG ARGS...
  (
    unset LC_ALL LC_MESSAGES LC_CTYPE
    export LANG=$1
    shift
    run_tests "$@"
  )
}

if [ $# -gt 0 ]; then
  in_locale ru_RU.UTF-8 "$@" || status=1
  exit "$status"
fi
in_locale "$main_lang" | tee "$WINEPREFIX/main-run.log"
[ "${PIPESTATUS[0]}" -eq 0 ] || status=1
if ((bundle)); then
  # The bundle's own Quorvane.exe, not one of a build folder, is the one tested.
  beside="\\$(basename "$(dirname "$folder")")\\$(basename "$folder")\\Quorvane.exe"
  if grep -F "Quorvane.exe under test: " "$WINEPREFIX/main-run.log" | grep -qF "$beside"; then
    echo "ok: the tests drove the Quorvane.exe beside run-tests.cmd"
  else
    echo "FAILED: the tests drove another Quorvane.exe than the one beside run-tests.cmd"
    grep -F 'Quorvane.exe under test' "$WINEPREFIX/main-run.log"
    status=1
  fi
fi
locale_tests='LocaleNames.*:Window.LocalizationSection*'
# The locale names under Russian, and under Norwegian Bokmål, whose name is not
# ASCII in its ANSI code page.
for lang in ru_RU.UTF-8 nb_NO.UTF-8; do
  wineserver -w
  in_locale "$lang" --gtest_filter="$locale_tests" || status=1
done
# A Russian system (code page 1251) with a Norwegian user (1252): Wine takes the
# system code page from LC_CTYPE and the user locale from LC_MESSAGES.
wineserver -w
(
  unset LC_ALL LANG
  export LC_CTYPE=ru_RU.UTF-8 LC_MESSAGES=nb_NO.UTF-8 QUORVANE_MIXED_LOCALES=1
  run_tests --gtest_filter="$locale_tests"
) || status=1
exit "$status"
