#!/usr/bin/env bash
# Kills the game with SIGKILL at a random moment during play and saves, N
# times over one data folder that starts with a good save, and checks after
# each kill that a whole, readable save is there and that temporary files do
# not pile up. Builds the release app first when it is missing.
#   bash scripts/crash-during-save.sh [N]      (default 1000; CI runs 50)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-1000}"
app="${SL_APP:-build/release/src/second-look}"
if [ ! -x "$app" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target second-look -j 6
fi
key="$(sed -n 's/^cipher_key *= *\([0-9]*\).*/\1/p' config/second-look.ini | head -n1)"
hexkey="$(printf '%s' "$key" | od -An -tx1 | tr -d ' \n')"
data="$(mktemp -d /tmp/sl-crash-XXXXXX)"
trap 'rm -rf "$data"' EXIT
save="$data/user/player.xml"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# A whole save: deciphers with the key and holds the ten episodes of ten stages.
readable() {
  local plain
  plain="$(openssl enc -d -aes-256-ecb -K "$hexkey" -base64 -A -in "$1" 2>/dev/null)" || return 1
  [[ "$plain" == "<player><data "* && "$plain" == *"</episode_list></data></player>" ]] || return 1
  [ "$(grep -o '<episode ' <<<"$plain" | wc -l)" -eq 10 ] || return 1
  [ "$(grep -o '<stage ' <<<"$plain" | wc -l)" -eq 100 ] || return 1
}

"$app" --offscreen --stage 1-1 --frames 200 --data-dir "$data" >/dev/null 2>&1
readable "$save" || { echo "crash-during-save: the first run left no good save" >&2; exit 1; }

good=0
for ((i = 1; i <= runs; i++)); do
  # A stage start saves once its opening fade is over (about 100 frames) and
  # the quit after the last frame saves again: the kill falls before, during
  # or after either.
  frames=$((60 + RANDOM % 240))
  stage="$((1 + RANDOM % 5))-$((1 + RANDOM % 10))"
  "$app" --offscreen --stage "$stage" --frames "$frames" --size 320x480 --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  temps=$(find "$data/user" -name '.player.xml.tmp-*' | wc -l)
  broken=$(find "$data/user" -name 'player.xml.broken-*' | wc -l)
  if readable "$save" && [ "$temps" -le 1 ] && [ "$broken" -eq 0 ]; then
    good=$((good + 1))
  else
    echo "crash-during-save: run $i ($stage, $frames frames): readable=$(readable "$save" && echo yes || echo no) temporaries=$temps broken=$broken" >&2
  fi
done
# One clean start removes what the last kill left.
"$app" --offscreen --stage 1-1 --frames 2 --data-dir "$data" >/dev/null 2>&1
left=$(find "$data/user" -name '.player.xml.tmp-*' | wc -l)
echo "crash-during-save: $good/$runs kills left a whole readable save; $left temporary files after a clean start"
[ "$good" -eq "$runs" ] && [ "$left" -eq 0 ]
