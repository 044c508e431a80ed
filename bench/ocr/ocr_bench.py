#!/usr/bin/env python3
"""Legibility benchmark of the handwriting font: writes the bundled poems the
way the saver does, large (font size 60, bold pen, no picture, no tilt), reads
them back with tesseract and reports the character accuracy per language.

  bench/ocr/ocr_bench.py [--build DIR] [--poems N] [--lang eng|rus] [--keep DIR] [--italic] [--width W]
                         [--seeds N] [--no-baseline] [--tesseract-defaults]

Character accuracy is 1 - (edit distance / length of the true text), summed
over the pages of a language; runs of white space count as one space,
curly quotes as straight ones and an ellipsis as three full stops.

tesseract reads each page as one block of text (--psm 6). Its noise filters
take lines drawn with a 2-pixel pen for specks and drop whole words and rows
of them, so they are switched off (textord_noise_rejwords=0,
textord_noise_rejrows=0); --tesseract-defaults keeps tesseract's own
settings (--psm 3, filters on) instead. Both fonts are read the same way. For
comparison the same poems are also set in a printed script font (Z003, URW's
Zapf Chancery, from fonts-urw-base35) by ImageMagick at a similar size and
read the same way. Needs tesseract-ocr with its eng and rus data and
ImageMagick (scripts/bootstrap --bench).
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile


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


def poems(path):
    text = open(path, "rb").read().decode("cp1251")
    parts = re.split(r"\r?\n~next part~\r?\n", text)
    return [p.replace("\r\n", "\n").strip("\n") for p in parts if p.strip()]


def script_font():
    found = subprocess.run(["fc-match", "-f", "%{file}", "Z003:style=Medium Italic"],
                           capture_output=True, text=True).stdout.strip()
    return found if "Z003" in found else None


def set_in_print(text, font, page, workdir):
    """The poem set in a printed script font, one line image after another."""
    parts = []
    for k, line in enumerate(text.split("\n")):
        part = os.path.join(workdir, f"line{k:03d}.png")
        if line.strip():
            subprocess.run(["convert", "-background", "#FDFAF4", "-fill", "#122A6A", "-font", font,
                            "-pointsize", "64", "label:" + line, part], check=True)
        else:
            subprocess.run(["convert", "-size", "10x64", "xc:#FDFAF4", part], check=True)
        parts.append(part)
    subprocess.run(["convert", *parts, "-background", "#FDFAF4", "-append", "-bordercolor", "#FDFAF4",
                    "-border", "20", page], check=True)
    for part in parts:
        os.remove(part)


TESSERACT_OPTIONS = ["--psm", "6", "-c", "textord_noise_rejwords=0", "-c", "textord_noise_rejrows=0"]


def read_page(page, lang):
    return subprocess.run(["tesseract", page, "stdout", "-l", lang, *TESSERACT_OPTIONS],
                          check=True, capture_output=True, text=True).stdout


def language(text):
    return "rus" if re.search("[А-Яа-яЁё]", text) else "eng"


def score_page(args, fontsheet, workdir, printed, index, copy, poem, lang, totals, print_totals):
    """Writes one poem with the font (and, given printed, in the printed font),
    reads the pages back and adds their errors to the totals."""
    stem = os.path.join(workdir, f"poem{index:02d}" + (f"-{copy}" if copy else ""))
    text_file = stem + ".txt"
    page = stem + ".png"
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(poem + "\n")
    cmd = [fontsheet, "page", page, "--text", text_file, "--size", "60", "--bold", "--no-tilt",
           "--width", args.width, "--seed", str(index + 1 + 1000 * copy)]
    if args.italic:
        cmd.append("--italic")
    subprocess.run(cmd, check=True)
    ocr = read_page(page, lang)
    if args.keep:
        with open(f"{stem}.{lang}.ocr.txt", "w", encoding="utf-8") as f:
            f.write(ocr)
    truth, seen = normalise(poem), normalise(ocr)
    dist = edit_distance(truth, seen)
    errors, length = totals.get(lang, (0, 0))
    totals[lang] = (errors + dist, length + len(truth))
    line = f"poem {index:2d} {lang}: {1 - dist / max(1, len(truth)):6.1%} of {len(truth)} characters"
    if printed:
        print_page = stem + ".print.png"
        set_in_print(poem, printed, print_page, workdir)
        pdist = edit_distance(truth, normalise(read_page(print_page, lang)))
        perrors, plength = print_totals.get(lang, (0, 0))
        print_totals[lang] = (perrors + pdist, plength + len(truth))
        line += f"   printed script font: {1 - pdist / max(1, len(truth)):6.1%}"
    print(line, flush=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument("--build", default=os.path.join(root, "build"))
    ap.add_argument("--poems", type=int, default=0, help="at most this many poems per language (0: all)")
    ap.add_argument("--keep", help="keep the pages and the OCR text in this folder")
    ap.add_argument("--lang", choices=("eng", "rus"), help="only the poems of this language")
    ap.add_argument("--italic", action="store_true")
    ap.add_argument("--width", default="0.7")
    ap.add_argument("--seeds", type=int, default=1,
                    help="write every poem this many times with other jitter (tesseract's reading of one page "
                         "swings by a point or two with small changes anywhere on it)")
    ap.add_argument("--no-baseline", action="store_true", help="skip the printed script font")
    ap.add_argument("--tesseract-defaults", action="store_true", help="tesseract's own page layout and filters")
    args = ap.parse_args()
    if args.tesseract_defaults:
        TESSERACT_OPTIONS[:] = ["--psm", "3"]

    bindir = os.path.join(args.build, "bin")
    fontsheet = os.path.join(bindir, "fontsheet")
    collection = os.path.join(bindir, "veska.pms")
    for needed in (fontsheet, collection, os.path.join(bindir, "veska.fon")):
        if not os.path.exists(needed):
            sys.exit(f"ocr_bench: {needed} is missing; build first")
    workdir = args.keep or tempfile.mkdtemp(prefix="veska-ocr-")
    os.makedirs(workdir, exist_ok=True)

    printed = None if args.no_baseline else script_font()
    totals = {}
    print_totals = {}
    counts = {}
    for index, poem in enumerate(poems(collection)):
        lang = language(poem)
        if args.lang and lang != args.lang:
            continue
        if args.poems and counts.get(lang, 0) >= args.poems:
            continue
        counts[lang] = counts.get(lang, 0) + 1
        for copy in range(args.seeds):
            score_page(args, fontsheet, workdir, printed if copy == 0 else None, index, copy, poem, lang,
                       totals, print_totals)

    print()
    for lang, (errors, length) in sorted(totals.items()):
        text = (f"{lang}: character accuracy {1 - errors / max(1, length):.1%} "
                f"over {counts[lang] * args.seeds} pages, {length} characters")
        if lang in print_totals:
            perrors, plength = print_totals[lang]
            text += f"; printed script font (Z003): {1 - perrors / max(1, plength):.1%}"
        print(text)
    if not args.keep:
        print(f"(pages in {workdir})")


if __name__ == "__main__":
    main()
