# shellcheck shell=bash
# Sourced: a throwaway Debian system (12 or 13), used through chroot, to install
# and run packages in without changing the machine.
#   DEBIAN_ROOT_RELEASE     bookworm (Debian 12, the default) or trixie (Debian 13);
#                           set before debian_root_base or debian_root_start
#   debian_root_start       makes a fresh root and sets DEBIAN_ROOT to its folder
#   debian_root_run CMD...  runs CMD as root inside it (chroot, a plain PATH)
#   debian_root_as USER [NAME=VALUE...] CMD...
#                           runs CMD inside it as USER, with HOME, PATH and the
#                           variables given only
#   debian_root_read USER PATH
#                           prints a regular file of the root, read inside it as
#                           USER: a link made there never leads to this machine's
#                           files, nor to what USER may not read
#   debian_root_stop        ends what runs inside it, undoes its mounts, removes it
#   debian_root_script "$self" "$@"
#                           first thing of a script that uses one: runs it again as
#                           root and then in namespaces of its own
#   debian_root_clean_up_on_exit FOLDER
#                           whatever way the script ends: its root stopped, its X
#                           display too (scripts/lib/display.sh), FOLDER removed
# The base system of each release (debootstrap's minbase and the tools the checks
# use) is made once from deb.debian.org and kept in build/debian-root/base-RELEASE;
# every root is a writable layer over it (overlayfs) that is thrown away, so nothing
# done inside outlives it. Packages apt downloads inside are kept in
# build/debian-root/archives-RELEASE for the next root. Needs root; the caller runs in a mount and PID namespace of its own
# (debian_root_private), so the mounts and processes cannot outlive it either.

# shellcheck source=scripts/lib/packages.sh
. "$(dirname "${BASH_SOURCE[0]}")/packages.sh"

DEBIAN_ROOT_CACHE=${DEBIAN_ROOT_CACHE:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/debian-root}
DEBIAN_ROOT_MIRROR=${DEBIAN_ROOT_MIRROR:-http://deb.debian.org/debian}
DEBIAN_ROOT_RELEASE=${DEBIAN_ROOT_RELEASE:-bookworm}
# What the checks use inside: a user, an X server and keys sent through it, a
# session bus and the accessibility bus to read the program's boxes, and man.
DEBIAN_ROOT_PACKAGES=passwd,xvfb,xdotool,dbus-daemon,at-spi2-core,python3-pyatspi,man-db
DEBIAN_ROOT=
DEBIAN_ROOT_RUN=
DEBIAN_ROOT_SCRATCH=
DEBIAN_ROOT_MOUNTS=()

# debian_root_private SCRIPT [ARGUMENT...]: re-runs the calling script, named by its
# full path, in mount and PID namespaces of its own, unless it already runs in them:
# its mounts are seen by nobody else and go away with it, and every process it
# starts ends with it, whatever way it ends.
debian_root_private() {
  [ -n "${DEBIAN_ROOT_PRIVATE:-}" ] && return 0
  DEBIAN_ROOT_PRIVATE=1 exec /usr/bin/unshare --mount --pid --fork --mount-proc --propagation private --kill-child=TERM -- "$@"
}

# debian_root_script SCRIPT [ARGUMENT...]: the calling script, named by its full
# path, runs again as root (through sudo, with what the test command tells it)
# and then in namespaces of its own (debian_root_private); it returns in the last
# of these runs only.
debian_root_script() {
  become_root "$@"
  debian_root_private "$@"
}

# debian_root_clean_up_on_exit FOLDER: the script's scratch FOLDER, its root and
# its X display, if it started them, go when it ends, on a signal too. Nothing
# mounted below FOLDER is crossed.
debian_root_clean_up_on_exit() {
  DEBIAN_ROOT_SCRATCH=$1
  trap debian_root_clean_up EXIT
  trap 'exit 1' INT TERM HUP
}
debian_root_clean_up() {
  if declare -F display_stop >/dev/null; then display_stop; fi
  debian_root_stop
  rm -rf --one-file-system "$DEBIAN_ROOT_SCRATCH"
}

# "Debian 12" for bookworm, and so on: how the checks name the release.
debian_root_name() {
  case "$DEBIAN_ROOT_RELEASE" in
    bookworm) echo "Debian 12" ;;
    trixie) echo "Debian 13" ;;
    *) echo "Debian $DEBIAN_ROOT_RELEASE" ;;
  esac
}

