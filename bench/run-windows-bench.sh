#!/usr/bin/env bash
# Builds the Windows benchmarks (a MinGW-w64 build of its own, benchmarks on) and runs
# each under Wine in a throwaway Windows 10 prefix on an Xvfb display of its own
# (scripts/lib/wine.sh).
#   bench/run-windows-bench.sh [BUILD_FOLDER] [BENCHMARK [ARGUMENTS...]]
# (default build/windows-bench, all benchmarks; ARGUMENTS go to the one named)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/windows-bench}
cmake -S "$root" -B "$build" -G Ninja --toolchain "$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DQUORVANE_BENCH=ON -DQUORVANE_TESTS=OFF >/dev/null || exit 1
cmake --build "$build" -j 2 || exit 1
build=$(cd "$build" && pwd)

. "$root/scripts/lib/display.sh"
. "$root/scripts/lib/wine.sh"
trap wine_stop EXIT
wine_start || exit 1

name=${2:-*}
shift 2 2>/dev/null || shift $#
status=0
for bench in "$build"/bench/windows/$name.exe; do
  echo "=== $(basename "$bench") under $(wine --version 2>/dev/null)"
  wine "$bench" "$@" || status=1
done
exit "$status"
