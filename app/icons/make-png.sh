#!/usr/bin/env bash
# Makes the PNG icons the Linux package installs into the hicolor theme from
# quorvane.svg: hicolor/SIZExSIZE/quorvane.png, 32-bit with alpha. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}"
  # Rendered large and scaled down, so the small images stay sharp and keep alpha.
  convert -background none -density 384 quorvane.svg -resize "${size}x${size}" \
    -define png:color-type=6 -strip "PNG32:hicolor/${size}x${size}/quorvane.png"
done
identify -format '%f %wx%h %[channels]\n' hicolor/*/quorvane.png
