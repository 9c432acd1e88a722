#!/usr/bin/env bash
# Builds the browser version of the game into build/web/ (index.html, quizzlo.js, quizzlo.wasm,
# quizzlo.data) with Debian's emscripten. The libraries (SDL2, SDL2_image, SDL2_ttf with
# freetype, SDL2_mixer, box2d, zstd) are built from Debian's own source packages, once, into a
# cache folder named by their versions outside the clone, so later builds and CI runs reuse them:
# ${QUIZZLO_WEB_CACHE:-~/.cache/quizzlo-web}/<versions>/ (XDG_CACHE_HOME is honoured).
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve build/web on 127.0.0.1 and print the address
#   scripts/web.sh --libs     print the library folder (building it if need be) and stop
# JOBS=N sets the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mode=build
case "${1:-}" in
  "") ;;
  --serve) mode=serve ;;
  --libs) mode=libs ;;
  *) echo "usage: scripts/web.sh [--serve|--libs]" >&2; exit 2 ;;
esac
jobs=${JOBS:-$(nproc)}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

scripts/deps.sh emscripten node-acorn chromium dpkg-dev python3 >&2
# Debian's emscripten runs its optimizer on the machine's node, which finds acorn only here.
export NODE_PATH=/usr/share/nodejs
export EMCC_SKIP_SANITY_CHECK=1

# name of the Debian package whose source is built, then the version the machine's lists offer
binaries=(libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfreetype-dev libsdl2-mixer-dev
          libbox2d-dev libzstd-dev)
versions="emscripten=$(dpkg-query -W -f='${Version}' emscripten)"
for b in "${binaries[@]}"; do
  v=$(apt-cache policy "$b" | awk '/Candidate:/ {print $2}')
  if [ -z "$v" ] || [ "$v" = "(none)" ]; then
    $sudo apt-get update -qq
    v=$(apt-cache policy "$b" | awk '/Candidate:/ {print $2}')
  fi
  versions+=" $b=$v"
done
key=$(echo "$versions" | sha256sum | cut -c1-16)
cache=${QUIZZLO_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/quizzlo-web}
libs=$cache/$key
prefix=$libs/prefix

# Adds a deb-src entry for each deb entry of the machine's own Debian lists, so that no mirror's
# name is written anywhere but where the machine already has it.
add_deb_src() {
  local list=/etc/apt/sources.list.d/quizzlo-deb-src.sources
  [ -f "$list" ] && return 0
  local out
  out=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q '^Types:.*\bdeb\b' "$f" && grep -qi 'debian' "$f" || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" >>"$out"
    echo >>"$out"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    grep -E '^deb\s' "$f" | grep -i debian | sed -e 's/^deb\s/deb-src /' >>"${out}.list" || true
  done
  if [ -s "${out}.list" ]; then
    $sudo install -m 644 "${out}.list" /etc/apt/sources.list.d/quizzlo-deb-src.list
  fi
  if [ -s "$out" ]; then $sudo install -m 644 "$out" "$list"; fi
  rm -f "$out" "${out}.list"
  $sudo apt-get update -qq
}

# Configures, builds and installs one CMake project as static WebAssembly into the prefix.
cmake_lib() {
  local src=$1
  shift
  emcmake cmake -S "$src" -B "$src/build-web" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$src.configure.log" 2>&1 ||
    { tail -40 "$src.configure.log" >&2; return 1; }
  cmake --build "$src/build-web" -j "$jobs" >"$src.build.log" 2>&1 ||
    { tail -40 "$src.build.log" >&2; return 1; }
  cmake --install "$src/build-web" >>"$src.build.log" 2>&1
}

