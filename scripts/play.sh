#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it in a window.
# Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target second-look -j "$(nproc)"
exec ./build/release/src/second-look "$@"
