#!/usr/bin/env bash
# Screenshots of every window of a stage, in English, Japanese and Russian,
# played offscreen from the flows in docs/screenshots/windows (made into
# input scripts by scripts/flow-script.py, which follows the content).
# Usage: scripts/window-screenshots.sh [build dir]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
app="$PWD/${1:-build/release}/src/second-look"
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for lang in en jp ru; do
  for run in "1-6 play_1-6" "1-1 dialogue_and_time_out_1-1"; do
    set -- $run
    python3 scripts/flow-script.py "docs/screenshots/windows/$2.flow" "$lang" "$app" > "$work/script.txt"
    rm -rf "$work/data"
    (cd "$work" && "$app" --offscreen --lang "$lang" --data-dir "$work/data" --stage "$1" \
      --input-script "$work/script.txt" > /dev/null 2>&1)
  done
  for shot in dialogue option hint evidence clearshow clear overshow over; do
    mv "$work/${shot}_$lang.png" "$out/windows_${shot}_$lang.png"
  done
done
# The game over window with no video to offer: the continue button locked, saying why.
python3 scripts/flow-script.py docs/screenshots/windows/dialogue_and_time_out_1-1.flow ru "$app" > "$work/script.txt"
rm -rf "$work/data"
(cd "$work" && SECOND_LOOK_FAULTS=no_fill "$app" --offscreen --lang ru --data-dir "$work/data" --stage 1-1 \
  --input-script "$work/script.txt" > /dev/null 2>&1)
mv "$work/over_ru.png" "$out/windows_over_no_video_ru.png"
echo "written: $out/windows_*.png"
