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
  # npm may come with another repository's nodejs, which conflicts with Debian's npm.
  if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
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
NODE_PATH=$(realpath "$(dirname "$(dpkg -L node-acorn | grep -m1 "/acorn/package.json$")")/..")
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

# --- The game -------------------------------------------------------------------
# The asset tree comes from the desktop build's generator (a native program).
ASSETS=${SL_WEB_ASSETS:-$ROOT/build/release/assets}
if [ ! -f "$ASSETS/full_data.xml" ]; then
  echo "web.sh: generating the asset tree with the desktop build"
  bash scripts/setup.sh
  cmake --preset release >/dev/null
  cmake --build --preset release --target sl_assets -j"${SL_JOBS:-6}"
fi
cmake --preset web >/dev/null
cmake --build --preset web -j"${SL_JOBS:-6}"
SITE=$ROOT/build/web/site
python3 web/pack.py --assets "$ASSETS" --game build/web/src --out "$SITE"

case $MODE in
  build) exit 0 ;;
  serve)
    if [ "$HOST" = 0.0.0.0 ]; then
      echo "web.sh: open http://$(hostname -I 2>/dev/null | awk '{print $1}'):$PORT/ on a phone on the same network"
    fi
    exec python3 web/serve.py "$SITE" --host "$HOST" --port "$PORT" ;;
esac

# --- Browser tests and benchmarks ------------------------------------------------
# playwright-core from npm drives Debian's chromium; it never downloads a browser.
TOOLS=$HOME/.cache/second-look-web/node
if [ ! -f "$TOOLS/node_modules/playwright-core/package.json" ]; then
  mkdir -p "$TOOLS"
  (cd "$TOOLS" && [ -f package.json ] || echo '{"private":true}' >"$TOOLS/package.json")
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$TOOLS" --no-audit --no-fund playwright-core@1 >/dev/null
fi
export NODE_PATH=$TOOLS/node_modules
export SL_CHROMIUM=${SL_CHROMIUM:-$(command -v chromium || true)}
# A free port of the loopback unless one is given: two checkouts testing at once
# must never reach each other's server (and so test another build).
TEST_PORT=${SL_WEB_TEST_PORT:-$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')}
python3 web/serve.py "$SITE" --host 127.0.0.1 --port "$TEST_PORT" &
SERVER=$!
trap 'kill $SERVER 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  kill -0 "$SERVER" 2>/dev/null || { echo "web: the test server did not start on port $TEST_PORT" >&2; exit 1; }
  curl -sf -o /dev/null "http://127.0.0.1:$TEST_PORT/packs.json" && break
  sleep 0.1
done
export SL_WEB_URL=http://127.0.0.1:$TEST_PORT/
case $MODE in
  test) node web/tests/play.cjs ;;
  bench) node bench/web.cjs ;;
esac
