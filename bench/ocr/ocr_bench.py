#!/usr/bin/env python3
"""Legibility benchmark of the handwriting: writes text the way the saver
does, reads it back with tesseract in the text's language and reports the
character accuracy, kept apart for the text the letterforms may be tuned on
and the text they never were.

  bench/ocr/ocr_bench.py [--build DIR] [--set tuning|held-out|pangrams]... [--size 60|25]...
                         [--ink even|shaded]... [--lang eng|rus] [--hand natural|classic]
                         [--italic] [--seeds N] [--jobs N] [--keep DIR] [--baseline]

The text, in three sets, each of both languages:
  tuning     the bundled poems (data/poems) of even rank within their language
             (the 1st, 3rd, 5th ... English poem and Russian poem): the only
             text whose misreadings a change of the letters may answer;
  held-out   the poems of odd rank (the 2nd, 4th, ...): never tuned on;
  pangrams   bench/ocr/pangrams.txt, lines rich in every letter of both
             alphabets (in Russian above all б д ш г л и ж з ф ю ы ь ъ),
             never tuned on.
One poem (one part of pangrams.txt) is one page.

The pages, each with the ink asked for (default: both, the shaded pen, which
is the saver's default, and the even one):
  60   size 60, the bold pen, on a page of 2400 x 1200;
  25   the default size 25, the plain pen, on a page of 1280 x 1024, scaled up
       to twice its size before it is read.
Both written by `fontsheet page` with the saver's writer and the screen's
smooth ink, upright unless --italic, without the writer's random tilt of the
whole text, made black on white (grey levels stretched from the ink to the
paper) and read by tesseract with its own settings for one block of text
(`--psm 6`, its default noise filters).

Character accuracy is 1 - (edit distance / length of the true text), summed
over the pages of a set and language; runs of white space count as one
space, curly quotes as straight ones and an ellipsis as three full stops.
--baseline also sets the same text in Z003 (URW's Zapf Chancery, a printed
chancery italic with Latin and Cyrillic) at a similar size, for comparison.
Needs tesseract-ocr with its eng and rus data, ImageMagick and the fonts
(scripts/bootstrap --bench).
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

SIZES = {
    # size: (page width, page height, bold, scale before reading)
    "60": (2400, 1200, True, 1),
    "25": (1280, 1024, False, 2),
}
SETS = ("tuning", "held-out", "pangrams")
INKS = ("shaded", "even")


def edit_distance(a, b):
    if len(a) < len(b):
        a, b = b, a
    prev = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        cur = [i]
        for j, cb in enumerate(b, 1):
            cur.append(min(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (ca != cb)))
        prev = cur
    return prev[-1]


QUOTES = str.maketrans({"\u2018": "'", "\u2019": "'", "\u201a": "'", "\u201c": '"', "\u201d": '"', "\u201e": '"',
                        "\u2026": "..."})


def normalise(text):
    """One space for any run of white space; curly and straight quotes alike,
    and an ellipsis the same as three full stops (on a page they look alike)."""
    return re.sub(r"\s+", " ", text.translate(QUOTES)).strip()


def split_parts(text):
    parts = re.split(r"\r?\n~next part~\r?\n", text)
    return [p.replace("\r\n", "\n").strip("\n") for p in parts if p.strip()]


def language(text):
    return "rus" if re.search("[А-Яа-яЁё]", text) else "eng"


def texts(collection):
    """(set, language, number, text) of every page: the poems split by rank
    within their language, then the pangram pages."""
    out = []
    rank = {}
    for number, poem in enumerate(split_parts(open(collection, "rb").read().decode("cp1251"))):
        lang = language(poem)
        k = rank.get(lang, 0)
        rank[lang] = k + 1
        out.append(("tuning" if k % 2 == 0 else "held-out", lang, number, poem))
    pangrams = open(os.path.join(HERE, "pangrams.txt"), encoding="utf-8").read()
    for number, part in enumerate(split_parts(pangrams)):
        out.append(("pangrams", language(part), number, part))
    return out


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)


def read_page(page, lang):
    return subprocess.run(["tesseract", page, "stdout", "-l", lang, "--psm", "6"], check=True,
                          capture_output=True, text=True, env=dict(os.environ, OMP_THREAD_LIMIT="1")).stdout


def black_on_white(page, scale):
    """The page in grey, its levels stretched so that the paper is white and
    the ink black, scaled by `scale`."""
    cmd = ["convert", page, "-colorspace", "Gray", "-normalize"]
    if scale != 1:
        cmd += ["-resize", f"{100 * scale}%"]
    run(cmd + [page])


def set_in_print(text, page, workdir, stem):
    """The text set in Z003, one line image after another, black on white."""
    parts = []
    for k, line in enumerate(text.split("\n")):
        part = os.path.join(workdir, f"{stem}-line{k:03d}.png")
        if line.strip():
            run(["convert", "-background", "white", "-fill", "black", "-font", "Z003-Medium-Italic",
                 "-pointsize", "64", "label:" + line, part])
        else:
            run(["convert", "-size", "10x64", "xc:white", part])
        parts.append(part)
    run(["convert", *parts, "-background", "white", "-append", "-bordercolor", "white", "-border", "20", page])
    for part in parts:
        os.remove(part)


def score(job):
    """Writes one page, reads it back; returns (key, errors, length, line)."""
    args, fontsheet, workdir, (set_name, lang, number, text), size, ink, copy = job
    width, height, bold, scale = SIZES[size]
    stem = f"{set_name}-{lang}-{number:02d}-s{size}-{ink}" + (f"-{copy}" if copy else "")
    text_file = os.path.join(workdir, stem + ".txt")
    page = os.path.join(workdir, stem + ".png")
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    cmd = [fontsheet, "page", page, "--text", text_file, "--size", size, "--page", f"{width}x{height}",
           "--no-tilt", "--ink", ink, "--seed", str(number + 1 + 1000 * copy)]
    if bold:
        cmd.append("--bold")
    if args.italic:
        cmd.append("--italic")
    if args.hand:
        cmd += ["--hand", args.hand]
    run(cmd)
    black_on_white(page, scale)
    ocr = read_page(page, lang)
    truth, seen = normalise(text), normalise(ocr)
    if args.keep:
        with open(os.path.join(workdir, stem + ".ocr.txt"), "w", encoding="utf-8") as f:
            f.write(ocr)
    else:
        os.remove(page)
    os.remove(text_file)
    dist = edit_distance(truth, seen)
    key = (set_name, lang, size, ink, None)
    results = [(key, dist, len(truth))]
    line = f"{stem}: {1 - dist / max(1, len(truth)):6.1%} of {len(truth)}"
    if args.baseline and copy == 0 and ink == INKS[0]:
        print_page = os.path.join(workdir, stem + ".z003.png")
        set_in_print(text, print_page, workdir, stem)
        pdist = edit_distance(truth, normalise(read_page(print_page, lang)))
        results.append(((set_name, lang, size, ink, "Z003"), pdist, len(truth)))
        line += f"   Z003: {1 - pdist / max(1, len(truth)):6.1%}"
    return results, line


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--set", action="append", choices=SETS, help="only these sets (may be given more than once)")
    ap.add_argument("--size", action="append", choices=tuple(SIZES), help="only these sizes")
    ap.add_argument("--ink", action="append", choices=INKS, help="only these inks")
    ap.add_argument("--lang", choices=("eng", "rus"), help="only the text of this language")
    ap.add_argument("--hand", choices=("natural", "classic"), help="the writer (fontsheet's default unless given)")
    ap.add_argument("--italic", action="store_true")
    ap.add_argument("--seeds", type=int, default=1,
                    help="write every page this many times with other random draws (tesseract's reading "
                         "of a page swings by a point or two with small changes anywhere on it)")
    ap.add_argument("--jobs", type=int, default=4, help="pages written and read at once")
    ap.add_argument("--keep", help="keep the pages and what tesseract read in this folder")
    ap.add_argument("--baseline", action="store_true", help="also set the text in Z003")
    args = ap.parse_args()

    bindir = os.path.join(args.build, "bin")
    fontsheet = os.path.join(bindir, "fontsheet")
    collection = os.path.join(bindir, "veska.pms")
    for needed in (fontsheet, collection, os.path.join(bindir, "veska.fon")):
        if not os.path.exists(needed):
            sys.exit(f"ocr_bench: {needed} is missing; build first")
    workdir = args.keep or tempfile.mkdtemp(prefix="veska-ocr-")
    os.makedirs(workdir, exist_ok=True)

    sets = args.set or list(SETS)
    sizes = args.size or list(SIZES)
    inks = args.ink or list(INKS)
    jobs = [(args, fontsheet, workdir, t, size, ink, copy)
            for t in texts(collection) if t[0] in sets and (not args.lang or t[1] == args.lang)
            for size in sizes for ink in inks for copy in range(args.seeds)]
    totals = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for results, line in pool.map(score, jobs):
            print(line, flush=True)
            for key, dist, length in results:
                e, n = totals.get(key, (0, 0))
                totals[key] = (e + dist, n + length)

    print()
    print("| set | language | size | ink | accuracy | characters |" + (" Z003 |" if args.baseline else ""))
    print("|---|---|---|---|---|---|" + ("---|" if args.baseline else ""))
    for set_name in sets:
        for lang in ("eng", "rus"):
            for size in sizes:
                for ink in inks:
                    key = (set_name, lang, size, ink, None)
                    if key not in totals:
                        continue
                    e, n = totals[key]
                    row = f"| {set_name} | {lang} | {size} | {ink} | {1 - e / max(1, n):.3f} | {n} |"
                    if args.baseline:
                        z = totals.get((set_name, lang, size, INKS[0], "Z003"))
                        row += f" {1 - z[0] / max(1, z[1]):.3f} |" if z and ink == INKS[0] else " |"
                    print(row)
    if not args.keep:
        os.rmdir(workdir) if not os.listdir(workdir) else print(f"(pages in {workdir})")


if __name__ == "__main__":
    main()
