#!/usr/bin/env python3
"""One-off converter from a Hershey font (James Hurt's .jhf format, as shipped
by Debian's hershey-fonts-data) to fontc's .glyph sources.

It was run on /usr/share/hershey-fonts/cursive.jhf (the script capitals and
small letters, with single-stroke digits and signs) to start the Latin
capitals, digits and ASCII signs of data/font/glyphs; those files, and the
small letters drawn after the Hershey ones, have been reworked by hand since
(joins, stroke order, lead-ins, simpler forms), so running it again overwrites
that work: write into an empty folder and compare.

  hershey2glyph.py FONT.jhf OUT_DIR [--slant K] [--stretch S]

Coordinates: Hershey's y grows downwards with the base line at 9; .glyph
files have y up, base line 0, 21 grid units to the capital height. The
script font leans by 1/3 (18.4 degrees); --slant K removes K of that lean
(x -= K*y) so that the saver's italic setting adds the slant, and --stretch
widens the letters to make up for the writer's width factor.
"""
import argparse
import math
import os


def parse_jhf(path):
    """Yields (code, left, right, strokes) for glyphs in file order from 32."""
    text = open(path, encoding="latin-1").read().split("\n")
    records, buf = [], ""
    for line in text:
        if not line.strip():
            continue
        buf = buf + line if buf else line
        count = int(buf[5:8])
        if len(buf) - 8 >= 2 * count:
            records.append(buf)
            buf = ""
    for code, rec in enumerate(records, start=32):
        count = int(rec[5:8])
        data = rec[8:8 + 2 * count]
        left, right = ord(data[0]) - 82, ord(data[1]) - 82
        strokes = [[]]
        for i in range(1, count):
            a, b = data[2 * i], data[2 * i + 1]
            if a == " " and b == "R":
                strokes.append([])
            else:
                strokes[-1].append((ord(a) - 82, ord(b) - 82))
        yield code, left, right, [s for s in strokes if s]


def corner(prev, here, nxt, limit_deg=70):
    ax, ay = here[0] - prev[0], here[1] - prev[1]
    bx, by = nxt[0] - here[0], nxt[1] - here[1]
    la, lb = math.hypot(ax, ay), math.hypot(bx, by)
    if la == 0 or lb == 0:
        return False
    cos = (ax * bx + ay * by) / (la * lb)
    return math.degrees(math.acos(max(-1, min(1, cos)))) > limit_deg


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def convert(code, left, strokes, slant, stretch):
    out = []
    for s in strokes:
        pts = []
        for x, y in s:
            yu = 9 - y
            pts.append(((x - left - slant * yu) * stretch, yu))
        if len(pts) == 1:
            out.append(f"dot {fmt(pts[0][0])},{fmt(pts[0][1])}")
            continue
        words = []
        for i, (x, y) in enumerate(pts):
            mark = ""
            if 0 < i < len(pts) - 1 and corner(pts[i - 1], pts[i], pts[i + 1]):
                mark = "!"
            words.append(f"{fmt(x)},{fmt(y)}{mark}")
        lines, cur = [], "curve"
        for w in words:
            if len(cur) + len(w) > 90:
                lines.append(cur)
                cur = "     "
            cur += " " + w
        lines.append(cur)
        out.append("\n".join(lines))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("font")
    ap.add_argument("out")
    ap.add_argument("--slant", type=float, default=0.0)
    ap.add_argument("--stretch", type=float, default=1.0)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for code, left, right, strokes in parse_jhf(args.font):
        if code < 33 or code > 126 or not strokes:
            continue
        body = convert(code, left, strokes, args.slant, args.stretch)
        name = os.path.join(args.out, f"{code:03d}.glyph")
        with open(name, "w") as f:
            f.write(f"# {chr(code)}  (converted from Hershey {os.path.basename(args.font)})\n")
            f.write(f"code {code}\n")
            f.write("\n".join(body) + "\n")


if __name__ == "__main__":
    main()
