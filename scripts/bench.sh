#!/usr/bin/env bash
# Builds in Release with the benchmarks and prints their tables, then the wall time from process
# start to the end of the first headless frame. Pass a benchmark name filter to run fewer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DQZ_BENCH=ON >/dev/null
cmake --build build/bench -j"$(nproc)"
filter=${1:-.}
for b in build/bench/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_filter="$filter" 2>/dev/null
done

echo "== start-up: process start to the first frame (headless, includes exit), 20 runs"
data=$(mktemp -d)
best=999999; total=0
for i in $(seq 20); do
  t0=$(date +%s%N)
  build/bench/quizzlo --headless --data-dir "$data" --scene Sandbox --frames 1
  t1=$(date +%s%N)
  ms=$(( (t1 - t0) / 1000000 )); total=$((total + ms)); [ "$ms" -lt "$best" ] && best=$ms
done
rm -rf "$data"
printf '%-40s %6d ms\n' "best" "$best" "mean" "$((total / 20))"
