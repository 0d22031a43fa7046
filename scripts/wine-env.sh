# Sourced by the Windows scripts: a throwaway Wine prefix set to Windows 10, on an
# Xvfb display of its own, with everything removed again on exit.
#   wine_env_start   makes the prefix and the display (sets WINEPREFIX and DISPLAY)
#   wine_env_stop    ends the prefix's processes and the display, removes the prefix
# The windows run inside one Wine virtual desktop, so Wine itself places and frames
# them as Windows does (no X window manager is needed).

wine_env_start() {
  WINE_ENV_PREFIX=$(mktemp -d /tmp/quorvane-wine.XXXXXX)
  export WINEPREFIX=$WINE_ENV_PREFIX WINEARCH=win64 WINEDEBUG=-all
  # No Mono or Gecko: their install prompt would wait for a click that never comes.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  local n
  for n in $(seq 91 160); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
  done
  Xvfb ":$n" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
  WINE_ENV_XVFB=$!
  export DISPLAY=":$n"
  local tries=0
  until [ -e "/tmp/.X11-unix/X$n" ]; do
    sleep 0.1
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then echo "Xvfb did not start on :$n" >&2; return 1; fi
  done
  wineboot -i >/dev/null 2>&1 || { echo "wineboot failed" >&2; return 1; }
  wine winecfg /v win10 >/dev/null 2>&1
  # Wine draws the caption buttons with Marlett; Debian ships it outside the prefix.
  if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null
  fi
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1600x900 /f >/dev/null 2>&1
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  return 0
}

wine_env_stop() {
  if [ -n "${WINE_ENV_PREFIX:-}" ]; then
    WINEPREFIX=$WINE_ENV_PREFIX wineserver -k >/dev/null 2>&1
    WINEPREFIX=$WINE_ENV_PREFIX wineserver -w >/dev/null 2>&1
    rm -rf "$WINE_ENV_PREFIX"
    WINE_ENV_PREFIX=
  fi
  if [ -n "${WINE_ENV_XVFB:-}" ]; then
    kill "$WINE_ENV_XVFB" 2>/dev/null
    wait "$WINE_ENV_XVFB" 2>/dev/null
    WINE_ENV_XVFB=
  fi
}
