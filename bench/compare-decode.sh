#!/usr/bin/env bash
# Our decode throughput (decode thread: decode + conversion for the output)
# beside `ffmpeg -threads 0 -i FILE -f null -` on the same files, in the same
# run. Without arguments it makes two 1080p H.264 clips and one 4K H.265 clip
# with the ffmpeg command line, and also plays the two 1080p clips together
# at speed 1 as the two cameras of one recording.
#   bench/compare-decode.sh [FILE...]     (build first: scripts/build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bench="$root/build/bin/dvr-bench"
[ -x "$bench" ] || { echo "build first: $bench is missing" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  echo "making clips in $work ..." >&2
  ffmpeg -v error -y -f lavfi -i testsrc2=size=1920x1080:rate=30:duration=10 \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p -g 30 "$work/main-1080p-h264.mp4"
  ffmpeg -v error -y -f lavfi -i testsrc=size=1920x1080:rate=30:duration=10 -f lavfi -i sine=duration=10 \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p -g 30 -c:a aac "$work/rear-1080p-h264.mp4"
  ffmpeg -v error -y -f lavfi -i testsrc2=size=3840x2160:rate=30:duration=5 \
    -c:v libx265 -preset ultrafast -pix_fmt yuv420p -g 30 -x265-params log-level=error "$work/uhd-2160p-h265.mp4"
  files=("$work/main-1080p-h264.mp4" "$work/rear-1080p-h264.mp4" "$work/uhd-2160p-h265.mp4")
fi

json() { python3 -c 'import json,sys; d=json.loads(sys.stdin.read().strip().splitlines()[-1]); print(d.get(sys.argv[1], d.get("error")))' "$1"; }
now() { date +%s.%N; }

printf '%-28s %8s %12s %12s\n' file frames "ours fps" "ffmpeg fps"
for f in "${files[@]}"; do
  frames=$(ffprobe -v error -select_streams v:0 -count_packets -show_entries stream=nb_read_packets -of csv=p=0 "$f")
  # Speed 8 keeps the decode thread busy; its fps counts its working time only.
  ours=$("$bench" play "$f" --speed 8 --seconds 120 2>/dev/null | json decode_fps)
  start=$(now)
  ffmpeg -v error -threads 0 -i "$f" -f null -
  ffmpeg_fps=$(python3 -c "print(round($frames / ($(now) - $start), 1))")
  printf '%-28s %8s %12.1f %12s\n' "$(basename "$f")" "$frames" "$ours" "$ffmpeg_fps"
done

if [ $# -eq 0 ]; then
  echo
  echo "two 1080p cameras on one clock, speed 1:"
  "$bench" play "${files[0]}" "${files[1]}" --speed 1 --seconds 12 2>/dev/null | tail -n 1
  echo "one 4K H.265 camera, speed 1:"
  "$bench" play "${files[2]}" --speed 1 --seconds 12 2>/dev/null | tail -n 1
fi
