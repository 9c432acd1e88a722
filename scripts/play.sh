#!/usr/bin/env bash
# Builds the game in Release and starts it in a window. Arguments pass through to quizzlo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target quizzlo -j"$(nproc)"
exec build/release/quizzlo "$@"
