#!/usr/bin/env bash
# Installs what Quorvane needs on Debian 12 or 13 (with apt-get), and nothing that
# is already in place.
#   scripts/setup.sh run    building and running the Linux program: the compiler,
#                           CMake, Qt 6, libsystemd; and, on a machine without a
#                           display, Xvfb and the tools for the screenshot
#   scripts/setup.sh linux  building and testing the Linux program alone: the above
#                           and GoogleTest, Google Benchmark, Xvfb and the X, D-Bus
#                           and AT-SPI tools its tests use, and the locales
#   scripts/setup.sh fuzz   building the fuzz targets: the compiler, CMake, clang
#                           and its libFuzzer runtime
#   scripts/setup.sh all    all of the above and what testing and packaging need:
#                           GoogleTest, Google Benchmark, MinGW-w64, Wine, Xvfb, the
#                           packaging linters, debootstrap (the package check's
#                           throwaway root), the Wayland tier's compositor (sway) with
#                           its screen copy and keyboard tools and Qt's Wayland plugin,
#                           and the locales the tests use (the default)
#   scripts/setup.sh WHAT --list   prints the packages of WHAT, one a line, and
#                           installs nothing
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
linux_test_packages=(
  dbus-daemon
  libgtest-dev googletest libbenchmark-dev
  x11-xserver-utils libx11-dev libxtst-dev libxfixes-dev xclip at-spi2-core python3-pyatspi strace
  python3 python3-xlib openbox
  locales
  qt6-wayland sway grim wtype
  python3-jsonschema
)
test_packages=(
  "${linux_test_packages[@]}"
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
  wine wine64
  dpkg-dev lintian desktop-file-utils appstream unzip
  debootstrap
  ansible-core
)
# The fuzz targets need clang and its libFuzzer runtime, and nothing of Qt. The
# unversioned runtime package follows the release's default clang (14 in Debian 12,
# 19 in Debian 13).
fuzz_packages=(build-essential cmake ninja-build clang libclang-rt-dev)

case "$what" in
  run)
    packages=("${run_packages[@]}")
    # scripts/run.sh shows the window on a virtual display when there is no real one.
    if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then packages+=("${display_packages[@]}"); fi
    ;;
  linux) packages=("${run_packages[@]}" "${display_packages[@]}" "${linux_test_packages[@]}") ;;
  fuzz) packages=("${fuzz_packages[@]}") ;;
  all) packages=("${run_packages[@]}" "${display_packages[@]}" "${test_packages[@]}" "${fuzz_packages[@]}") ;;
  *) echo "usage: $0 [run|linux|fuzz|all]" >&2; exit 2 ;;
esac

if [ "${2:-}" = --list ]; then
  printf '%s\n' "${packages[@]}" | sort -u
  exit 0
fi
. scripts/lib/packages.sh
packages_install "${packages[@]}" || exit 1
[ "$what" = all ] || [ "$what" = linux ] || exit 0
# The locales the tests switch to.
locales_install ru_RU.UTF-8 en_US.UTF-8 nb_NO.UTF-8
