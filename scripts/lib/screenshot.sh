# Sourced by the screenshot scripts (bash): the arguments they share.
#   screenshot_arguments PLATFORM DEFAULT_NAME BUILD_FOLDER [OUTPUT.png] [light|dark] [report]
# sets build and output (absolute paths), dark (0 or 1) and report ("report" or
# empty); a wrong argument ends the script with its usage and exit code 2.
screenshot_arguments() {
  local platform=$1 default_name=$2
  shift 2
  if [ $# -lt 1 ]; then
    echo "usage: $0 ${platform}_BUILD_FOLDER [OUTPUT.png] [light|dark] [report]" >&2
    exit 2
  fi
  build=$(cd "$1" 2>/dev/null && pwd) || { echo "no build folder $1" >&2; exit 2; }
  output=$(realpath -m "${2:-$build/$default_name}")
  case "${3:-light}" in
    light) dark=0 ;;
    dark) dark=1 ;;
    *) echo "theme must be light or dark, not $3" >&2; exit 2 ;;
  esac
  report=${4:-}
}
