#!/usr/bin/env bash
# Configures and builds one preset (linux, linux-asan, linux-release, windows or
# fuzz), all of it or the targets named after it.
#   scripts/build.sh PRESET [TARGET...]
# When QUORVANE_BUILT is set (the test command has built every preset before it runs
# the scripts that call this one), it builds nothing.
# The two Linux builds that make the program as it ships (linux, which the tests
# and the .deb use, and linux-release, which scripts/run.sh starts) get Debian's
# build and hardening flags, as a Debian package is built with.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -z "${QUORVANE_BUILT:-}" ] || exit 0
preset=${1:-linux}
shift || true
flags=()
case "$preset" in
  linux | linux-release)
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    flags=(-DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
           -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)")
    ;;
esac
cmake --preset "$preset" "${flags[@]}" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
