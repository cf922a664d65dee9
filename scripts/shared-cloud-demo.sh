#!/usr/bin/env bash
# Two installs of the game sharing one cloud folder, as two computers syncing
# a folder would: install A signs in as "Ann" and spends a hint, install B
# (a first start) signs in as Ann and finds A's hint count, spends one, and A
# starts again. Prints the service lines of each run's trace.
#
#   scripts/shared-cloud-demo.sh [build dir] [work folder]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
work="${2:-$(mktemp -d)}"
game="$build/src/second-look"
mkdir -p "$work"
rm -rf "$work/a" "$work/b" "$work/cloud"
sed "s|^cloud_folder =.*|cloud_folder = $work/cloud|" "$here/config/second-look.ini" > "$work/settings.ini"

# Sign in by typing the name (only when the screen asks), spend a hint once play has begun, quit.
cat > "$work/sign-in.txt" <<'SCRIPT'
0.5  type  Ann
0.7  enter
8.0  tap   canvas 120 40
10.0 quit
SCRIPT

run() {
    local name="$1" data="$2"
    echo "== $name"
    "$game" --offscreen --settings "$work/settings.ini" --data-dir "$data" --stage 1-1 --sign-in \
        --trace --input-script "$work/sign-in.txt" 2>/dev/null |
        grep -E "games (sign-in|load|read|open|commit|save)|save read|UseHint" | sed 's/^trace [0-9]* //'
}

run "install A, first start" "$work/a"
run "install B, first start on another computer" "$work/b"
run "install A, next start" "$work/a"
echo "== cloud folder"
(cd "$work/cloud" && find . -type f | sort)
