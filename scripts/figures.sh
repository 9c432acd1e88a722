#!/usr/bin/env bash
# The performance figures, side by side on one pinned core, in interleaved rounds: the bare
# SDL / Box2D floors of the probe, the real screens beside their bare-SDL replay, every screen
# beside the probe's frame of its size, update and physics, the first frame, peak memory to the
# map and over screen changes, and the sprite cache on disk after every screen has been drawn
# once. Then instruction counts (callgrind), which the machine's load does
# not move: a frame of each screen beside its bare replay and the probe's typical frame, and a
# step of the shelves world through the engine, bare, and in the probe. Prints markdown tables.
#
#   CORE=14 ROUNDS=3 scripts/figures.sh        (BUILD=build/bench, PROBE=../shared/probe/run)
#   COUNT=0 skips the instruction counts.
set -euo pipefail
cd "$(dirname "$0")/.."
core=${CORE:-14}
rounds=${ROUNDS:-3}
build=${BUILD:-build/bench}
probe=${PROBE:-$PWD/../shared/probe/run}
[ -x "$probe" ] || probe=/work/shared/probe/run
pin=(taskset -c "$core")

export CCACHE_BASEDIR="$PWD"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQZ_BENCH=ON >/dev/null
cmake --build "$build" -j3 --target quizzlo bench_screens bench_engine >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait 4\nexpect-scene MapsLevel\n' >"$work/tomap.txt"
# Levels 1-21 reached, and a player going from the map into each in turn and back by its menu
# button: two screen changes a level, CHANGES of them. The menu button shows an interstitial
# every few minutes of the clock; the tap where its close button is lands on nothing otherwise.
changes=(2 100 1200)
python3 - "$work" "${changes[@]}" <<'EOF2'
import json, sys
work, counts = sys.argv[1], [int(n) for n in sys.argv[2:]]
json.dump({f"muh{l}": 1 for l in range(1, 22)}, open(f"{work}/prefs.json", "w"))
for n in counts:
    lines, done = ["wait 4", "expect-scene MapsLevel"], 0
    while done < n:
        for level in range(1, 22):
            if done < n:
                lines += [f"tap-object MapsLevelBtn{level}", "wait 0.5", "tap-object buttonMenu",
                          "wait 0.5", "tap 1059 135", "wait 0.5"]
                done += 2
    open(f"{work}/changes{n}.txt", "w").write("\n".join(lines + ["expect-scene MapsLevel", ""]))
EOF2
printf 'wait 4\nexpect-scene MapsLevel\nquit\n' >"$work/winmap.txt"
# The window build's floor: a bare SDL window and renderer, cleared and presented 60 times.
window=0
if command -v xvfb-run >/dev/null; then
  window=1
  cat >"$work/barewindow.c" <<'EOF2'
