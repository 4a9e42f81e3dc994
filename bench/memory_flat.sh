#!/bin/sh
# Peak memory of a short and a long headless run that keeps playing matches (tap PLAY, start, keys while the
# match runs, back home from the result): the two peaks should match, and stay within twice the peak of an SDL
# window that draws nothing (hoopduel_empty_window beside the game, on SDL's dummy video driver).
# Usage: bench/memory_flat.sh [build/hoopduel]
set -eu
game=${1:-build/hoopduel}
empty=$(dirname "$game")/hoopduel_empty_window
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk 'BEGIN {
  for (base = 0; base < 200000; base += 6000) {
    print base + 60 " click Home/Play"; print base + 360 " click Vs/TapToStart"
    for (k = base + 400; k < base + 5700; k += 200) { print k " down D"; print k + 60 " up D"; print k + 100 " down J"; print k + 110 " up J" }
    print base + 5800 " click ResultWindown/Card/Home"
  } }' > "$work/play.txt"
for frames in 10000 200000; do
  mkdir "$work/profile$frames"
  /usr/bin/time -f "%M" -o "$work/peak" "$game" --headless --frames "$frames" --seed 3 --profile "$work/profile$frames" \
    --input "$work/play.txt" --trace "$work/trace.jsonl" >/dev/null 2>&1
  echo "$frames frames: peak $(cat "$work/peak") KiB, $(grep -c '"match_end"' "$work/trace.jsonl") matches played"
done
if [ -x "$empty" ]; then
  SDL_VIDEODRIVER=dummy /usr/bin/time -f "%M" -o "$work/peak" "$empty"
  echo "empty SDL window: peak $(cat "$work/peak") KiB"
fi
