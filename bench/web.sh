#!/usr/bin/env bash
# The browser build's figures (not a test): load times, memory, processor
# time, frame times of a pinch and download sizes, in Debian's headless
# chromium at a phone's viewport. Sets up and builds as scripts/web.sh does.
#   bash bench/web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
exec bash scripts/web.sh bench "$@"
