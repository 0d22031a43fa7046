# shellcheck shell=bash
# Sourced: an X display of a script's own (Xvfb), ended again with display_stop.
#   display_start [--dpi N] [--size WxH] [--wm] [--root FOLDER] [-- RUNNER...]
#       Starts Xvfb at 1600x900 (or WxH) and sets DISPLAY, XAUTHORITY, DISPLAY_XVFB_PID and
#       DISPLAY_WM_PID (exported, so a program driving the display can watch them).
#       The server lets in only clients that show the random cookie of its own
#       authority file (XAUTHORITY, readable by its owner alone): its socket in the
#       abstract namespace is open to every user of the machine. The server
#       picks a free display number itself (-displayfd), one whose socket is free
#       both as a file and in the abstract namespace X clients try first (shared
#       with every chroot and mount namespace), so displays started side by side,
#       in a chroot too, never fight over one.
#       --dpi sets its density (Xvfb's own is 100), --wm starts Openbox as its window
#       manager, RUNNER is put before the Xvfb command (a chroot, say). --root
#       says the server and its clients run in the chroot FOLDER: the authority
#       file is made in its /tmp, readable by the users there, and XAUTHORITY names
#       it as they see it (DISPLAY_AUTH_FILE names it from here).
#   display_stop    ends the window manager and the server.
# A display belongs to the shell that started it: display_stop in a subshell leaves
# its parent's display alone.

DISPLAY_XVFB_PID=
DISPLAY_WM_PID=
DISPLAY_WM_HOME=
DISPLAY_OWNER=
DISPLAY_AUTH_FOLDER=
DISPLAY_AUTH_FILE=

# display_authority FILE: writes an authority file with one MIT-MAGIC-COOKIE-1 of
# 16 random bytes for any display number (the server picks its number only once it
# runs), twice: for any host (FamilyWild, which Xlib and XCB take) and for this
# host's local connections (FamilyLocal, the one python-xlib looks for).
display_authority() {
  local cookie host entry length
  cookie=$(od -An -tx1 -N16 /dev/urandom | tr -dc '0-9a-f') || return 1
  [ ${#cookie} -eq 32 ] || return 1
  host=$(uname -n)
  # Each entry: family, address, number (empty), name, data; each a 16-bit length
  # (big-endian) before its bytes.
  entry=$(printf '\\000\\022MIT-MAGIC-COOKIE-1\\000\\020%s' "$(sed 's/../\\x&/g' <<<"$cookie")")
  printf -v length '\\%03o' "${#host}"
  # The escapes are the format: printf turns them into the bytes.
  # shellcheck disable=SC2059
  {
    printf '\377\377\000\000\000\000'"$entry"
    printf '\001\000\000'"$length"'%s\000\000'"$entry" "$host"
  } >"$1"
}

display_start() {
  local dpi=() size=1600x900 wm=0 runner=() folder number root='' seen_as
  while [ $# -gt 0 ]; do
    case "$1" in
      --dpi) dpi=(-dpi "$2"); shift 2 ;;
      --size) size=$2; shift 2 ;;
      --wm) wm=1; shift ;;
      --root) root=${2%/}; shift 2 ;;
      --) shift; runner=("$@"); break ;;
      *) echo "display_start: unknown option $1" >&2; return 2 ;;
    esac
  done
  folder=$(mktemp -d) || return 1
  DISPLAY_OWNER=$BASHPID
  if [ -n "$root" ]; then
    DISPLAY_AUTH_FOLDER=$(mktemp -d "$root/tmp/xauth.XXXXXX") || return 1
    chmod 755 "$DISPLAY_AUTH_FOLDER"
  else
    DISPLAY_AUTH_FOLDER=$(mktemp -d) || return 1
  fi
  DISPLAY_AUTH_FILE=$DISPLAY_AUTH_FOLDER/authority
  (umask 077 && display_authority "$DISPLAY_AUTH_FILE") || { display_stop; return 1; }
  seen_as=$DISPLAY_AUTH_FILE
  if [ -n "$root" ]; then
    # For the users inside: the root's folder is closed to the others of this machine.
    chmod 644 "$DISPLAY_AUTH_FILE"
    seen_as=${DISPLAY_AUTH_FILE#"$root"}
  fi
  "${runner[@]}" Xvfb -displayfd 3 -auth "$seen_as" -screen 0 "${size}x24" "${dpi[@]}" -nolisten tcp \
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
  export DISPLAY=":$number" XAUTHORITY=$seen_as DISPLAY_XVFB_PID DISPLAY_AUTH_FILE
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
  [ -z "$DISPLAY_AUTH_FOLDER" ] || rm -rf "$DISPLAY_AUTH_FOLDER"
  DISPLAY_AUTH_FOLDER=
  DISPLAY_AUTH_FILE=
  DISPLAY_WM_HOME=
  DISPLAY_WM_PID=
  DISPLAY_XVFB_PID=
}
