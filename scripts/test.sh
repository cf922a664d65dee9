#!/usr/bin/env bash
# Sets up the machine, builds and runs the whole test suite.
#   bash scripts/test.sh          release build (tests + benchmarks built, tests run)
#   bash scripts/test.sh asan     the same tests under AddressSanitizer + UBSan
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
bash scripts/setup.sh
jobs="$(nproc)"

# The sanitizer build reuses the release build's generated assets.
cmake --preset release >/dev/null
if [ "$preset" != "release" ]; then
  cmake --build --preset release --target sl_assets -j "$jobs"
fi
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
