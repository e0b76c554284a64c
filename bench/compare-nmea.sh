#!/usr/bin/env bash
# Reads the same NMEA tracks with dvr-bench and with gpsbabel in one run and
# prints both times and their ratio. Without arguments it makes a one-hour
# 1 Hz track (GPX from awk, turned into NMEA by gpsbabel) and reads that.
#   bench/compare-nmea.sh [FILE...]      (after scripts/build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bench="${DVR_BENCH:-$root/build/bin/dvr-bench}"
[ -x "$bench" ] || { echo "missing $bench: run scripts/build first" >&2; exit 1; }
command -v gpsbabel >/dev/null || { echo "gpsbabel not installed" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  awk 'BEGIN {
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    print "<gpx version=\"1.1\" creator=\"compare-nmea\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>"
    for (i = 0; i < 3600; i++)
      printf "<trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>%.1f</ele><time>2026-06-19T%02d:%02d:%02dZ</time><fix>3d</fix><sat>%d</sat></trkpt>\n",
        55.75 + i * 0.0001, 37.61 + i * 0.00013, 150 + (i % 50), 10 + int(i / 3600), int(i / 60) % 60, i % 60, 6 + i % 6
    print "</trkseg></trk></gpx>"
  }' > "$work/hour.gpx"
  gpsbabel -i gpx -f "$work/hour.gpx" -o nmea -F "$work/hour.nmea"
  files=("$work/hour.nmea")
fi

now() { date +%s.%N; }

t0=$(now)
ours="$("$bench" nmea "${files[@]}" | tail -n 1)"
t1=$(now)
for f in "${files[@]}"; do
  gpsbabel -t -i nmea -f "$f" -o unicsv -F /dev/null
done
t2=$(now)

echo "dvr-bench: $ours"
awk -v a="$t0" -v b="$t1" -v c="$t2" 'BEGIN {
  ours = b - a; theirs = c - b
  printf "dvr-bench process %.3f s, gpsbabel %.3f s, gpsbabel/dvr-bench %.2f\n", ours, theirs, theirs / ours
}'
