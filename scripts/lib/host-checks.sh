# shellcheck shell=bash
# Sourced: what the tests themselves could change on this machine, taken before
# they run and compared after, and nothing else: another program, an unattended
# upgrade or another user may change the rest of the machine meanwhile.
#   host_packages_state            the dpkg state of the packages the tests could
#                                  install or remove on this machine (HOST_PACKAGES)
#   host_program_places            the program's own places in the home folder: its
#                                  theme file and the logs it saves
#   host_wine_prefix_record PREFIX notes a Wine prefix the tests made (wine.sh calls
#                                  it), in the file QUORVANE_WINE_PREFIXES names
#   host_wine_servers_left [TMP]   prints the Wine server folders of the noted
#                                  prefixes that are still in TMP (/tmp)
# Wine names a prefix's server folder after the prefix's device and inode
# (server-DEV-INODE, in hex), in /tmp/.wine-UID upstream and in a folder
# /tmp/wine-XXXXXX of its own in Debian's Wine: the names are known before the
# prefix goes, and stay known after.

# The package check installs the .deb only in its throwaway root; on this machine
# no test installs or removes a package.
HOST_PACKAGES=(quorvane)
HOST_DPKG_QUERY=${HOST_DPKG_QUERY:-/usr/bin/dpkg-query}

host_packages_state() {
  local package
  for package in "${HOST_PACKAGES[@]}"; do
    printf '%s: %s\n' "$package" \
      "$("$HOST_DPKG_QUERY" -W -f='${Status} ${Version}' "$package" 2>/dev/null || echo 'not known to dpkg')"
  done
}

host_program_places() {
  local documents config=${XDG_CONFIG_HOME:-$HOME/.config}
  for documents in "$HOME" "$HOME/Documents" "$HOME/Документы"; do
    stat -c '%n %s %Y %a' "$documents/$QUORVANE_LOG_NAME" 2>/dev/null
  done
  find "$config/${QUORVANE_THEME_FILE%/*}" -printf '%p %s %T@ %m\n' 2>/dev/null
}

host_wine_prefix_record() {
  [ -n "${QUORVANE_WINE_PREFIXES:-}" ] || return 0
  stat -c '%d %i' "$1" | awk '{ printf "server-%x-%x\n", $1, $2 }' >>"$QUORVANE_WINE_PREFIXES"
}

host_wine_servers_left() {
  local tmp=${1:-/tmp} server
  [ -s "${QUORVANE_WINE_PREFIXES:-}" ] || return 0
  sort -u "$QUORVANE_WINE_PREFIXES" | while IFS= read -r server; do
    for folder in "$tmp/.wine-$(id -u)/$server" "$tmp"/wine-*/"$server"; do
      [ -e "$folder" ] && echo "$folder"
    done
  done
  return 0
}
