#!/usr/bin/env bash
# Builds in Release with the benchmarks and prints their tables, then the wall time from process
# start to the end of the first headless frame. Pass a benchmark name filter to run fewer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DQZ_BENCH=ON >/dev/null
cmake --build build/bench -j4
filter=${1:-.}
for b in build/bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_filter="$filter" 2>/dev/null
done

echo "== start-up, 20 runs of the loader's first frame (headless): exec to frame, and main() to frame"
data=$(mktemp -d)
for i in $(seq 20); do
  t0=$(date +%s%N)
  line=$(QUIZZLO_TRACE_START=1 build/bench/quizzlo --headless --data-dir "$data" --frames 1 2>&1 |
         grep "first frame")
  t1=$(date +%s%N)
  echo "$(( (t1 - t0) / 1000000 )) ms whole process; $line"
done | sort -n | awk '{print} END {}' | sed -n '1p;10p;20p' | sed '1s/^/best:   /;2s/^/median: /;3s/^/worst:  /'
rm -rf "$data"
