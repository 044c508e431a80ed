#!/usr/bin/env python3
"""How the pen moves and what ink it lays down, measured on recorded pages
(`veska --record FILE.inkml`, W3C InkML with X, Y, T, W):

- the two-thirds power law: the exponent beta of a least-squares fit of
  log speed against log curvature over every pen-down sample (speed =
  K * curvature^-beta; a constant-speed pen gives 0, a hand about 1/3);
- slow starts and ends: the median over strokes of the speed in a stroke's
  first and last tenth (by length) against its peak;
- the pointed pen: the width's 10th and 90th percentiles by length, and
  their ratio;
- time: the page's length and its first stroke.

  bench/ink/pen_measure.py PAGE.inkml...
  bench/ink/pen_measure.py --veska BUILD/bin/veska [--seeds 1,2,3] [--size 1280x1024]
                           [-- VESKA_SETTINGS...]

With --veska, each seed's page is recorded first (at the default font size
25 unless the settings say otherwise) and the figures are given per page and
over all of them. Every trace is resampled at one pixel; the speed at a sample
is the length to its neighbours over the time between them; the curvature is
the turn over WINDOW pixels either side, on the trace low-pass filtered by a
Gaussian of SMOOTH pixels (a fifth of the letters' size at 25: a hand's path
is smooth where the font's polyline has corners).
"""
import argparse
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

NS = "{http://www.w3.org/2003/InkML}"
WINDOW = 4
SMOOTH = 5.0


def traces(path):
    root = ET.parse(path).getroot()
    channels = [c.get("name") for c in root.iter(NS + "channel")]
    out = []
    for group in root.iter(NS + "traceGroup"):
        truth = group.find(NS + "annotation")
        label = truth.text if truth is not None else ""
        for trace in group.iter(NS + "trace"):
            points = []
            for sample in trace.text.split(","):
                values = dict(zip(channels, map(float, sample.split())))
                points.append((values["X"], values["Y"], values["T"], values.get("W", 0.0)))
            out.append((label, points))
    return out


def resample(points, step=1.0):
    """The trace at every `step` pixels of its length: (x, y, t, along)."""
    out = [(points[0][0], points[0][1], points[0][2], 0.0)]
    along = 0.0
    next_at = step
    for (x0, y0, t0, _), (x1, y1, t1, _) in zip(points, points[1:]):
        d = math.hypot(x1 - x0, y1 - y0)
        while d > 0 and next_at <= along + d:
            f = (next_at - along) / d
            out.append((x0 + f * (x1 - x0), y0 + f * (y1 - y0), t0 + f * (t1 - t0), next_at))
            next_at += step
        along += d
    return out


def smoothed(samples, sigma=SMOOTH):
    """The positions filtered by a Gaussian of `sigma` pixels along the trace."""
    reach = int(2.5 * sigma) + 1
    out = []
    for i, (_, _, t, along) in enumerate(samples):
        sx = sy = sw = 0.0
        for x, y, _, a in samples[max(0, i - reach):i + reach + 1]:
            w = math.exp(-0.5 * ((a - along) / sigma) ** 2)
            sx, sy, sw = sx + w * x, sy + w * y, sw + w
        out.append((sx / sw, sy / sw, t, along))
    return out


def profile(samples):
    """Speed (px/s) and curvature (1/px) at the samples a window from both
    ends."""
    k = WINDOW
    smooth = smoothed(samples)
    result = []
    for i in range(k, len(samples) - k):
        a, p, b = smooth[i - k], smooth[i], smooth[i + k]
        dt = (samples[i + 1][2] - samples[i - 1][2]) / 1000
        ux, uy = p[0] - a[0], p[1] - a[1]
        wx, wy = b[0] - p[0], b[1] - p[1]
        lu, lw = math.hypot(ux, uy), math.hypot(wx, wy)
        if dt <= 0 or lu == 0 or lw == 0:
            continue
        turn = math.atan2(abs(ux * wy - uy * wx), ux * wx + uy * wy)
        result.append(((samples[i + 1][3] - samples[i - 1][3]) / dt, turn / ((lu + lw) / 2)))
    return result


