#!/usr/bin/env bash
# Screenshots of the title, the episode list, the games service's screens and
# the stage's title card and zoom, played offscreen in several languages and
# screens (640 x 960, a tall 540 x 1170 phone, a 768 x 1024 tablet).
# Usage: scripts/screen-screenshots.sh [build dir]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
app="$PWD/${1:-build/release}/src/second-look"
out=$PWD/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# run NAME LANG SIZE SCRIPT-TEXT ARGS...: one offscreen run that writes shot.png as NAME.
run() {
  local name=$1 lang=$2 size=$3 script=$4
  shift 4
  rm -rf "$work/data" "$work/shot.png"
  printf '%b' "$script" > "$work/script.txt"
  (cd "$work" && "$app" --offscreen --lang "$lang" --size "$size" --data-dir "$work/data" \
    --input-script "$work/script.txt" "$@" > /dev/null 2>&1)
  mv "$work/shot.png" "$out/$name.png"
}
# The title on a first start, on each screen.
run title en 640x960 '3.5 screenshot shot.png\n' --scene Title
run title_tall en 540x1170 '3.5 screenshot shot.png\n' --scene Title
run title_3x4 en 768x1024 '3.5 screenshot shot.png\n' --scene Title
# The episode list of a new player, on each screen, and in four more languages.
run menu_list_new_player en 640x960 '2.0 screenshot shot.png\n' --scene StageSelect
run menu_list_tall_cutout jp 540x1170 '2.0 screenshot shot.png\n' --scene StageSelect --safe-top 80
run menu_list_3x4 de 768x1024 '2.0 screenshot shot.png\n' --scene StageSelect
for lang in kr ru; do
  run "menu_list_$lang" "$lang" 640x960 '2.0 screenshot shot.png\n' --scene StageSelect
done
# The quit question after the back key.
run menu_quit_de de 768x1024 '1.0 back\n1.8 screenshot shot.png\n' --scene StageSelect
# The games service: signing in by name, then the achievements.
run services_sign_in_name de 640x960 '1.0 type Ann\n1.5 screenshot shot.png\n' --sign-in --scene StageSelect
for run_args in "en 640x960" "de 640x960" "jp 540x1170" "ru 768x1024"; do
  set -- $run_args
  run "services_achievements_$1" "$1" "$2" '1.0 type Ann\n1.2 enter\n4.0 screenshot shot.png\n' \
    --sign-in --show-achievements --scene StageSelect
done
mv "$out/services_achievements_en.png" "$out/services_achievements.png"
# The stage: its title card, then a pinch and a drag with the minimap.
run 01_title_card en 640x960 '2.4 screenshot shot.png\n' --stage 1-3
run 06_zoom_pan_minimap en 640x960 \
  '4.0 pinch world 0 1.5 0.4 1.6 0.6\n5.0 drag canvas 300 700 200 640 0.4\n6.0 screenshot shot.png\n' --stage 1-3
echo "written: $out (title, menu, services and stage shots)"
