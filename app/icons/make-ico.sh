#!/usr/bin/env bash
# Makes quorvane.ico (the Windows icon group "MAINICON") from quorvane.svg: seven
# 32-bit images, 256, 48, 40, 32, 24, 20 and 16 pixels square. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
images=()
for size in 256 48 40 32 24 20 16; do
  # Rendered large and scaled down, so the small images stay sharp and keep alpha.
  convert -background none -density 384 quorvane.svg -resize "${size}x${size}" \
    -define png:color-type=6 "PNG32:$work/$size.png"
  images+=("$work/$size.png")
done
convert "${images[@]}" quorvane.ico
identify -format '%wx%h %[bit-depth]-bit %[channels]\n' quorvane.ico