build_libs() {
  echo "Building the browser libraries into $libs (once)" >&2
  add_deb_src
  local work
  rm -rf "$cache"/work.*  # what a stopped build left
  work=$(mktemp -d "$cache/work.XXXXXX")
  (
    cd "$work"
    local pins=()
    for pair in $versions; do
      case "$pair" in emscripten=*) ;; *) pins+=("$pair") ;; esac
    done
    # As root apt cannot drop to its sandbox user for a folder that user cannot write to.
    apt-get source -qq -o APT::Sandbox::User=root --download-only "${pins[@]}" >apt-source.log 2>&1 ||
      { cat apt-source.log >&2; exit 1; }
    for dsc in *.dsc; do dpkg-source -x --no-check "$dsc" >/dev/null; done
    src() { find . -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }
    local t0=$SECONDS
    # Only what the game links: no shared objects, tests, samples or tools, and no codec the
    # game does not read (its sounds are made at run time, its art is SVG, its rasters its own).
    cmake_lib "$(src libzstd)/build/cmake" -DZSTD_BUILD_PROGRAMS=OFF -DZSTD_BUILD_SHARED=OFF \
      -DZSTD_BUILD_TESTS=OFF -DZSTD_MULTITHREAD_SUPPORT=OFF -DZSTD_LEGACY_SUPPORT=OFF
    cmake_lib "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
      -DBOX2D_BUILD_DOCS=OFF
    cmake_lib "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
      -DSDL_THREADS=OFF
    cmake_lib "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    cmake_lib "$(src libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
      -DSDL2TTF_HARFBUZZ=OFF
    cmake_lib "$(src libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
      -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF \
      -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
      -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
      -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
      -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON
    cmake_lib "$(src libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
      -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
      -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
      -DSDL2MIXER_WAVE=ON
    mkdir -p "$prefix/include"
    cp -r /usr/include/nlohmann "$prefix/include/"  # headers only
    echo "libraries built in $((SECONDS - t0)) s" >&2
  )
  rm -rf "$work"
  echo "$versions" | tr ' ' '\n' >"$prefix/VERSIONS"
}

mkdir -p "$cache"
if [ ! -f "$prefix/VERSIONS" ]; then
  rm -rf "$prefix"
  build_libs
fi
if [ "$mode" = libs ]; then
  echo "$prefix"
  exit 0
fi

# The game, from the same sources as the desktop build.
obj=build/web-obj
out=build/web
emcmake cmake -S . -B "$obj" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DQZ_WEB_PREFIX="$prefix" >"$obj.configure.log" 2>&1 || { cat "$obj.configure.log" >&2; exit 1; }
cmake --build "$obj" -j "$jobs" --target quizzlo
rm -rf "$out"
mkdir -p "$out/loader"
cp "$obj/quizzlo.js" "$obj/quizzlo.wasm" "$obj/quizzlo.data" "$out/"
for art in load_bg title_logo mascot_idle0 progress_back progress_fill; do
  cp "assets/sprites/ui/$art.svg" "$out/loader/"
done
cp packaging/quizzlo.svg "$out/loader/icon.svg"
sizes=$(printf '{"quizzlo.wasm": %d, "quizzlo.data": %d}' "$(stat -c %s "$out/quizzlo.wasm")" \
  "$(stat -c %s "$out/quizzlo.data")")
sed -e "s|__FILE_SIZES__|$sizes|" web/index.html >"$out/index.html"

# The floor of the start-up figures: a bare SDL program built the same way (not shipped).
mkdir -p build/web-bare
emcc -O2 tests/web/bare/bare.c -I"$prefix/include/SDL2" "$prefix/lib/libSDL2.a" \
  -sENVIRONMENT=web -o build/web-bare/bare.js
cp tests/web/bare/index.html build/web-bare/

# What a player downloads, each file compressed as the server sends it.
total=0
for f in $(cd "$out" && find . -type f | sort); do
  z=$(gzip -9 -c "$out/$f" | wc -c)
  total=$((total + z))
  printf '  %-28s %9d bytes, %8d gzip\n' "${f#./}" "$(stat -c %s "$out/$f")" "$z"
done
echo "build/web: $total bytes to download (gzip)"

if [ "$mode" = serve ]; then
  exec node tests/web/serve.mjs "$out"
fi
