# Sourced by the comparison scripts (from the source root, with the script's
# arguments): $build is the build folder (first argument, default build),
# $bench the dvr-bench program, $work a scratch folder removed at exit.
build=${1:-build}
bench="$build/bin/dvr-bench"
[ -x "$bench" ] || { echo "build first: $bench missing" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# bench_clip N prints the path of the
# N-th one-minute 1080p H.264+AAC recording (30 fps, a key frame every
# second), made once and kept in $build/bench-clips.
bench_clip() {
  local clip="$build/bench-clips/1080p-$1.mp4"
  if [ ! -s "$clip" ]; then
    mkdir -p "$build/bench-clips"
    echo "making $clip" >&2
    ffmpeg -nostdin -v error -y -f lavfi -i "testsrc2=size=1920x1080:rate=30:duration=60" \
      -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=60" \
      -c:v libx264 -preset ultrafast -b:v 12M -g 30 -keyint_min 30 -pix_fmt yuv420p \
      -c:a aac -b:a 128k "$clip.tmp.mp4"
    mv "$clip.tmp.mp4" "$clip"
  fi
  echo "$clip"
}

now() { date +%s.%N; }
