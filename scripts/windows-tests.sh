#!/usr/bin/env bash
# Runs the Windows tests under Wine, in throwaway Windows 10 prefixes on X displays
# of their own (scripts/lib/wine.sh). Builds nothing.
#   scripts/windows-tests.sh --bundle PACKAGES_FOLDER [test arguments]
#       As a Windows user would: the two zips of scripts/package.sh unpacked into
#       one folder whose name holds blanks and Cyrillic letters; Quorvane.exe
#       started from there must show its window, and the tests run through
#       run-tests.cmd against the Quorvane.exe beside it.
#   scripts/windows-tests.sh BUILD_FOLDER [test arguments]
#       The test program of a Windows build folder (build/windows) in place.
# Without test arguments every test runs once (the report of a million lines beside
# the others, in a prefix of its own: it takes about as long as all of them), then
# the locale tests again under Russian, Norwegian Bokmål and a Russian system with a
# Norwegian user; with them (e.g. --gtest_filter=Window.*) one run under Russian.
# Each run ends with its line "N passed, N failed"; the script ends with "Windows:
# N passed, N failed" over them all and exits non-zero when a test fails or cannot run.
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

lib=$(cd "$(dirname "$0")" && pwd)/lib
. "$lib/checks.sh"
. "$lib/display.sh"
. "$lib/facts.sh"
. "$lib/wine.sh"
work=$(mktemp -d)
cleanup() {
  wine_stop
  rm -rf "$work"
}
trap cleanup EXIT

if ((bundle)); then
  program_zip=$(ls "$source"/Quorvane-*-win64.zip 2>/dev/null | head -n 1)
  tests_zip=$(ls "$source"/Quorvane-*-win64-tests.zip 2>/dev/null | head -n 1)
  if [ -z "$program_zip" ] || [ -z "$tests_zip" ]; then
    echo "$source holds no Quorvane zips: run scripts/package.sh first" >&2
    exit 2
  fi
  folder="$work/Мои программы/Quorvane 2.0 (тест)"
  mkdir -p "$folder"
  unzip -q "$program_zip" -d "$folder" && unzip -q "$tests_zip" -d "$folder" || exit 1
  cd "$folder" || exit 1
else
  if [ ! -f "$source/tests/quorvane_windows_tests.exe" ] || [ ! -f "$source/Quorvane.exe" ]; then
    echo "$source holds no Windows tests or no Quorvane.exe: build the windows preset first" >&2
    exit 2
  fi
  # The test program and the programs it starts run in the build folder.
  cd "$source/tests" || exit 1
fi

