#!/usr/bin/env bash
# Builds release versions of both programs and writes the packages to build/packages/:
#   quorvane_VERSION_amd64.deb          the Linux program (CPack DEB)
#   Quorvane-VERSION-win64.zip          Quorvane.exe and a Russian README.txt
#   Quorvane-VERSION-win64-tests.zip    the Windows tests and run-tests.cmd
# Then checks the .deb with lintian, its menu entry with desktop-file-validate and
# its AppStream data with appstreamcli, and prints what they say. Exits non-zero
# when a build fails or a check reports an error. Prints "ok: WHAT" or
# "FAILED: WHAT" for each step.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh all || exit 1

out=build/packages
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
step() {  # step WHAT COMMAND...: runs it, says how it went
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; status=1; fi
}

# The Linux program with Debian's hardening flags, stripped by CPack.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
build_linux() {
  cmake --preset linux-release -G Ninja \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null &&
    cmake --build --preset linux-release -j "$(nproc)" &&
    cpack --config build/linux-release/CPackConfig.cmake -B "$work/linux" >"$work/cpack-linux.log" ||
    { cat "$work/cpack-linux.log" 2>/dev/null; return 1; }
}
build_windows() {
  scripts/build.sh windows &&
    cpack --config build/windows/CPackConfig.cmake -B "$work/windows" >"$work/cpack-windows.log" ||
    { cat "$work/cpack-windows.log" 2>/dev/null; return 1; }
}
echo "=== package: Linux release build and .deb"
step "Linux release build and .deb" build_linux
echo "=== package: Windows release build and zips"
step "Windows release build and zips" build_windows

rm -rf "$out"
mkdir -p "$out"
cp "$work"/linux/*.deb "$work"/windows/*.zip "$out"/ 2>/dev/null
echo "=== package: written"
ls -l "$out"
deb=$(ls "$out"/quorvane_*_amd64.deb 2>/dev/null | head -n 1)
if [ -z "$deb" ]; then
  echo "FAILED: no .deb was written"
  exit 1
fi

# The checks read the package as it will be installed.
tree="$work/tree"
dpkg-deb -x "$deb" "$tree"
lintian_check() {
  # Errors fail; warnings and notes are shown too. Lintian says it prefers not to
  # run as root, which changes nothing it checks.
  lintian --fail-on error --display-info --pedantic "$deb" 2>&1 | grep -v 'running with root privileges'
  return "${PIPESTATUS[0]}"
}
desktop_check() {
  desktop-file-validate "$tree"/usr/share/applications/*.desktop
}
appstream_check() {
  appstreamcli validate --no-net --pedantic "$tree"/usr/share/metainfo/*.metainfo.xml &&
    appstreamcli validate-tree --no-net "$tree"
}
echo "=== package: lintian $(lintian --version | awk '{print $2}')"
step "lintian reports no error" lintian_check
echo "=== package: desktop-file-validate"
step "desktop-file-validate reports no error" desktop_check
echo "=== package: appstreamcli $(appstreamcli --version | awk '{print $3}')"
step "appstreamcli validate reports no error" appstream_check
exit "$status"
