#!/usr/bin/env bash
# Tests of the test command's own shell libraries (scripts/lib), on the real X
# server, mounts and throwaway root they work with: the authority of an X display
# of our own, the "still mounted" guard of a throwaway root, files of a root read
# inside it, and the Wine server folders the closing host check looks for.
# Needs root (or sudo) and the Debian 12 base of the throwaway root
# (scripts/package-tests.sh --prepare); changes nothing outside its own scratch
# folder and namespaces. Prints "ok: WHAT" or "FAILED: WHAT" for each check and
# ends with "Script checks: N passed, N failed".
set -uo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/../.." || exit 1
. scripts/lib/debian-root.sh
debian_root_script "$self" "$@"
. scripts/lib/checks.sh
. scripts/lib/display.sh
. scripts/lib/host-checks.sh
scratch=$(mktemp -d)
debian_root_clean_up_on_exit "$scratch"

# ---- An X display of our own takes only clients with its cookie -------------
echo "=== display_start: the X server's authority"
reaches() {  # reaches AUTHORITY-FILE: whether a client with that file gets in
  XAUTHORITY=$1 xdpyinfo >/dev/null 2>&1
}
shut_out() { ! reaches "$@"; }
private_to_us() { [ "$(stat -c '%U %a' "$1")" = "$(id -un) 600" ]; }
if check "Xvfb starts with an authority file" display_start; then
  check "a client with XAUTHORITY gets in" reaches "$XAUTHORITY"
  check "a client without the cookie is shut out" shut_out /dev/null
  (umask 077 && display_authority "$scratch/other-cookie")
  check "a client with another random cookie is shut out" shut_out "$scratch/other-cookie"
  check "the authority file is readable by its owner alone" private_to_us "$XAUTHORITY"
  auth_file=$XAUTHORITY
  display_stop
  check "display_stop removes the authority file" test ! -e "$auth_file"
fi

# ---- The "still mounted" guard reads mount points as the kernel escapes them ----
echo "=== debian_root_mounted_below: /proc/self/mountinfo"
# (folder asked about, mount point as mountinfo writes it, whether it counts)
cases=(
  "/b/run.A|/b/run.A/root|yes"
  "/b/a run|/b/a\\040run/root|yes"
  "/b/a	tab|/b/a\\011tab|yes"
  "/b/back\\slash|/b/back\\134slash/x|yes"
  "/b/run.A|/b/run.AB/root|no"
  "/b/a run|/b/a\\134040run|no"
)
mountinfo_case() {
  local folder point expected
  IFS='|' read -r folder point expected <<<"$1"
  printf '36 25 0:32 / %s rw,relatime - tmpfs tmpfs rw\n' "$point" >"$scratch/mountinfo"
  if debian_root_mounted_below "$folder" "$scratch/mountinfo"; then [ "$expected" = yes ]; else [ "$expected" = no ]; fi
}
for case in "${cases[@]}"; do
  IFS='|' read -r folder point expected <<<"$case"
  check "mount point $point is below $folder: $expected" mountinfo_case "$case"
done
# And a real mount under a folder whose name holds a blank, as the guard sees it.
real_mount_below_a_blank() {
  local run="$scratch/a folder/run.X"
  mkdir -p "$run/root" && /usr/bin/mount -t tmpfs tmpfs "$run/root" || return 1
  local status=0
  debian_root_mounted_below "$run" || { echo "  not seen: $run/root"; status=1; }
  /usr/bin/umount "$run/root"
  debian_root_mounted_below "$run" && { echo "  still seen after umount"; status=1; }
  return "$status"
}
check "a tmpfs mounted below \"a folder/run.X\" is seen, and gone once unmounted" real_mount_below_a_blank

# ---- A throwaway root: its display and its files, seen from inside ---------------
echo "=== a throwaway Debian 12 root: its X server and its files"
if check "a throwaway root starts" debian_root_start; then
  debian_root_run useradd --create-home --shell /bin/sh tester
  if check "its own X server starts, run inside it" display_start --root "$DEBIAN_ROOT" -- debian_root_run; then
    inside() { debian_root_as tester DISPLAY="$DISPLAY" XAUTHORITY="$1" xdotool getdisplaygeometry >/dev/null 2>&1; }
    not_inside() { ! inside "$@"; }
    check "a user in the root reaches it through XAUTHORITY ($XAUTHORITY)" inside "$XAUTHORITY"
    check "a user in the root without the cookie is shut out" not_inside /dev/null
    display_stop
  fi
  # A file of this machine, and links to it that a user of the root made.
  echo "HOST FILE" >"$scratch/host-file"
  # shellcheck disable=SC2016
  debian_root_as tester sh -c 'ln -s "$1" "$HOME/absolute" && printf "saved\r\n" >"$HOME/saved"' _ "$scratch/host-file"
  reads_as() {  # reads_as EXPECTED PATH
    local got
    got=$(debian_root_read tester "$2" 2>/dev/null)
    [ "$got" = "$1" ] || { echo "  read: $got"; return 1; }
  }
  check "a regular file of the user is read" reads_as $'saved\r' /home/tester/saved
  check "a link to this machine's file gives nothing" reads_as "" /home/tester/absolute
  check "a file the user may not read gives nothing" reads_as "" /etc/shadow
  check "the throwaway root is gone again" debian_root_stop
fi

# ---- The Wine server folders of the tests' own prefixes -------------------------
echo "=== host_wine_servers_left: our prefixes' server folders only"
wine_servers_case() {  # wine_servers_case EXPECTED-COUNT FOLDER...: made in a fake /tmp
  local expected=$1 tmp=$scratch/tmp folder found
  shift
  rm -rf "$tmp"
  mkdir -p "$tmp"
  for folder in "$@"; do mkdir -p "$tmp/$folder"; done
  found=$(host_wine_servers_left "$tmp")
  [ "$(grep -c . <<<"$found")" -eq "$expected" ] || { echo "  found: ${found:-nothing}"; return 1; }
}
mkdir "$scratch/prefix" "$scratch/other-prefix"
export QUORVANE_WINE_PREFIXES=$scratch/prefixes
host_wine_prefix_record "$scratch/prefix"
ours=$(stat -c '%d %i' "$scratch/prefix" | awk '{ printf "server-%x-%x", $1, $2 }')
theirs=$(stat -c '%d %i' "$scratch/other-prefix" | awk '{ printf "server-%x-%x", $1, $2 }')
check "our prefix's server folder left in a Debian Wine folder is found" wine_servers_case 1 "wine-AbC123/$ours"
check "our prefix's server folder left in Wine's own /tmp/.wine-UID is found" \
  wine_servers_case 1 ".wine-$(id -u)/$ours"
check "another program's Wine server folders are not ours" \
  wine_servers_case 0 "wine-XyZ789/$theirs" ".wine-$(id -u)/$theirs" "wine-QqQ000"
check "none is found when nothing is left" wine_servers_case 0

checks_finish "Script checks"