# The report documents the tests make (--report --json) are kept here, as Wine
# sees the folder, and checked against the schema after the runs.
mkdir "$work/documents"
export QUORVANE_REPORT_DOCUMENTS="Z:${work//\//\\}\\documents"
documents_conform() {
  local documents=("$work"/documents/*.json)
  [ -e "${documents[0]}" ] || return 0
  echo "  ${#documents[@]} documents"
  /usr/bin/python3 "$lib/../../tests/support/validate_report.py" "${documents[@]}"
}

wine_start || exit 1
echo "Windows tests under $(wine --version 2>/dev/null), prefix $WINEPREFIX, display $DISPLAY"
echo "in $(pwd)"
# Wine takes the user locale (and the language of the system's own button
# captions) from the locale it is started in, and reads file names in its
# character set: UTF-8 unless told otherwise.
main_lang=${LANG:-C.UTF-8}
case "$main_lang" in *.UTF-8 | *.utf8) ;; *) main_lang=C.UTF-8 ;; esac

# One run of the tests in the caller's prefix and locale, its lines passed through
# and kept in LOG.
run_tests() {  # run_tests LOG ARGS...
  local log=$1
  shift
  if ((bundle)); then
    wine cmd /c run-tests.cmd "$@" | tr -d '\r' | tee "$log"
  else
    wine ./quorvane_windows_tests.exe --gtest_color=no "$@" | tr -d '\r' | tee "$log"
  fi
}
in_locale() {  # in_locale LANG LOG ARGS...
  (
    unset LC_ALL LC_MESSAGES LC_CTYPE
    export LANG=$1
    shift
    run_tests "$@"
  )
}
# Adds what a run's closing line says; a run that ended without one failed.
count_run() {  # count_run LOG
  local closing
  closing=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$1" | tail -n 1)
  if [ -n "$closing" ]; then
    checks_add "${closing%% *}" "$(awk '{ print $3 }' <<<"$closing")"
  else
    echo "FAILED: the test program gave no closing line"
    checks_add 0 1
  fi
}

if ((bundle)); then
  # The program as a user starts it from the unpacked folder: its window must
  # show, and Alt+F4 end it with exit code 0.
  (unset LC_ALL; export LANG=$main_lang; exec wine Quorvane.exe) >/dev/null 2>&1 &
  program=$!
  shows_window() { timeout 60 xdotool search --sync --onlyvisible --name "^$QUORVANE_TITLE\$" >/dev/null 2>&1; }
  check "Quorvane.exe unpacked into \"$(basename "$(dirname "$folder")")/$(basename "$folder")\" shows its window" \
    shows_window && xdotool key alt+F4
  ends_with_zero() {
    for _ in $(seq 300); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$program" 2>/dev/null && { echo "  still runs"; kill "$program"; return 1; }
    wait "$program" || { echo "  exit code $?"; return 1; }
  }
  check "Alt+F4 ends it with exit code 0" ends_with_zero
  wineserver -w
fi

if [ $# -gt 0 ]; then
  in_locale ru_RU.UTF-8 "$work/run.log" "$@"
  count_run "$work/run.log"
  check "the report documents conform to docs/report.schema.json" documents_conform
  checks_finish Windows
  exit
fi

long_tests='*MillionLine*'
(
  trap wine_stop EXIT
  wine_start && in_locale "$main_lang" "$work/long.log" --gtest_filter="$long_tests"
) >"$work/long.out" 2>&1 &
long=$!
in_locale "$main_lang" "$work/main.log" --gtest_filter="-$long_tests"
count_run "$work/main.log"
check "the report documents conform to docs/report.schema.json" documents_conform
# The locale names under Russian, and under Norwegian Bokmål, whose name is not
# ASCII in its ANSI code page.
locale_tests='LocaleNames.*:Window.LocalizationSection*'
for lang in ru_RU.UTF-8 nb_NO.UTF-8; do
  wineserver -w
  in_locale "$lang" "$work/$lang.log" --gtest_filter="$locale_tests"
  count_run "$work/$lang.log"
done
# A Russian system (code page 1251) with a Norwegian user (1252): Wine takes the
# system code page from LC_CTYPE and the user locale from LC_MESSAGES.
wineserver -w
(
  unset LC_ALL LANG
  export LC_CTYPE=ru_RU.UTF-8 LC_MESSAGES=nb_NO.UTF-8 QUORVANE_MIXED_LOCALES=1
  run_tests "$work/mixed.log" --gtest_filter="$locale_tests"
)
count_run "$work/mixed.log"
wait "$long"
echo "--- the report of a million lines, in a prefix of its own:"
cat "$work/long.out"
touch "$work/long.log"
count_run "$work/long.log"

if ((bundle)); then
  # The bundle's own Quorvane.exe, not one of a build folder, is the one tested.
  beside="\\$(basename "$(dirname "$folder")")\\$(basename "$folder")\\Quorvane.exe"
  drove_the_one_beside() {
    local log
    for log in "$work/main.log" "$work/long.log"; do
      grep -F "Quorvane.exe under test: " "$log" | grep -qF "$beside" ||
        { grep -F 'Quorvane.exe under test' "$log"; return 1; }
    done
  }
  check "the tests drove the Quorvane.exe beside run-tests.cmd" drove_the_one_beside
fi
checks_finish Windows
