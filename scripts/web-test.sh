#!/usr/bin/env bash
# Tests the browser build in Debian's chromium, headless: builds build/web (scripts/web.sh) and
# the desktop program whose map screenshot the browser's is compared with, installs the pinned
# puppeteer-core (npm ci; it downloads no browser) and runs tests/web/web-test.mjs with node's
# test runner against build/web served on 127.0.0.1 at a free port.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-$(nproc)}
JOBS=$jobs scripts/web.sh

# The desktop's headless map, the same screen at the same size, after the same time.
if [ ! -f build/CMakeCache.txt ]; then cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null; fi
cmake --build build -j "$jobs" --target quizzlo >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/quizzlo --headless --seed 1 --size 1280x720 --data-dir "$work/data" --frames 180 \
  --screenshot "$work/desktop-map.png" >/dev/null

cd tests/web
npm ci --no-audit --no-fund --loglevel=error >/dev/null
QUIZZLO_WEB="$root/build/web" QUIZZLO_WEB_BARE="$root/build/web-bare" \
  QUIZZLO_DESKTOP_MAP="$work/desktop-map.png" \
  node --test --test-concurrency=1 web-test.mjs
