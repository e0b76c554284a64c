#!/usr/bin/env bash
# Re-encodes 20 s of a one-minute 1080p H.264 recording with our transcoder
# and with `ffmpeg -ss -t -c:v libx264 -b:v <probed> -c:a aac` (automatic
# threads on both sides) in the same run, and prints frames per second and
# the output bit rates of both.
# Usage: bench/compare-transcode.sh [BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/bench-common.sh "$@"
clip=$(bench_clip 1)

from=20 length=20
probe() { ffprobe -v error -select_streams "$2" -show_entries "$3" -of default=nw=1:nk=1 "$1" | head -n 1; }
rate=$(probe "$clip" v:0 stream=bit_rate)

t0=$(now)
"$bench" transcode "$clip" --from $from --to $((from + length)) "$work/ours.mp4" 2>/dev/null \
  | tail -n 1 > "$work/ours.json"
t1=$(now)
ffmpeg -nostdin -v error -y -ss $from -t $length -i "$clip" -c:v libx264 -b:v "$rate" -c:a aac "$work/ffmpeg.mp4"
t2=$(now)

report() { # name file seconds
  local frames
  frames=$(ffprobe -v error -select_streams v:0 -count_packets -show_entries stream=nb_read_packets \
    -of default=nw=1:nk=1 "$2")
  printf "%-7s %6.2f s, %4d frames, %6.1f fps, video %5d kbit/s, audio %4s kbit/s, %s s long\n" "$1:" "$3" \
    "$frames" "$(awk "BEGIN{print $frames / $3}")" "$(( $(probe "$2" v:0 stream=bit_rate) / 1000 ))" \
    "$(( $(probe "$2" a:0 stream=bit_rate) / 1000 ))" "$(probe "$2" v:0 format=duration)"
}
echo "source video bit rate: $((rate / 1000)) kbit/s"
report ours "$work/ours.mp4" "$(awk "BEGIN{print $t1 - $t0}")"
report ffmpeg "$work/ffmpeg.mp4" "$(awk "BEGIN{print $t2 - $t1}")"
echo "ours: $(cat "$work/ours.json")"