def measure(path):
    strokes = traces(path)
    logs = []
    ratios = []
    widths = []
    for _, points in strokes:
        for (x0, y0, _, w0), (x1, y1, _, w1) in zip(points, points[1:]):
            widths.append(((w0 + w1) / 2, math.hypot(x1 - x0, y1 - y0)))
        samples = resample(points)
        measured = profile(samples)
        for v, kappa in measured:
            if v > 0 and kappa > 1e-3:
                logs.append((math.log(kappa), math.log(v)))
        length = samples[-1][3]
        if length < 10:
            continue
        tenth = length / 10
        first = next(s for s in samples if s[3] >= tenth)
        last = next(s for s in samples if s[3] >= length - tenth)
        # The peak over a window either side, as the tenths are measured
        # over their length: a pen that pauses every few steps has no
        # speed at a single sample.
        speeds = [(b[3] - a[3]) / ((b[2] - a[2]) / 1000)
                  for a, b in zip(samples, samples[2 * WINDOW:]) if b[2] > a[2]]
        if not speeds:
            continue
        peak = max(speeds)
        t_first = (first[2] - samples[0][2]) / 1000
        t_last = (samples[-1][2] - last[2]) / 1000
        for t, d in ((t_first, first[3]), (t_last, samples[-1][3] - last[3])):
            if t > 0 and peak > 0:
                ratios.append(d / t / peak)
    n = len(logs)
    mx = sum(x for x, _ in logs) / n
    my = sum(y for _, y in logs) / n
    sxx = sum((x - mx) ** 2 for x, _ in logs)
    sxy = sum((x - mx) * (y - my) for x, y in logs)
    beta = -sxy / sxx if sxx > 0 else 0.0
    widths.sort()
    total = sum(l for _, l in widths)

    def percentile(share):
        run = 0.0
        for w, l in widths:
            run += l
            if run >= share * total:
                return w
        return widths[-1][0]

    p10, p90 = percentile(0.1), percentile(0.9)
    times = [p[2] for _, points in strokes for p in points]
    return {
        "strokes": len(strokes),
        "beta": beta,
        "start_end_ratio": statistics.median(ratios) if ratios else float("nan"),
        "width_p10": p10,
        "width_p90": p90,
        "width_ratio": p90 / p10 if p10 > 0 else float("nan"),
        "page_seconds": max(times) / 1000,
        "first_ms": min(times),
    }


def show(name, m):
    print(f"{name}: {m['strokes']} strokes, beta {m['beta']:.3f}, start/end speed "
          f"{m['start_end_ratio']:.3f} of the peak, width p10 {m['width_p10']:.2f} px p90 "
          f"{m['width_p90']:.2f} px ({m['width_ratio']:.2f}x), page {m['page_seconds']:.1f} s, "
          f"first ink at {m['first_ms']:.1f} ms")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("pages", nargs="*")
    ap.add_argument("--veska")
    ap.add_argument("--seeds", default="1,2,3")
    ap.add_argument("--size", default="1280x1024")
    argv = sys.argv[1:]
    settings = argv[argv.index("--") + 1:] if "--" in argv else []
    args = ap.parse_args(argv[:argv.index("--")] if "--" in argv else argv)
    pages = list(args.pages)
    work = None
    if args.veska:
        work = tempfile.mkdtemp(prefix="veska-pen-")
        for seed in args.seeds.split(","):
            page = os.path.join(work, f"seed{seed}.inkml")
            subprocess.run([args.veska, "--record", page, "--size", args.size, "--seed", seed] + settings,
                           check=True, stdout=subprocess.DEVNULL)
            pages.append(page)
    if not pages:
        ap.error("no pages: give INKML files or --veska")
    every = []
    for page in pages:
        m = measure(page)
        every.append(m)
        show(os.path.basename(page), m)
    if len(every) > 1:
        mean = {k: sum(m[k] for m in every) / len(every) for k in every[0]}
        show("mean", mean)
    if work:
        for page in pages:
            os.remove(page)
        os.rmdir(work)


if __name__ == "__main__":
    sys.exit(main())
