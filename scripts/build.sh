#!/usr/bin/env bash
# Configures and builds one preset (linux, linux-asan or windows), all of it or the
# targets named after it.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-linux}
shift || true
cmake --preset "$preset" -G Ninja >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
