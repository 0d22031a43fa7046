#!/usr/bin/env bash
# Installs what building, running and testing Quorvane need on Debian 12, and the
# locales the tests use. Does nothing that is already in place.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-gtk-platformtheme
  libsystemd-dev dbus-daemon procps
  libgtest-dev googletest libbenchmark-dev
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
  wine wine64
  xvfb xauth x11-utils x11-xserver-utils xdotool imagemagick
  python3 python3-xlib openbox xclip
  locales
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi

# The locales the tests switch to.
wanted_locales=(ru_RU.UTF-8 en_US.UTF-8 nb_NO.UTF-8)
need_gen=0
for locale in "${wanted_locales[@]}"; do
  normalized=$(echo "${locale}" | sed 's/UTF-8/utf8/')
  locale -a 2>/dev/null | grep -qx "${normalized}" || need_gen=1
done
if ((need_gen)); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  for locale in "${wanted_locales[@]}"; do
    grep -q "^${locale} UTF-8" /etc/locale.gen 2>/dev/null || echo "${locale} UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  done
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
