#!/usr/bin/env bash
# Runs every benchmark program once with the shortest timing, so that none stops building or
# running unnoticed. Fails on a benchmark that reports an error. Figures: scripts/bench.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD"
# The Release folder of scripts/test.sh: adding the benchmarks there rebuilds none of the game.
dir=${BENCH_DIR:-build/release}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DQZ_BENCH=ON >/dev/null
cmake --build "$dir" -j"$(nproc)" >/dev/null
status=0
for b in "$dir"/bench/bench_*; do
  [ -x "$b" ] || continue
  out=$("$b" --benchmark_min_time=0.000001 2>&1) || { echo "$out"; echo "$(basename "$b") failed"; status=1; continue; }
  if grep -q "ERROR OCCURRED" <<<"$out"; then
    grep "ERROR OCCURRED" <<<"$out"
    echo "$(basename "$b") reported an error"
    status=1
  else
    echo "$(basename "$b"): $(grep -c '^BM_' <<<"$out") benchmarks ran"
  fi
done
exit $status
