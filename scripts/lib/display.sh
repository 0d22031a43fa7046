# shellcheck shell=bash
# Sourced: an X display of a script's own (Xvfb), ended again with display_stop.
#   display_start [--dpi N] [--size WxH] [--wm] [-- RUNNER...]
#       Starts Xvfb at 1600x900 (or WxH) and sets DISPLAY, DISPLAY_XVFB_PID and DISPLAY_WM_PID
#       (exported, so a program driving the display can watch them). The server
#       picks a free display number itself (-displayfd), one whose socket is free
#       both as a file and in the abstract namespace X clients try first (shared
#       with every chroot and mount namespace), so displays started side by side,
#       in a chroot too, never fight over one.
#       --dpi sets its density (Xvfb's own is 100), --wm starts Openbox as its window
#       manager, RUNNER is put before the Xvfb command (a chroot, say).
#   display_stop    ends the window manager and the server.
# A display belongs to the shell that started it: display_stop in a subshell leaves
# its parent's display alone.

DISPLAY_XVFB_PID=
DISPLAY_WM_PID=
DISPLAY_WM_HOME=
DISPLAY_OWNER=

display_start() {
  local dpi=() size=1600x900 wm=0 runner=() folder number
  while [ $# -gt 0 ]; do
    case "$1" in
      --dpi) dpi=(-dpi "$2"); shift 2 ;;
      --size) size=$2; shift 2 ;;
      --wm) wm=1; shift ;;
      --) shift; runner=("$@"); break ;;
      *) echo "display_start: unknown option $1" >&2; return 2 ;;
    esac
  done
  folder=$(mktemp -d) || return 1
  DISPLAY_OWNER=$BASHPID
  "${runner[@]}" Xvfb -displayfd 3 -screen 0 "${size}x24" "${dpi[@]}" -nolisten tcp \
    3>"$folder/number" >/dev/null 2>&1 &
  DISPLAY_XVFB_PID=$!
  for _ in $(seq 200); do
    [ -s "$folder/number" ] && break
    kill -0 "$DISPLAY_XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  number=$(tr -dc '0-9' <"$folder/number")
  rm -rf "$folder"
  if [ -z "$number" ]; then
    echo "Xvfb did not start" >&2
    display_stop
    return 1
  fi
  export DISPLAY=":$number" DISPLAY_XVFB_PID
  if ((wm)); then
    # Openbox keeps its log under XDG_CACHE_HOME: a folder of its own, not the user's.
    DISPLAY_WM_HOME=$(mktemp -d) || return 1
    XDG_CACHE_HOME=$DISPLAY_WM_HOME/cache XDG_CONFIG_HOME=$DISPLAY_WM_HOME/config \
      openbox --sm-disable >/dev/null 2>&1 &
    DISPLAY_WM_PID=$!
    export DISPLAY_WM_PID
    # Ready once it has said so on the root window.
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.05
    done
  fi
}

display_stop() {
  local pid
  [ "$DISPLAY_OWNER" = "$BASHPID" ] || return 0
  for pid in "$DISPLAY_WM_PID" "$DISPLAY_XVFB_PID"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  [ -z "$DISPLAY_WM_HOME" ] || rm -rf "$DISPLAY_WM_HOME"
  DISPLAY_WM_HOME=
  DISPLAY_WM_PID=
  DISPLAY_XVFB_PID=
}
