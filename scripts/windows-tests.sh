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
# the user locale from the locale it is started in: Russian for the whole suite.
cd "$build/tests"
env -u LC_ALL -u LC_MESSAGES -u LC_CTYPE LANG=ru_RU.UTF-8 wine "$tests" --gtest_color=no "$@"
status=$?
if [ $# -eq 0 ]; then
  # The locale names again under a locale whose name is not ASCII in its ANSI code page.
  wineserver -w
  env -u LC_ALL -u LC_MESSAGES -u LC_CTYPE LANG=nb_NO.UTF-8 wine "$tests" --gtest_color=no \
    --gtest_filter='LocaleNames.*:Window.LocalizationSection*'
  second=$?
  [ "$status" -ne 0 ] || status=$second
fi
exit "$status"
