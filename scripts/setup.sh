#!/usr/bin/env bash
# Installs what Quorvane needs on Debian 12 (with apt-get), and nothing that is
# already in place.
#   scripts/setup.sh run    building and running the Linux program: the compiler,
#                           CMake, Qt 6, libsystemd; and, on a machine without a
#                           display, Xvfb and the tools for the screenshot
#   scripts/setup.sh fuzz   building the fuzz targets: the compiler, CMake, clang
#                           and its libFuzzer runtime
#   scripts/setup.sh all    all of the above and what testing and packaging need:
#                           GoogleTest, Google Benchmark, MinGW-w64, Wine, Xvfb, the
#                           packaging linters, debootstrap (the package check's
#                           throwaway root), and the locales the tests use (the default)
# Under the test command (QUORVANE_BUILT set), which ran "all" first, it does nothing.
set -euo pipefail
[ -z "${QUORVANE_BUILT:-}" ] || exit 0
cd "$(dirname "$0")/.."
what=${1:-all}

run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-gtk-platformtheme
  libsystemd-dev procps x11-utils
)
display_packages=(xvfb xauth xdotool imagemagick)
test_packages=(
  dbus-daemon
  libgtest-dev googletest libbenchmark-dev
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
  wine wine64
  x11-xserver-utils libx11-dev libxtst-dev libxfixes-dev xclip at-spi2-core python3-pyatspi strace
  python3 python3-xlib openbox
  dpkg-dev lintian desktop-file-utils appstream unzip
  debootstrap
  locales
)
# The fuzz targets need clang and its libFuzzer runtime, and nothing of Qt.
fuzz_packages=(build-essential cmake ninja-build clang libclang-rt-14-dev)

case "$what" in
  run)
    packages=("${run_packages[@]}")
    # scripts/run.sh shows the window on a virtual display when there is no real one.
    if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then packages+=("${display_packages[@]}"); fi
    ;;
  fuzz) packages=("${fuzz_packages[@]}") ;;
  all) packages=("${run_packages[@]}" "${display_packages[@]}" "${test_packages[@]}" "${fuzz_packages[@]}") ;;
  *) echo "usage: $0 [run|fuzz|all]" >&2; exit 2 ;;
esac

. scripts/lib/packages.sh
packages_install "${packages[@]}" || exit 1
[ "$what" = all ] || exit 0
# The locales the tests switch to.
locales_install ru_RU.UTF-8 en_US.UTF-8 nb_NO.UTF-8