#include <SDL.h>
int main(int argc, char** argv) {
    (void)argc, (void)argv;
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 1280, 720, 0);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    for (int i = 0; i < 60; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(r, 40, 80, 120, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
    SDL_Quit();
    return 0;
}
EOF2
  gcc -O2 -o "$work/barewindow" "$work/barewindow.c" $(pkg-config --cflags --libs sdl2)
fi
screens=(MapsLevel GamesScene9 GamesScene20 GamesScene33)
log="$work/log"

ms_since() { echo $(( ($(date +%s%N) - $1) / 1000 ))e-3; }

for round in $(seq "$rounds"); do
  echo "round $round" >&2
  "${pin[@]}" "$probe" | sed "s/^/$round probe /" >>"$log"
  "${pin[@]}" "$build/bench/bench_screens" --benchmark_filter='/0$' --benchmark_min_time=0.3 \
    --benchmark_format=json 2>/dev/null >"$work/screens$round.json"
  "${pin[@]}" "$build/bench/bench_screens" --benchmark_filter='EveryScreen' \
    --benchmark_min_time=0.2 --benchmark_format=json 2>/dev/null >"$work/every$round.json"
  "${pin[@]}" "$build/bench/bench_engine" --benchmark_filter='UpdateAndPhysics|Shelves' \
    --benchmark_format=json 2>/dev/null >"$work/engine$round.json"
  for start in fresh warm; do
    [ "$start" = fresh ] && rm -rf "$work/data"
    # The process is timed to its exit (teardown too); the probe counts main() to its first
    # frame, which the trace line gives for the game.
    t0=$(date +%s%N)
    line=$(QUIZZLO_TRACE_START=1 "${pin[@]}" "$build/quizzlo" --headless --data-dir "$work/data" \
      --frames 1 2>&1 | grep "first frame")
    echo "$round first $start $(ms_since "$t0") $line" >>"$log"
  done
  rm -rf "$work/data"
  line=$(QUIZZLO_TRACE_START=1 "${pin[@]}" "$build/quizzlo" --headless --data-dir "$work/data" \
    --size 2340x1080 --frames 1 2>&1 | grep "first frame")
  echo "$round first2340 $line" >>"$log"
  # Peak memory from a fresh start: to the map with nothing drawn (a headless run draws only for
  # a screenshot), to the map with every frame drawn (--profile draws them, as a window does),
  # and over the screen changes with every frame drawn. `rss again ...` starts on the folder the
  # run before left, as a player's second start does (the song read back, not rendered).
  rss() {
    if [ "$1" = again ]; then
      shift
    else
      rm -rf "$work/rss" && mkdir -p "$work/rss" && cp "$work/prefs.json" "$work/rss/"
    fi
    /usr/bin/time -v "${pin[@]}" "$build/quizzlo" --headless --data-dir "$work/rss" "$@" \
      2>"$work/time.txt" >/dev/null || echo "round $round: quizzlo $* failed" >&2
    awk '/Maximum resident/ {print $NF}' "$work/time.txt"
  }
  echo "$round rss $(rss --script "$work/tomap.txt")" >>"$log"
  echo "$round rsswarm none $(rss again --script "$work/tomap.txt")" >>"$log"
  echo "$round rssdrawn map $(rss --script "$work/tomap.txt" --profile)" >>"$log"
  echo "$round rsswarm drawn $(rss again --script "$work/tomap.txt" --profile)" >>"$log"
  for n in "${changes[@]}"; do
    echo "$round rssdrawn $n $(rss --script "$work/changes$n.txt" --profile)" >>"$log"
  done
  # The window build to the map from a fresh start, and the bare window, under Xvfb: GL on
  # whatever driver the machine has (Mesa here), most of it the driver's own.
  winrss() {
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -v "${pin[@]}" "$@" \
      2>"$work/time.txt" >/dev/null || echo "round $round: window run $1 failed" >&2
    awk '/Maximum resident/ {print $NF}' "$work/time.txt"
  }
  if [ "$window" = 1 ]; then
    rm -rf "$work/rss" && mkdir -p "$work/rss" && cp "$work/prefs.json" "$work/rss/"
    echo "$round winrss game $(winrss "$build/quizzlo" --data-dir "$work/rss" \
      --script "$work/winmap.txt")" >>"$log"
    echo "$round winrss bare $(winrss "$work/barewindow")" >>"$log"
  fi
done

rm -rf "$work/every"
for scene in LoadScene MapsLevel $(cd assets/scenes && ls GamesScene*.json | sed 's/\.json$//'); do
  # A headless run draws only for a screenshot.
  "$build/quizzlo" --headless --data-dir "$work/every" --scene "$scene" --frames 5 \
    --screenshot "$work/shot.png" >/dev/null 2>&1
done
echo "0 disk $(du -sb "$work/every/cache/sprites" | cut -f1) $(ls "$work/every/cache/sprites" | wc -l)" >>"$log"

if [ "${COUNT:-1}" != 0 ] && command -v valgrind >/dev/null; then
  for i in 0 1 2 3; do
    for kind in Ours BareSdl; do
      fn='eng::Engine::render()'
      [ $kind = BareSdl ] && fn='(anonymous namespace)::BareFrame::draw()'
      "${pin[@]}" valgrind --tool=callgrind --callgrind-out-file="$work/cg" "--toggle-collect=$fn" \
        "$build/bench/bench_screens" --benchmark_filter="BM_Screen$kind/$i/0\$" \
        --benchmark_min_time=0.05 >/dev/null 2>&1
      echo "0 count $kind $i $(python3 scripts/callgrind-per-call.py "$work/cg" "$fn")" >>"$log"
    done
  done
  # The shelves world: a run of 3000 frames through the engine, 3000 bare steps of its copy,
  # and the probe's own 3000 steps of the world it was laid out from.
  for fn in 'shelvesFrames(eng::Engine&)' 'shelvesBareSteps(b2World&)'; do
    bench=BM_ShelvesUpdateAndPhysics
    [ "${fn%%(*}" = shelvesBareSteps ] && bench=BM_ShelvesBareBox2dStep
    "${pin[@]}" valgrind --tool=callgrind --callgrind-out-file="$work/cg" \
      "--toggle-collect=(anonymous namespace)::$fn" "$build/bench/bench_engine" \
      --benchmark_filter="$bench\$" --benchmark_min_time=0.01 >/dev/null 2>&1
    echo "0 steps ${fn%%(*} $(python3 scripts/callgrind-per-call.py "$work/cg" \
      "(anonymous namespace)::$fn")" >>"$log"
  done
  libs=$(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf box2d)
  g++ -O2 -o "$work/probe" "$(dirname "$probe")/probe.cpp" $libs
  g++ -O2 -o "$work/probe2" "$(dirname "$probe")/probe2.cpp" $libs
  # Everything of the probe's typical frame happens inside these two calls.
  "${pin[@]}" valgrind --tool=callgrind --callgrind-out-file="$work/cg" \
    --toggle-collect=SDL_RenderCopy --toggle-collect=SDL_RenderPresent "$work/probe2" >/dev/null 2>&1
  echo "0 frame probe $(python3 scripts/callgrind-per-call.py "$work/cg" SDL_RenderPresent)" >>"$log"
  step='b2World::Step(float, int, int)'
  "${pin[@]}" valgrind --tool=callgrind --callgrind-out-file="$work/cg" "--toggle-collect=$step" \
    "$work/probe" >/dev/null 2>&1
  echo "0 steps probe $(python3 scripts/callgrind-per-call.py "$work/cg" "$step")" >>"$log"
fi

python3 - "$work" "$rounds" "${screens[@]}" <<'EOF'
import json, re, sys
work, rounds, screens = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
log = [l.split() for l in open(f"{work}/log")]
rows = {}
def put(name, r, v): rows.setdefault(name, {})[r] = v
for r in range(1, rounds + 1):
    for b in json.load(open(f"{work}/screens{r}.json"))["benchmarks"]:
        m = re.match(r"BM_Screen(Ours|BareSdl)/(\d)/0$", b["name"])
        if m: put(f"{screens[int(m[2])]} 1280x720 {'ours' if m[1] == 'Ours' else 'bare SDL replay'} (ms)", r, b["real_time"])
        m = re.match(r"BM_ScreenSideBySide/(\d)/0$", b["name"])
        if m:
            for side in ("ours", "bare", "probe"):
                if f"{side}_ms" in b:
                    put(f"{screens[int(m[1])]} side by side: {side} (ms)", r, b[f"{side}_ms"])
    for b in json.load(open(f"{work}/every{r}.json"))["benchmarks"]:
        m = re.match(r"BM_EveryScreenBesideProbe/(\w+)/(\d+x\d+)$", b["name"])
        if m and "ratio" in b:
            put(f"{m[1]} {m[2]} / probe's frame of that size", r, b["ratio"])
            if "ratio_128px" in b:
                put(f"{m[1]} {m[2]} / probe's frame of that size, its sprites at 128 px", r,
                    b["ratio_128px"])
    for b in json.load(open(f"{work}/engine{r}.json"))["benchmarks"]:
        if "per_step" in b:
            put(f"{b['name']}, a frame of one step (us)", r, b["per_step"] * 1e6)
        else:
            put(f"{b['name']} (us)", r, b["real_time"] / (1000 if b["time_unit"] == "ns" else 1))
for f in log:
    r = int(f[0])
    line = " ".join(f[1:])
    if f[1] == "probe":
        for pat, name in [(r"first frame ([\d.]+) ms", "probe first frame (ms)"),
                          (r"bg \+ 40 sprites[^:]*: ([\d.]+) ms", "probe bg + 40 sprites frame (ms)"),
                          (r"box2d step 50 dyn/150 static: ([\d.]+) ms", "probe Box2D step 50 dyn / 150 static (us)")]:
            m = re.search(pat, line)
            if m: put(name, r, float(m[1]) * (1000 if "(us)" in name else 1))
    elif f[1] == "first":
        main_ms = float(re.search(r"([\d.]+) ms after", line)[1])
        put(f"quizzlo first frame, {f[2]}: exec to exit / main() to first frame (ms)", r, f"{float(f[3]):.1f} / {main_ms:.1f}")
    elif f[1] == "first2340":
        put("quizzlo first frame at 2340x1080, fresh: main() to first frame (ms)", r,
            float(re.search(r"([\d.]+) ms after", line)[1]))
    elif f[1] == "rss":
        put("peak RSS start to map, nothing drawn (MB)", r, int(f[2]) / 1024)
    elif f[1] == "rsswarm":
        what = "nothing drawn" if f[2] == "none" else "every frame drawn"
        put(f"peak RSS start to map, second start on the same folder, {what} (MB)", r, int(f[3]) / 1024)
    elif f[1] == "rssdrawn":
        what = "start to map" if f[2] == "map" else f"over {f[2]} screen changes"
        put(f"peak RSS {what}, every frame drawn (MB)", r, int(f[3]) / 1024)
    elif f[1] == "winrss":
        what = "quizzlo window build, start to map" if f[2] == "game" else "bare SDL window + renderer"
        put(f"peak RSS under Xvfb: {what} (MB)", r, int(f[3]) / 1024)
    elif f[1] == "disk":
        put(f"sprite cache on disk after every screen (MB, {f[3]} files)", 1, int(f[2]) / 1e6)
    elif f[1] == "frame":
        put("probe bg + 40 sprites (M instructions a frame)", 1, int(f[3]) / 1e6)
    elif f[1] == "steps":
        # A probe step is one call; a shelves run is 3000 frames or steps.
        per = int(f[3]) // (1 if f[2] == "probe" else 3000)
        put(f"{f[2]} (instructions a step)", 1, per)
    elif f[1] == "count":
        put(f"{screens[int(f[3])]} 1280x720 {'ours' if f[2] == 'Ours' else 'bare SDL replay'} (M instructions a frame)", 1, int(f[4]) / 1e6)
every = {n: v for n, v in rows.items() if "/ probe's frame of that size" in n}
print("| figure | " + " | ".join(f"round {r}" for r in range(1, rounds + 1)) + " |")
print("|---|" + "---|" * rounds)
for name, v in rows.items():
    if name in every: continue
    cell = lambda x: "" if x is None else (f"{x:.3f}" if isinstance(x, float) else str(x))
    print(f"| {name} | " + " | ".join(cell(v.get(r)) for r in range(1, rounds + 1)) + " |")

# Each goal as a ratio inside each round. The screens' come from the side-by-side loop, where
# the frames compared alternate one by one, so that a change of load falls on both.
def ratio(top, bottom):
    return [rows[top][r] / rows[bottom][r] if r in rows.get(top, {}) and r in rows.get(bottom, {})
            else None for r in range(1, rounds + 1)]
goals = [("map / probe's bg + 40 sprites frame, alternated (goal 1.25)", ratio(
              "MapsLevel side by side: ours (ms)", "MapsLevel side by side: probe (ms)")),
         ("map / probe program's own bg + 40 sprites run", ratio(
              "MapsLevel 1280x720 ours (ms)", "probe bg + 40 sprites frame (ms)"))]
for s in screens[1:]:
    goals.append((f"{s} / its bare SDL replay, alternated (goal 1.25)", ratio(
        f"{s} side by side: ours (ms)", f"{s} side by side: bare (ms)")))
shelves = "BM_ShelvesUpdateAndPhysics, a frame of one step (us)"
goals.append(("shelves frame / probe Box2D step (goal 1.25)", ratio(
    shelves, "probe Box2D step 50 dyn / 150 static (us)")))
goals.append(("shelves frame / bare Box2D copy's step (goal 1.25)", ratio(
    shelves, "BM_ShelvesBareBox2dStep, a frame of one step (us)")))
goals.append(("first frame at 2340x1080 / probe's first frame (goal 1.1)", ratio(
    "quizzlo first frame at 2340x1080, fresh: main() to first frame (ms)",
    "probe first frame (ms)")))
for name, goal in [("peak RSS start to map, nothing drawn (MB)", 36),
                   ("peak RSS start to map, every frame drawn (MB)", 36),
                   ("peak RSS over 1200 screen changes, every frame drawn (MB)", 40),
                   ("peak RSS under Xvfb: quizzlo window build, start to map (MB)", 36)]:
    goals.append((f"{name} (goal {goal})", [rows.get(name, {}).get(r) for r in range(1, rounds + 1)]))
goals.append(("peak RSS over 1200 changes / over 100 (flat: goal 1.0)", ratio(
    "peak RSS over 1200 screen changes, every frame drawn (MB)",
    "peak RSS over 100 screen changes, every frame drawn (MB)")))
for name, v in every.items():
    goals.append((name + " (goal 1.0)", [v.get(r) for r in range(1, rounds + 1)]))
print()
print("| ratio | " + " | ".join(f"round {r}" for r in range(1, rounds + 1))
      + " | median | rounds within the goal |")
print("|---|" + "---|" * (rounds + 2))
for name, v in goals:
    known = sorted(x for x in v if x is not None)
    median = known[len(known) // 2] if known else None
    goal = re.search(r"goal ([\d.]+)", name)
    held = f"{sum(1 for x in v if x is not None and x <= float(goal[1]))} of {len(v)}" if goal else ""
    print(f"| {name} | " + " | ".join("" if x is None else f"{x:.2f}" for x in v)
          + f" | {'' if median is None else f'{median:.2f}'} | {held} |")
EOF
