#!/usr/bin/env bash
# The game in the browser.
#   bash scripts/web.sh [--host ADDR] [--port N]   set up, build and serve on port 8080
#   bash scripts/web.sh test                        set up, build and run the browser tests
#   bash scripts/web.sh build                       set up and build only
# Sets up Debian's emscripten, chromium and fonttools, builds the C and C++
# libraries from Debian's source packages once into a cache outside the
# checkout (~/.cache/second-look-web/<versions>), reused while the versions match.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

MODE=serve
HOST=127.0.0.1
PORT=8080
while [ $# -gt 0 ]; do
  case $1 in
    test | build | serve | bench | deps) MODE=$1 ;;
    --host) HOST=$2; shift ;;
    --port) PORT=$2; shift ;;
    -h | --help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# --- Packages ---------------------------------------------------------------
WEB_PACKAGES=(emscripten node-acorn chromium python3-fonttools dpkg-dev nodejs npm
  cmake ninja-build pkg-config libglm-dev libcli11-dev fonts-noto-cjk fonts-noto-cjk-extra)
missing=()
for p in "${WEB_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Debian's source packages of the libraries come from a deb-src entry for bookworm.
SRC_LIST=/etc/apt/sources.list.d/second-look-src.sources
if [ ! -f "$SRC_LIST" ]; then
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
    $SUDO tee "$SRC_LIST" >/dev/null
  NEED_UPDATE=1
fi
if [ ${#missing[@]} -gt 0 ] || [ -n "${NEED_UPDATE:-}" ]; then
  $SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "web.sh: installing ${missing[*]}"
  # nodejs may come from another repository that already carries npm.
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y \
    --no-install-recommends "${missing[@]}" ||
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y \
      --no-install-recommends "${missing[@]/npm/}"
fi
# emcc finds acorn only through NODE_PATH.
NODE_PATH=$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')")/..
export NODE_PATH

# --- Libraries ----------------------------------------------------------------
SOURCES=(zlib libpng1.6 freetype harfbuzz libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer pugixml openssl libinih)
versions=$(
  emcc --version | head -1
  for s in "${SOURCES[@]}"; do apt-cache showsrc --only-source "$s" 2>/dev/null | grep -m1 '^Version:' | sed "s/^/$s /"; done
  dpkg-query -W -f='${Version}\n' libglm-dev libcli11-dev
  cat scripts/web-deps.sh
)
KEY=$(printf '%s' "$versions" | sha256sum | cut -c1-16)
DEPS=$HOME/.cache/second-look-web/deps-$KEY
if [ ! -f "$DEPS/.done" ]; then
  echo "web.sh: building the libraries into $DEPS (once for these versions)"
  bash scripts/web-deps.sh "$DEPS"
  touch "$DEPS/.done"
fi
export SL_WEB_DEPS=$DEPS
[ "$MODE" = deps ] && exit 0
