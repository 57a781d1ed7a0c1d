#!/usr/bin/env bash
# Builds wavepick (installing what is missing) and starts it. The program
# lands in build/wavepick; its one result line goes to standard output.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
install_packages "${HOST_BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >&2
cmake --build build -j"$(nproc)" >&2
exec build/wavepick "$@"