# The base, made when missing or made for another package list. Prints what it does.
debian_root_base() {
  local release=$DEBIAN_ROOT_RELEASE
  local base=$DEBIAN_ROOT_CACHE/base-$release stamp="$release minbase + $DEBIAN_ROOT_PACKAGES"
  if [ "$(cat "$base/.quorvane-base" 2>/dev/null)" = "$stamp" ]; then return 0; fi
  echo "Making the $(debian_root_name) base system in $base (from $DEBIAN_ROOT_MIRROR, once)"
  local fresh log=$DEBIAN_ROOT_CACHE/base-$release.log
  mkdir -p "$DEBIAN_ROOT_CACHE"
  fresh=$(mktemp -d "$DEBIAN_ROOT_CACHE/base-$release.XXXXXX") || return 1
  # policy-rc.d: package scripts start no services inside.
  if /usr/sbin/debootstrap --variant=minbase "$release" "$fresh" "$DEBIAN_ROOT_MIRROR" >"$log" 2>&1 &&
    printf '#!/bin/sh\nexit 101\n' >"$fresh/usr/sbin/policy-rc.d" && chmod 755 "$fresh/usr/sbin/policy-rc.d" &&
    DEBIAN_ROOT=$fresh debian_root_mounts &&
    DEBIAN_ROOT=$fresh debian_root_run apt-get install -y -q --no-install-recommends ${DEBIAN_ROOT_PACKAGES//,/ } \
      >>"$log" 2>&1 &&
    debian_root_unmount; then
    # What debootstrap downloaded lies below the kept downloads' mount point.
    rm -f "$fresh"/var/cache/apt/archives/*.deb
    echo "$stamp" >"$fresh/.quorvane-base"
    rm -rf --one-file-system "$base"
    mv "$fresh" "$base"
    return 0
  fi
  echo "making the base system failed; the log: $log" >&2
  tail -n 20 "$log" >&2
  debian_root_unmount && rm -rf --one-file-system "$fresh"
  return 1
}

debian_root_mount() {  # debian_root_mount WHERE MOUNT-ARGUMENTS...
  local where=$1
  shift
  /usr/bin/mount "$@" "$where" || return 1
  DEBIAN_ROOT_MOUNTS=("$where" "${DEBIAN_ROOT_MOUNTS[@]}")
  /usr/bin/mount --make-private "$where"
}

# /proc, /dev (with its pseudo-terminals, which tests open), resolv.conf and the
# kept downloads, in the root at DEBIAN_ROOT.
debian_root_mounts() {
  local archives=$DEBIAN_ROOT_CACHE/archives-$DEBIAN_ROOT_RELEASE
  mkdir -p "$archives/partial"
  debian_root_mount "$DEBIAN_ROOT/proc" -t proc proc &&
    debian_root_mount "$DEBIAN_ROOT/dev" --bind /dev &&
    debian_root_mount "$DEBIAN_ROOT/dev/pts" --bind /dev/pts &&
    debian_root_mount "$DEBIAN_ROOT/dev/shm" -t tmpfs tmpfs &&
    debian_root_mount "$DEBIAN_ROOT/var/cache/apt/archives" --bind "$archives" &&
    cp /etc/resolv.conf "$DEBIAN_ROOT/etc/resolv.conf"
}

# Undoes the mounts made, the last first; fails when one stays.
debian_root_unmount() {
  local where status=0
  for where in "${DEBIAN_ROOT_MOUNTS[@]}"; do
    /usr/bin/umount "$where" 2>/dev/null || /usr/bin/umount --lazy "$where" || status=1
  done
  DEBIAN_ROOT_MOUNTS=()
  return "$status"
}

debian_root_start() {
  [ "$(id -u)" -eq 0 ] || { echo "a throwaway root needs root" >&2; return 1; }
  debian_root_base || return 1
  DEBIAN_ROOT_RUN=$(mktemp -d "$DEBIAN_ROOT_CACHE/run.XXXXXX") || return 1
  mkdir "$DEBIAN_ROOT_RUN/upper" "$DEBIAN_ROOT_RUN/work" "$DEBIAN_ROOT_RUN/root"
  DEBIAN_ROOT=$DEBIAN_ROOT_RUN/root
  debian_root_mount "$DEBIAN_ROOT" -t overlay overlay \
    -o "lowerdir=$DEBIAN_ROOT_CACHE/base-$DEBIAN_ROOT_RELEASE,upperdir=$DEBIAN_ROOT_RUN/upper,workdir=$DEBIAN_ROOT_RUN/work" &&
    debian_root_mounts
}

debian_root_run() {
  /usr/sbin/chroot "$DEBIAN_ROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

# debian_root_mounted_below FOLDER [MOUNTINFO]: whether anything is mounted at or
# below FOLDER. The kernel writes a blank, tab, newline and backslash in a mount
# point as \040, \011, \012 and \134, so the points are decoded before comparing.
debian_root_mounted_below() {
  local folder=${1%/} line point
  local -a fields
  while IFS= read -r line; do
    read -r -a fields <<<"$line"
    point=${fields[4]:-}
    [ -n "$point" ] || continue
    printf -v point '%b' "${point//\\/\\0}"
    [ "$point" = "$folder" ] || [ "${point#"$folder"/}" != "$point" ] && return 0
  done <"${2:-/proc/self/mountinfo}"
  return 1
}

debian_root_as() {
  local user=$1 home
  shift
  home=$(debian_root_run getent passwd "$user" | cut -d: -f6)
  /usr/sbin/chroot "$DEBIAN_ROOT" /usr/bin/setpriv --reuid="$user" --regid="$user" --init-groups \
    /usr/bin/env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 "$@"
}

debian_root_read() {
  # shellcheck disable=SC2016
  debian_root_as "$1" /bin/sh -c '[ -f "$1" ] && [ ! -L "$1" ] && exec cat -- "$1"' _ "$2"
}

debian_root_stop() {
  [ -n "$DEBIAN_ROOT_RUN" ] || return 0
  # Whatever still runs inside: started by this script, in the root.
  local pid left=0
  for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/root" 2>/dev/null)" = "$DEBIAN_ROOT" ] && kill -KILL "${pid#/proc/}" 2>/dev/null
  done
  debian_root_unmount
  # Removed only once nothing is mounted below it any more.
  if debian_root_mounted_below "$DEBIAN_ROOT_RUN"; then
    echo "still mounted below $DEBIAN_ROOT_RUN: left in place" >&2
    left=1
  else
    rm -rf --one-file-system "$DEBIAN_ROOT_RUN"
  fi
  DEBIAN_ROOT_RUN=
  DEBIAN_ROOT=
  return "$left"
}
