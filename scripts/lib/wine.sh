# shellcheck shell=bash
# Sourced: a throwaway Wine prefix set to Windows 10, on an X display of its own.
#   wine_start   makes the prefix and the display (sets WINEPREFIX and DISPLAY)
#   wine_stop    ends the prefix's processes and the display, removes the prefix
# Each prefix is a copy of a template made once per Wine version and kept in
# build/wine-template: wineboot, Windows 10, Wine's Marlett font (it draws the
# caption buttons; Debian ships it outside the prefix), and one Wine virtual
# desktop, in which Wine itself places and frames the windows as Windows does (no
# X window manager is needed). Needs display.sh; every prefix
# is noted for the test command's check of Wine's server folders (host-checks.sh). Like a display, a prefix belongs to
# the shell that made it.

. "$(dirname "${BASH_SOURCE[0]}")/host-checks.sh"

WINE_TEMPLATE_CACHE=${WINE_TEMPLATE_CACHE:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/wine-template}
WINE_PREFIX_OWN=
WINE_PREFIX_OWNER=

wine_environment() {
  export WINEARCH=win64 WINEDEBUG=-all
  # No Mono or Gecko: their install prompt would wait for a click that never comes.
  # No menu builder: it would write menu entries and file types into the user's
  # ~/.local/share and ~/.config.
  # A tasklist.exe in system32 runs instead of Wine's own, which prints nothing:
  # the tests and benchmarks put their stand-in there, where the listing takes
  # it from (Wine's own is a placeholder file that Wine would otherwise prefer).
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;tasklist.exe=n"
}

# The template, made when missing or made by another Wine; several scripts starting
# at once make it once.
wine_template() {
  local template=$WINE_TEMPLATE_CACHE/prefix stamp fresh status=0
  stamp="$(wine --version 2>/dev/null) win10 marlett desktop=1600x900 no-menus own-folders"
  mkdir -p "$WINE_TEMPLATE_CACHE"
  exec {lock}>"$WINE_TEMPLATE_CACHE/lock"
  flock "$lock"
  if [ "$(cat "$template/.quorvane-template" 2>/dev/null)" != "$stamp" ]; then
    fresh=$(mktemp -d "$WINE_TEMPLATE_CACHE/prefix.XXXXXX")
    host_wine_prefix_record "$fresh"
    (
      export WINEPREFIX=$fresh
      wine_environment
      wineboot -i >/dev/null 2>&1 || { echo "wineboot failed" >&2; exit 1; }
      wine winecfg /v win10 >/dev/null 2>&1
      # Wine links the Windows user's Desktop, Documents … to the real home folder:
      # the prefix gets empty folders of its own instead, so nothing run in it
      # writes there.
      find "$WINEPREFIX/drive_c/users" -mindepth 2 -maxdepth 2 -type l -exec sh -c 'rm "$1" && mkdir "$1"' _ {} \;
      [ ! -f /usr/share/wine/fonts/marlett.ttf ] || cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
      wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1600x900 /f >/dev/null 2>&1
      wineserver -k >/dev/null 2>&1
      wineserver -w >/dev/null 2>&1
      # Each copy makes a server folder of its own, removed with it.
      wine_server_folder_remove
      echo "$stamp" >"$WINEPREFIX/.quorvane-template"
    ) && rm -rf "$template" && mv "$fresh" "$template" || { rm -rf "$fresh"; status=1; }
  fi
  exec {lock}>&-
  return "$status"
}

# Debian's Wine keeps its server's sockets in a folder of /tmp whose name it
# writes into the prefix (the file wineserver): that folder goes with the prefix,
# and only a name of the form Wine makes is ever removed.
wine_server_folder_remove() {
  local name
  name=$(cat "$WINEPREFIX/wineserver" 2>/dev/null) || return 0
  rm -f "$WINEPREFIX/wineserver"
  [[ $name =~ ^wine-[A-Za-z0-9]{6}$ ]] && [ -d "/tmp/$name" ] && [ -O "/tmp/$name" ] && rm -rf "/tmp/${name:?}"
  return 0
}

wine_start() {
  display_start || return 1
  wine_template || return 1
  WINE_PREFIX_OWN=$(mktemp -d /tmp/quorvane-wine.XXXXXX) || return 1
  host_wine_prefix_record "$WINE_PREFIX_OWN"
  WINE_PREFIX_OWNER=$BASHPID
  cp -a "$WINE_TEMPLATE_CACHE/prefix/." "$WINE_PREFIX_OWN/" || return 1
  export WINEPREFIX=$WINE_PREFIX_OWN
  wine_environment
}

wine_stop() {
  if [ -n "$WINE_PREFIX_OWN" ] && [ "$WINE_PREFIX_OWNER" = "$BASHPID" ]; then
    WINEPREFIX=$WINE_PREFIX_OWN wineserver -k >/dev/null 2>&1
    WINEPREFIX=$WINE_PREFIX_OWN wineserver -w >/dev/null 2>&1
    WINEPREFIX=$WINE_PREFIX_OWN wine_server_folder_remove
    rm -rf "$WINE_PREFIX_OWN"
    WINE_PREFIX_OWN=
  fi
  display_stop
}
