#!/usr/bin/env bash
# Cuts the same interval of two consecutive one-minute 1080p recordings with
# our remuxer and with `ffmpeg -ss -to -f concat -c copy`, and prints the
# wall times and their ratio (ours / ffmpeg).
# Usage: bench/compare-remux.sh [BUILD_DIR]   (default build; the clips are
# kept in BUILD_DIR/bench-clips for the next run)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/bench-common.sh "$@"
one=$(bench_clip 1)
two=$(bench_clip 2)

from=30 to=90

t0=$(now)
"$bench" remux "$one" "$two" --from $from --to $to "$work/ours.mp4" \
  | tail -n 1 > "$work/ours.json"
t1=$(now)
printf "file '%s'\nfile '%s'\n" "$(realpath "$one")" "$(realpath "$two")" \
  > "$work/list.txt"
t2=$(now)
ffmpeg -nostdin -v error -y -ss $from -to $to -f concat -safe 0 -i "$work/list.txt" -c copy "$work/ffmpeg.mp4"
t3=$(now)

ours=$(awk "BEGIN{print $t1 - $t0}")
theirs=$(awk "BEGIN{print $t3 - $t2}")
dur() { ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "$1"; }
echo "ours:   $(printf %.3f "$ours") s, $(stat -c %s "$work/ours.mp4") bytes, $(dur "$work/ours.mp4") s of video; $(cat "$work/ours.json")"
echo "ffmpeg: $(printf %.3f "$theirs") s, $(stat -c %s "$work/ffmpeg.mp4") bytes, $(dur "$work/ffmpeg.mp4") s of video"
echo "ratio (ours/ffmpeg): $(awk "BEGIN{printf \"%.2f\", $ours / $theirs}")"
