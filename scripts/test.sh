#!/usr/bin/env bash
# Builds twice (normal, and with AddressSanitizer + UndefinedBehaviorSanitizer), runs the whole
# test suite and the asset and level checks on both, then the threaded tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh clang libclang-rt-dev
source scripts/sanitized-build.sh
jobs=$(nproc)
start=$(date +%s)

run_suite() {  # build-dir, cmake flags...
  local dir=$1; shift
  echo "== $dir"
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
  "$dir/quizzlo" --check-assets
  "$dir/quizzlo" --check-levels | tail -n 1
}

# The release suite holds the test "package" too: the .deb made, checked with lintian, installed
# into a throwaway root, run and purged (packaging/test-package.sh).
run_suite build/release -DCMAKE_BUILD_TYPE=Release
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp \
  run_suite "$QZ_SANITIZED_BUILD" "${QZ_SANITIZED_CMAKE[@]}"

echo "== build/tsan"
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -g1" -DQZ_TSAN=ON >/dev/null
cmake --build build/tsan --target tsan_tests -j"$jobs"
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build/tsan -L tsan --output-on-failure -j"$jobs" \
  --no-tests=error

if git grep -n -E '#include <SDL' -- game/ app/ >/dev/null; then
  echo "game code must not include SDL headers:"; git grep -n -E '#include <SDL' -- game/ app/
  exit 1
fi
# The engine's core is what every piece builds on; the pieces themselves are tied together above
# it, in engine/runtime.
if git grep -n -E '#include "engine/(physics|audio|ui|runtime)/' -- engine/core/ >/dev/null; then
  echo "engine/core must not include physics, audio, ui or runtime headers:"
  git grep -n -E '#include "engine/(physics|audio|ui|runtime)/' -- engine/core/
  exit 1
fi
echo "== all passed in $(( $(date +%s) - start )) s"
