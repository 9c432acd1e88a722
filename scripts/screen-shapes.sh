#!/usr/bin/env bash
# Shoots screens at the phone and tablet shapes we support and lays each screen's shots out on
# one contact sheet: scripts/screen-shapes.sh OUT_DIR [BINARY] [SCREEN...]
# A screen is a scene name (opened directly), level:N (level N reached from the map by a player
# who has won every level before it, banner and all), or NAME=FILE.script for a screen reached by
# playing, with a save in which every level before the last is won (its screenshot line must
# write shot.png). With no screens given, every screen the game has finished art for.
set -euo pipefail
out=${1:?output folder}
bin=$(realpath "${2:-build/quizzlo}")
shift $(($# >= 2 ? 2 : $#))
sizes=(1280x720 1280x960 2048x1536 2340x1080 2560x1080)
screens=("$@")
if [ ${#screens[@]} -eq 0 ]; then
  screens=(LoadScene MapsLevel SceneRate)
  for n in 1 2 5 10 11 12 13 22 23 24 28 33 35 36 37 45; do screens+=("level:$n"); done
fi
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A save in which the levels before $2 are won and $2 is the one being played.
save_before() {
  mkdir -p "$1"
  local i sep="" text="{"
  for ((i = 1; i < $2; i++)); do text+="$sep\"muh$i\": 5"; sep=", "; done
  echo "$text$sep\"muh$2\": 1}" >"$1/prefs.json"
}

for screen in "${screens[@]}"; do
  name=${screen%%=*}
  name=${name/level:/level-}
  tiles=()
  for size in "${sizes[@]}"; do
    run="$work/$name-$size"
    mkdir -p "$run"
    if [[ "$screen" == level:* ]]; then
      level=${screen#level:}
      save_before "$run/data" "$level"
      printf 'frames 25\nwait 2\ntap-object MapsLevelBtn%s\nwait 2.5\nscreenshot shot.png\nquit\n' \
        "$level" >"$run/shot.script"
      (cd "$run" && "$bin" --headless --data-dir data --size "$size" --script shot.script >/dev/null)
    elif [[ "$screen" == *=* ]]; then
      script=$(realpath "${screen#*=}")
      save_before "$run/data" 45
      (cd "$run" && "$bin" --headless --data-dir data --size "$size" --script "$script" >/dev/null)
    else
      # The loader moves on by itself, so it is caught on its first frames.
      frames=40
      [ "$name" = LoadScene ] && frames=3
      (cd "$run" && "$bin" --headless --data-dir data --size "$size" --scene "$name" \
        --frames $frames --screenshot shot.png >/dev/null)
    fi
    convert "$run/shot.png" -resize 640x480 "$run/tile.png"
    tiles+=(-label "$size" "$run/tile.png")
  done
  montage "${tiles[@]}" -tile 5x1 -geometry +6+6 -background '#303030' -fill white \
    -pointsize 18 "$out/$name.png"
  echo "$out/$name.png"
done
