#!/usr/bin/env bash
# Cuts the same interval of two consecutive one-minute 1080p recordings with
# our remuxer and with `ffmpeg -ss -to -f concat -c copy`, and prints the
# wall times and their ratio (ours / ffmpeg).
# Usage: bench/compare-remux.sh [BUILD_DIR]   (default build; the clips are
# kept in BUILD_DIR/bench-clips for the next run)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bench="$build/bin/dvr-bench"
[ -x "$bench" ] || { echo "build first: $bench missing" >&2; exit 1; }
clips="$build/bench-clips"
mkdir -p "$clips"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for n in 1 2; do
  clip="$clips/remux-1080p-$n.mp4"
  if [ ! -s "$clip" ]; then
    echo "making $clip" >&2
    ffmpeg -nostdin -v error -y -f lavfi -i "testsrc2=size=1920x1080:rate=30:duration=60" \
      -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=60" \
      -c:v libx264 -preset ultrafast -b:v 12M -g 30 -keyint_min 30 -pix_fmt yuv420p \
      -c:a aac -b:a 128k "$clip"
  fi
done

from=30 to=90
now() { date +%s.%N; }

t0=$(now)
"$bench" remux "$clips/remux-1080p-1.mp4" "$clips/remux-1080p-2.mp4" --from $from --to $to "$work/ours.mp4" \
  | tail -n 1 > "$work/ours.json"
t1=$(now)
printf "file '%s'\nfile '%s'\n" "$(realpath "$clips/remux-1080p-1.mp4")" "$(realpath "$clips/remux-1080p-2.mp4")" \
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
