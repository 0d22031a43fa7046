#!/usr/bin/env bash
# Builds both programs and writes the packages to build/packages/:
#   quorvane_VERSION_amd64.deb          the Linux program (CPack DEB) of the linux
#                                       build the tests run, with Debian's flags
#   Quorvane-VERSION-win64.zip          Quorvane.exe and a Russian README.txt
#   Quorvane-VERSION-win64-tests.zip    the Windows tests and run-tests.cmd
# Then checks the .deb with lintian, its menu entry with desktop-file-validate and
# its AppStream data with appstreamcli, and prints what they say, and each
# package's SHA-256. The same commit gives the same packages anywhere: every time
# stamped into them is the commit's (or SOURCE_DATE_EPOCH), and no path, umask,
# locale or time zone of the machine enters them (scripts/reproducible-check.sh).
#   scripts/package.sh [linux|windows]   one of the two only (default: both)
# Prints "ok: WHAT" or "FAILED: WHAT" for each step and ends with "Packages: N
# passed, N failed"; exits non-zero when a build fails or a check reports an error.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
. scripts/lib/checks.sh
which=${1:-both}
case "$which" in
  linux | windows | both) ;;
  *) echo "usage: $0 [linux|windows]" >&2; exit 2 ;;
esac
scripts/setup.sh all || exit 1
# CPack gives the folders it makes for the .deb's and the zips' entries the rights
# the umask leaves: the packages carry the same ones whoever packs them.
umask 022

out=build/packages
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# cpack BUILD_FOLDER: the build's packages, its output shown only when it fails.
packages_of() {
  cpack --config "$1/CPackConfig.cmake" -B "$work/$(basename "$1")" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; return 1; }
}
linux_deb() {
  scripts/build.sh linux quorvane quorvane_package_docs && packages_of build/linux &&
    rm -f "$out"/quorvane_*.deb && cp "$work"/linux/*.deb "$out"/
}
# CPack's zips carry the packer's user and group ids and more times than one:
# written again from their files alone, in name order, every time the build's
# (scripts/lib/reproducible_zip.py).
reproducible_zips() {  # reproducible_zips BUILD_FOLDER ZIP...
  local epoch
  epoch=$(sed -n 's/^set(CPACK_QUORVANE_SOURCE_DATE_EPOCH "\([0-9]*\)")$/\1/p' "$1/CPackConfig.cmake")
  [ -n "$epoch" ] && shift && python3 scripts/lib/reproducible_zip.py "$epoch" "$@"
}
windows_zips() {
  scripts/build.sh windows && packages_of build/windows && reproducible_zips build/windows "$work"/windows/*.zip &&
    rm -f "$out"/Quorvane-*.zip && cp "$work"/windows/*.zip "$out"/
}

# No folder of this machine may enter a package (it would make the packages of
# two clones differ): the tree's path is looked for in every file of FOLDER.
no_build_path() {  # no_build_path FOLDER
  local found
  found=$(grep -rlaF -- "$PWD" "$1") || return 0
  echo "  $PWD is named inside:"
  sed "s|^$1/|    |" <<<"$found"
  return 1
}

if [ "$which" != linux ]; then
  echo "=== package: Windows build and zips"
  if check "Windows build and zips" windows_zips; then
    mkdir "$work/zips"
    for zip in "$out"/Quorvane-*.zip; do unzip -q -o "$zip" -d "$work/zips"; done
    check "no build path in the zips" no_build_path "$work/zips"
  fi
fi
if [ "$which" != windows ]; then
  echo "=== package: Linux build and .deb"
  check "Linux build and .deb" linux_deb
  deb=$(ls "$out"/quorvane_*_amd64.deb 2>/dev/null | head -n 1)
  if [ -n "$deb" ]; then
    # The checks read the package as it will be installed.
    tree="$work/tree"
    dpkg-deb -x "$deb" "$tree"
    lintian_check() {
      # Errors fail; warnings and notes are shown too. Lintian says it prefers not
      # to run as root, which changes nothing it checks.
      lintian --fail-on error --display-info --pedantic "$deb" 2>&1 | grep -v 'running with root privileges'
      return "${PIPESTATUS[0]}"
    }
    check "no build path in the .deb" no_build_path "$tree"
    desktop_check() { desktop-file-validate "$tree"/usr/share/applications/*.desktop; }
    appstream_check() {
      appstreamcli validate --no-net --pedantic "$tree"/usr/share/metainfo/*.metainfo.xml &&
        appstreamcli validate-tree --no-net "$tree"
    }
    echo "=== package: lintian $(lintian --version | awk '{print $2}')"
    check "lintian reports no error" lintian_check
    echo "=== package: desktop-file-validate"
    check "desktop-file-validate reports no error" desktop_check
    echo "=== package: appstreamcli $(appstreamcli --version | awk '{print $3}')"
    check "appstreamcli validate reports no error" appstream_check
  fi
fi
echo "=== package: written"
ls -l "$out"
# What a rebuild from the same commit must match (README: "Check the packages").
echo "=== package: SHA-256"
(cd "$out" && sha256sum -- *.deb *.zip 2>/dev/null)
name=Packages
[ "$which" = both ] || name="Packages $which"
checks_finish "$name"
