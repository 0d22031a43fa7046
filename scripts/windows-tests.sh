#!/usr/bin/env bash
# Runs the Windows tests (quorvane_windows_tests.exe) of a Windows build folder under
# Wine, in a throwaway Windows 10 prefix on an Xvfb display of its own. Builds
# nothing. Extra arguments go to the test program (e.g. --gtest_filter=Window.*).
# Exits non-zero when a test fails or the tests cannot run.
set -uo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 WINDOWS_BUILD_FOLDER [test arguments]" >&2
  exit 2
fi
build=$(cd "$1" 2>/dev/null && pwd) || { echo "no build folder $1" >&2; exit 2; }
shift
tests="$build/tests/quorvane_windows_tests.exe"
if [ ! -f "$tests" ] || [ ! -f "$build/Quorvane.exe" ]; then
  echo "$build holds no Windows tests or no Quorvane.exe: build the windows preset first" >&2
  exit 2
fi

. "$(dirname "$0")/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start || exit 1

echo "Windows tests under $(wine --version 2>/dev/null), prefix $WINEPREFIX, display $DISPLAY"
# The test program and the programs it starts run in the build folder. Wine takes
# the user locale (and the language of the system's own button captions) from the
# locale it is started in.
cd "$build/tests"
run() {
  local lang=$1
  shift
  env -u LC_ALL -u LC_MESSAGES -u LC_CTYPE LANG="$lang" wine "$tests" --gtest_color=no "$@"
}
if [ $# -gt 0 ]; then
  run ru_RU.UTF-8 "$@"
  exit $?
fi
locale_tests='LocaleNames.*:Window.LocalizationSection*'
run "${LANG:-C.UTF-8}" --gtest_filter="-$locale_tests"
status=$?
# The locale names under Russian, and under Norwegian Bokmål, whose name is not
# ASCII in its ANSI code page.
for lang in ru_RU.UTF-8 nb_NO.UTF-8; do
  wineserver -w
  run "$lang" --gtest_filter="$locale_tests" || status=1
done
# A Russian system (code page 1251) with a Norwegian user (1252): Wine takes the
# system code page from LC_CTYPE and the user locale from LC_MESSAGES.
wineserver -w
env -u LC_ALL -u LANG LC_CTYPE=ru_RU.UTF-8 LC_MESSAGES=nb_NO.UTF-8 QUORVANE_MIXED_LOCALES=1 \
  wine "$tests" --gtest_color=no --gtest_filter="$locale_tests" || status=1
exit "$status"
