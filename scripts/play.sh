#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it in a window, as a player
# meets it: the prologue on a first launch, the title, loading, the episode list.
# Extra arguments go to the game (try --help); --stage E-S and --scene NAME
# start further on, for development and tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target second-look -j "$(nproc)"
exec ./build/release/src/second-look "$@"
