#!/usr/bin/env bash
# Builds the C and C++ libraries the game links, from Debian's own source
# packages, with emscripten, into one static prefix outside the checkout:
#   bash scripts/web-deps.sh PREFIX
# scripts/web.sh calls it when the cache for the current versions is missing.
# Nothing is downloaded but Debian's source packages; emscripten's ports stay
# unused (their cache is frozen in Debian's package, and they download).
set -euo pipefail

PREFIX=$1
JOBS=${SL_WEB_JOBS:-6}
WORK=$PREFIX.work
rm -rf "$PREFIX" "$WORK"
mkdir -p "$PREFIX/include" "$PREFIX/lib" "$WORK"
cd "$WORK"

log() { printf 'web-deps: %s (%ss)\n' "$*" "$SECONDS"; }

# unpack SOURCE-PACKAGE: fetches and unpacks one Debian source package, prints its folder.
unpack() {
  mkdir -p "src-$1"
  (cd "src-$1" && rm -rf tree && apt-get source --download-only -qq "$1" >/dev/null 2>&1 &&
    dpkg-source --no-check -x ./*.dsc tree >/dev/null)
  echo "$WORK/src-$1/tree"
}

# cmake_lib SOURCE-FOLDER [OPTIONS...]: one CMake library into the prefix.
cmake_lib() {
  local src=$1
  shift
  emcmake cmake -S "$src" -B "$src/build-web" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$src/build-web.log" 2>&1 ||
    { tail -40 "$src/build-web.log"; exit 1; }
  cmake --build "$src/build-web" -j"$JOBS" >>"$src/build-web.log" 2>&1 &&
    cmake --install "$src/build-web" >>"$src/build-web.log" 2>&1 ||
    { tail -40 "$src/build-web.log"; exit 1; }
}

# Every source package is fetched at once while SDL2 configures (the slow part).
for pkg in zlib libpng1.6 freetype harfbuzz libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer pugixml openssl libinih; do
  unpack "$pkg" >/dev/null
done
log "sources unpacked"

build_zlib() {
  local s=$WORK/src-zlib/tree
  (cd "$s" && emconfigure ./configure --static --prefix="$PREFIX" >/dev/null &&
    emmake make -j"$JOBS" libz.a >/dev/null && emmake make install >/dev/null)
}

build_sdl2() {
  cmake_lib "$WORK/src-libsdl2/tree" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_openssl() {
  local s=$WORK/src-openssl/tree
  # Configure straight, not through emconfigure (that names the compiler "ememcc").
  (cd "$s" && CC=emcc CXX=em++ AR=emar RANLIB=emranlib ./Configure linux-generic32 \
    --prefix="$PREFIX" --libdir=lib --openssldir="$PREFIX/ssl" \
    no-asm no-threads no-shared no-tests no-dso no-engine no-async no-afalgeng no-ui-console \
    no-sock no-ssl3 no-dtls no-comp no-ocsp no-srp no-ct no-cms no-ts \
    no-camellia no-seed no-idea no-rc2 no-rc4 no-rc5 no-md4 no-mdc2 no-whirlpool no-bf \
    no-cast no-des no-sm2 no-sm3 no-sm4 no-aria no-siphash no-blake2 no-ec2m \
    -Os >build-web.log 2>&1 &&
    make -j"$JOBS" build_libs >>build-web.log 2>&1 && make install_dev >>build-web.log 2>&1) ||
    { tail -40 "$s/build-web.log"; exit 1; }
}

# SDL2 and OpenSSL do not depend on the others: build them beside the chain
# zlib -> libpng -> freetype -> harfbuzz.
build_sdl2 & sdl_pid=$!
build_openssl & ssl_pid=$!

build_zlib
log "zlib"
cmake_lib "$WORK/src-libpng1.6/tree" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF \
  -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
log "libpng"
cmake_lib "$WORK/src-freetype/tree" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
log "freetype"
cmake_lib "$WORK/src-harfbuzz/tree" -DCMAKE_INSTALL_INCLUDEDIR=include -DHB_HAVE_FREETYPE=ON \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
log "harfbuzz"
cmake_lib "$WORK/src-pugixml/tree" -DPUGIXML_BUILD_TESTS=OFF
log "pugixml"

# inih has no CMake build and meson is not needed for two files. Both files
# get the same handler flags (a mismatch traps in wasm as a bad signature).
s=$WORK/src-libinih/tree
emcc -O2 -c "$s/ini.c" -o "$WORK/ini.o"
em++ -O2 -c "$s/cpp/INIReader.cpp" -I"$s" -o "$WORK/INIReader.o"
emar rcs "$PREFIX/lib/libinih.a" "$WORK/ini.o"
emar rcs "$PREFIX/lib/libINIReader.a" "$WORK/INIReader.o"
cp "$s/ini.h" "$PREFIX/include/"
cp "$s/cpp/INIReader.h" "$PREFIX/include/"
mkdir -p "$PREFIX/lib/pkgconfig"
cat >"$PREFIX/lib/pkgconfig/inih.pc" <<PC
prefix=$PREFIX
Name: inih
Description: simple .INI file parser
Version: 55
Libs: -L\${prefix}/lib -linih
Cflags: -I\${prefix}/include
PC
cat >"$PREFIX/lib/pkgconfig/INIReader.pc" <<PC
prefix=$PREFIX
Name: INIReader
Description: simple .INI file parser for C++
Version: 55
Requires: inih
Libs: -L\${prefix}/lib -lINIReader
Cflags: -I\${prefix}/include
PC
log "inih"

# Header-only libraries: copied in, since their CMake and pkg-config files name
# the system include folder, which would pull glibc's headers into the build.
cp -r /usr/include/glm "$PREFIX/include/"
cp -r /usr/include/CLI "$PREFIX/include/"
log "glm, CLI11"

wait $sdl_pid || { echo "web-deps: SDL2 failed"; exit 1; }
log "SDL2"
cmake_lib "$WORK/src-libsdl2-image/tree" -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF
log "SDL2_image"
cmake_lib "$WORK/src-libsdl2-ttf/tree" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
log "SDL2_ttf"
cmake_lib "$WORK/src-libsdl2-mixer/tree" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON
log "SDL2_mixer"
wait $ssl_pid || { echo "web-deps: OpenSSL failed"; exit 1; }
log "OpenSSL"

cd /
rm -rf "$WORK"
log "done"
