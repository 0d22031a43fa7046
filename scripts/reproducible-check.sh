#!/usr/bin/env bash
# Builds the three packages twice from one commit, as two people far apart would,
# and compares them byte for byte:
#   - two clones of the commit at different paths (the second deeper and longer);
#   - umask 022, time zone UTC and an English locale for the first; umask 077,
#     Kamchatka's time zone (UTC+12) and a Russian locale for the second;
#   - the second started a minute after the first has ended, so every clock
#     reading differs.
# Each build is scripts/package.sh of its clone, with nothing set but the above:
# the time stamped into both is the commit's.
#   scripts/reproducible-check.sh [COMMIT [linux|windows]]
#       COMMIT: default HEAD (uncommitted changes are not part of it); linux or
#       windows: the packages of that side only (default: all three)
# Prints each package's SHA-256 from both builds, "ok: NAME is the same in both
# builds" or "FAILED: ...", and, for a package that differs, each file inside it
# that differs (in its bytes or in its entry: time, mode, owner, order). Ends with
# "Reproducible: N passed, N failed"; exits non-zero when a build fails or a
# package differs. Needs what scripts/package.sh needs; leaves nothing behind.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib/checks.sh"
commit=$(git -C "$root" rev-parse --verify --quiet "${1:-HEAD}^{commit}") ||
  { echo "no commit ${1:-HEAD} in $root" >&2; exit 2; }
side=${2:-both}
case "$side" in
  linux | windows | both) ;;
  *) echo "usage: $0 [COMMIT [linux|windows]]" >&2; exit 2 ;;
esac
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-reproducible.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
first="$work/a/quorvane"
second="$work/second-clone/at/a/longer/path/Quorvane-src"
started=$SECONDS

# build CLONE UMASK TZ LOCALE: a fresh clone of the commit, packaged; its output
# kept in CLONE.log.
build() {
  local clone=$1
  mkdir -p "$(dirname "$clone")"
  git clone --quiet --no-checkout "$root" "$clone" && git -C "$clone" checkout --quiet "$commit" || return 1
  echo "=== reproducible: packages of $commit in $clone (umask $2, TZ=$3, LANG=$4), $(date -u '+%H:%M:%S UTC')"
  (
    cd "$clone" || exit 1
    umask "$2"
    unset LC_ALL LC_CTYPE LC_MESSAGES LC_TIME LANGUAGE SOURCE_DATE_EPOCH
    # Every object compiled here and now: a cached one could hide a difference.
    export TZ=$3 LANG=$4 CCACHE_DISABLE=1
    scripts/package.sh "$side"
  ) >"$clone.log" 2>&1 || { tail -n 40 "$clone.log"; return 1; }
  grep -E '^(ok|FAILED): ' "$clone.log" | sed 's/^/  /'
}

check "first build" build "$first" 022 UTC en_US.UTF-8 || exit 1
echo "--- a minute's wait"
sleep 60
check "second build" build "$second" 077 Asia/Kamchatka ru_RU.UTF-8 || exit 1

# unpack PACKAGE FOLDER: the files inside PACKAGE into FOLDER/files and a listing
# of their entries (times, modes, owners, order) into FOLDER/entries.
unpack() {
  local package=$1 into=$2 member
  mkdir -p "$into/files"
  case "$package" in
    *.deb)
      (cd "$into/files" && ar x "$package") || return 1
      ar tv "$package" >"$into/entries"
      for member in "$into"/files/*.tar*; do
        mkdir "$member.d"
        tar -xf "$member" -C "$member.d" --no-same-owner || return 1
        { echo "${member##*/}:"; tar -tvv --full-time --numeric-owner -f "$member"; } >>"$into/entries"
        rm "$member"
      done
      ;;
    *.zip)
      unzip -q "$package" -d "$into/files" || return 1
      TZ=UTC zipinfo -l -T "$package" | tail -n +2 >"$into/entries"
      ;;
  esac
}

# differences A B: each file inside that differs between the unpacked A and B.
differences() {
  local a=$1 b=$2 name found=0
  while IFS= read -r name; do
    if [ ! -e "$a/files/$name" ]; then
      echo "    $name: only in the second build"; found=1
    elif [ ! -e "$b/files/$name" ]; then
      echo "    $name: only in the first build"; found=1
    elif [ -f "$a/files/$name" ] && ! cmp -s "$a/files/$name" "$b/files/$name"; then
      echo "    $name: its bytes differ ($(cmp "$a/files/$name" "$b/files/$name" 2>&1 | sed 's/.*: //'))"; found=1
    fi
  done < <({ (cd "$a/files" && find . -mindepth 1); (cd "$b/files" && find . -mindepth 1); } | sort -u)
  if ! cmp -s "$a/entries" "$b/entries"; then
    echo "    the entries differ (time, mode, owner or order):"
    diff "$a/entries" "$b/entries" | grep '^[<>]' | head -n 20 | sed 's/^/      /'
    found=1
  fi
  ((found)) || echo "    every file and entry inside is the same: the package's own headers differ"
}

same_package() {
  local name=$1 a=$first/build/packages/$1 b=$second/build/packages/$1
  [ -f "$a" ] && [ -f "$b" ] || { echo "  $name is missing from a build"; return 1; }
  cmp -s "$a" "$b" && return 0
  unpack "$a" "$work/unpacked/$name/first" && unpack "$b" "$work/unpacked/$name/second" &&
    differences "$work/unpacked/$name/first" "$work/unpacked/$name/second"
  return 1
}

echo "=== reproducible: SHA-256 of the packages"
for clone in "$first" "$second"; do
  echo "  ${clone#"$work"/}:"
  (cd "$clone/build/packages" && sha256sum -- *) | sed 's/^/    /'
done
for package in "$first"/build/packages/*; do
  name=${package##*/}
  check "$name is the same in both builds" same_package "$name"
done
echo "took $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
checks_finish Reproducible
