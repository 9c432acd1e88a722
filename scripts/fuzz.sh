#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) in the
# sanitized build folder of scripts/test.sh (build/asan) and runs each for SECONDS (default 60),
# seeded from the game's assets and the data formats. A finding stops with its input under build/asan/findings/<target>/; minimise it with
#   build/asan/fuzz/fuzz_<target> -minimize_crash=1 -runs=100000 <file>
# and add it to tests/fuzz/regressions/<target>/ so the normal suite replays it.
# JOBS (default 4) targets run side by side, niced.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${JOBS:-4}
scripts/deps.sh clang libclang-rt-dev
source scripts/sanitized-build.sh
build=$QZ_SANITIZED_BUILD
cmake -S . -B "$build" "${QZ_SANITIZED_CMAKE[@]}" >/dev/null
cmake --build "$build" --target fuzz_targets -j"$jobs"

# Seeds: the game's own files where it has them, small samples of the data formats otherwise,
# and every earlier finding.
seeds() {  # target -> files and folders
  case $1 in
    screenAndPrefab) echo assets/scenes assets/Prefabs tests/fixtures ;;
    soundRecipe) echo assets/sounds ;;
    settingsFile) echo assets/settings.json ;;
    goalLines) echo assets/goals ;;
  esac
  echo "fuzz/seeds/$1" "tests/fuzz/regressions/$1"
}

run_one() {  # target; leaves build/asan/<target>.result
  local t=$1 corpus=$build/corpus/$1 findings=$build/findings/$1 seedDirs=()
  mkdir -p "$corpus" "$findings"
  for d in $(seeds "$t"); do
    if [ -d "$d" ]; then seedDirs+=("$d"); elif [ -f "$d" ]; then cp "$d" "$corpus/"; fi
  done
  local start
  start=$(date +%s)
  if nice "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "${seedDirs[@]}" \
      >"$build/$t.log" 2>&1; then
    local runs
    runs=$(grep -m1 'stat::number_of_executed_units' "$build/$t.log" | awk '{print $2}')
    echo "$t: ${runs:-?} executions in $(( $(date +%s) - start )) s, no finding" |
      tee "$build/$t.result"
  else
    echo "$t: FINDING after $(( $(date +%s) - start )) s; see $build/$t.log and $findings/" |
      tee "$build/$t.result"
  fi
}

targets=(screenAndPrefab prefsFile script soundRecipe settingsFile notificationsFile analyticsFile
  goalLines)
rm -f "$build"/*.result
for t in "${targets[@]}"; do
  run_one "$t" &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done
wait
for t in "${targets[@]}"; do
  grep -q "no finding" "$build/$t.result" 2>/dev/null || exit 1
done
