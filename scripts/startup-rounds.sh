#!/usr/bin/env bash
# The start-up figures beside the bare-SDL probe, interleaved on one core: each round runs the
# probe (its first-frame line), then the loader's first frame on an emptied data folder (fresh)
# and twice more on the same folder (warm). Times are ms from the top of main() to the first
# frame drawn, as the probe counts them.
# Usage: scripts/startup-rounds.sh [ROUNDS] [WxH]; CORE=N picks the core (default 13),
# QUIZZLO=path the binary (default build/quizzlo), PROBE=path the probe's run script.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
size=${2:-1280x720}
core=${CORE:-13}
game=${QUIZZLO:-build/quizzlo}
probe=${PROBE:-../shared/probe/run}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
ms() { grep -o 'first frame[^0-9]*[0-9.]*' | grep -o '[0-9.]*$'; }
start() {
  QUIZZLO_TRACE_START=1 taskset -c "$core" "$game" --headless --size "$size" --data-dir "$data" \
    --frames 1 2>&1 | ms
}
echo "round probe fresh warm warm"
for r in $(seq "$rounds"); do
  p=$(taskset -c "$core" "$probe" 2>&1 | grep '^first frame' | ms)
  rm -rf "${data:?}"/*
  f=$(start)
  w1=$(start)
  w2=$(start)
  echo "$r $p $f $w1 $w2"
done
