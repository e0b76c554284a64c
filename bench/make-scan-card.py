#!/usr/bin/env python3
"""Writes a large card for `dvr-bench scan`: N one-minute recordings in
Normal/F (zero-byte videos, or hard links of one real clip with --clip) with
a one-minute 1 Hz NMEA track each, driving north with a stop now and then."""
import argparse
import datetime
import functools
import os


def sentence(body):
    checksum = functools.reduce(lambda a, c: a ^ ord(c), body, 0)
    return "$%s*%02X\r\n" % (body, checksum)


def coord(value, digits):
    a = abs(value)
    whole = int(a)
    return "%0*d%07.4f" % (digits, whole, (a - whole) * 60.0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dir")
    parser.add_argument("--count", type=int, default=3000)
    parser.add_argument("--clip", help="hard-link this clip as every video")
    args = parser.parse_args()
    front = os.path.join(args.dir, "Normal", "F")
    rear = os.path.join(args.dir, "Normal", "R")
    os.makedirs(front, exist_ok=True)
    os.makedirs(rear, exist_ok=True)
    for other in ("Event", "Photo"):  # what makes the folder a card
        os.makedirs(os.path.join(args.dir, other), exist_ok=True)
    start = datetime.datetime(2024, 5, 1, 6, 0, 0, tzinfo=datetime.timezone.utc)
    lat, lon = 55.75, 37.61
    for i in range(args.count):
        t0 = start + datetime.timedelta(minutes=i)
        name = t0.strftime("%Y_%m%d_%H%M%S") + "_%04d" % i
        for folder, suffix in ((front, "F"), (rear, "R")):
            path = os.path.join(folder, name + suffix + ".MP4")
            if os.path.exists(path):
                os.remove(path)
            if args.clip:
                os.link(args.clip, path)
            else:
                open(path, "wb").close()
        moving = (i // 20) % 4 != 3  # every fourth stretch of 20 minutes parked
        speed = 50.0 if moving else 0.0
        lines = []
        for s in range(60):
            t = t0 + datetime.timedelta(seconds=s)
            if moving:
                lat += speed / 3.6 / 111132.944
            hms = t.strftime("%H%M%S") + ".00"
            la = coord(lat, 2) + ",N"
            lo = coord(lon, 3) + ",E"
            lines.append(sentence("GPRMC,%s,A,%s,%s,%.2f,0.00,%s,,,A" % (hms, la, lo, speed / 1.852, t.strftime("%d%m%y"))))
            lines.append(sentence("GPGGA,%s,%s,%s,1,08,0.9,150.0,M,14.0,M,," % (hms, la, lo)))
        with open(os.path.join(front, name + "F.NMEA"), "w", newline="") as f:
            f.write("".join(lines))


if __name__ == "__main__":
    main()
