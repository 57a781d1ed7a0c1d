#!/usr/bin/env bash
# Builds wavepick (installing what is missing) and starts it in the folder
# this was called from. The program lands in build/wavepick; its one result
# line goes to standard output, the build's chatter to standard error.
set -euo pipefail
caller=$PWD
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
source scripts/deps.sh
packages=("${HOST_BUILD_PACKAGES[@]}")
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  packages+=("${DESKTOP_BUILD_PACKAGES[@]}")
fi
install_packages "${packages[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >&2
cmake --build build -j"$(nproc)" >&2
cd "$caller"
exec "$repo/build/wavepick" "$@"
