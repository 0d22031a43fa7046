# shellcheck shell=bash
# Sourced: Debian packages and locales, installed with apt-get when missing (root
# runs it directly, anyone else through sudo), and nothing that is in place.
#   as_root COMMAND...            runs a command as root
#   become_root "$0" "$@"         runs the calling script again as root, unless it is
#   packages_install PACKAGE...   installs the ones not installed yet
#   locales_install LOCALE...     generates the ones missing (e.g. ru_RU.UTF-8)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

packages_install() {
  local package missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -q &&
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

locales_install() {
  local locale missing=()
  for locale in "$@"; do
    locale -a 2>/dev/null | grep -qx "${locale/UTF-8/utf8}" || missing+=("$locale")
  done
  ((${#missing[@]})) || return 0
  for locale in "${missing[@]}"; do
    grep -q "^$locale UTF-8" /etc/locale.gen 2>/dev/null || echo "$locale UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  done
  as_root locale-gen >/dev/null
}

# sudo starts the script with a clean environment: what the test command tells the
# scripts it runs goes along.
become_root() {
  [ "$(id -u)" -eq 0 ] || exec sudo env QUORVANE_COUNTS="${QUORVANE_COUNTS:-}" QUORVANE_BUILT="${QUORVANE_BUILT:-}" "$@"
}
