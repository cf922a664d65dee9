#!/usr/bin/env bash
# Screenshots of the episode window: a whole play of stage 1-1 from the menu
# and back (English and Korean), and the window on a tall phone, a 3:4 screen
# and under a cut-out, from the flows in docs/screenshots/menu (made into
# input scripts by scripts/flow-script.py, which follows the content).
# Usage: scripts/episode-screenshots.sh [build dir]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
app="$PWD/${1:-build/release}/src/second-look"
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for lang in en kr; do
  python3 scripts/flow-script.py docs/screenshots/menu/episode_play_1-1.flow "$lang" "$app" > "$work/script.txt"
  rm -rf "$work/data"
  (cd "$work" && "$app" --offscreen --lang "$lang" --data-dir "$work/data" --scene StageSelect \
    --input-script "$work/script.txt" > /dev/null 2>&1)
  for shot in fresh part_played flip clear_page; do
    mv "$work/${shot}_$lang.png" "$out/menu_episode_${shot}_$lang.png"
  done
done
# The first episode button's centre on each screen (canvas units, y up).
for run in "tall 1231 --size 1080x2340" "3x4 718 --size 768x1024" "safe_top 743.5 --safe-top 80"; do
  set -- $run
  name=$1 y=$2
  shift 2
  sed "s/Y/$y/" docs/screenshots/menu/episode_open.flow > "$work/open.flow"
  python3 scripts/flow-script.py "$work/open.flow" en "$app" > "$work/script.txt"
  rm -rf "$work/data"
  (cd "$work" && "$app" --offscreen --lang en --data-dir "$work/data" --scene StageSelect "$@" \
    --input-script "$work/script.txt" > /dev/null 2>&1)
  mv "$work/episode.png" "$out/menu_episode_$name.png"
done
echo "written: $out/menu_episode_*.png"
