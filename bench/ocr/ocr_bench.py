#!/usr/bin/env python3
"""Legibility benchmark of the handwriting font: writes the bundled poems the
way the saver does, large (font size 60, bold pen, no picture, no tilt), reads
them back with tesseract and reports the character accuracy per language.

  bench/ocr/ocr_bench.py [--build DIR] [--poems N] [--lang eng|rus] [--keep DIR] [--italic] [--width W]
                         [--seeds N] [--no-baseline] [--compare FONTFILE]...
                         [--tesseract-filters | --tesseract-defaults] [--pen PX] [--pixel-exact]
                         [--ink even|shaded] [--shade PX]

Character accuracy is 1 - (edit distance / length of the true text), summed
over the pages of a language; runs of white space count as one space,
curly quotes as straight ones and an ellipsis as three full stops.

tesseract reads each page as one block of text (--psm 6). Its noise filters
take lines drawn with a 2-pixel pen for specks and drop whole words and rows
of them, so they are switched off (textord_noise_rejwords=0,
textord_noise_rejrows=0); --tesseract-filters keeps those filters on (one
block of text, otherwise tesseract's own settings: how a reader who does not
know the font would run it), --tesseract-defaults keeps all of tesseract's
own settings (--psm 3, its own page layout, filters on). All fonts are read
the same way. The handwriting is written in the screen's smooth ink with the
saver's bold pen, shaded as the saver's default pen is (--ink even: the even
line); --pen writes it with a pen that many pixels wide instead (the shaded
pen's hairline), --shade with a shaded pen that swells to that many pixels,
--pixel-exact with the old one-pixel line rules.

For comparison the same poems are also set by ImageMagick, at a similar size,
in printed script fonts and read the same way: Z003 (URW's Zapf Chancery, a
chancery italic whose letters stand apart; Latin and Cyrillic), and where
installed Dancing Script (a casual script, letters partly joined) and Ecolier
court (a French school cursive, every letter joined), which have no Cyrillic
and so count for the English poems only. --compare FILE adds a font file of
your own (for instance a Cyrillic handwriting font); a font is used for the
languages whose letters it has. Needs tesseract-ocr with its eng and rus
data, ImageMagick and the fonts (scripts/bootstrap --bench).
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


# Printed script fonts to compare with: (fontconfig pattern, what to call it).
SCRIPT_FONTS = [("Z003:style=Medium Italic", "Z003"),
                ("Dancing Script:style=Regular", "Dancing Script"),
                ("Ecolier_court", "Ecolier court")]


def font_languages(path):
    """The languages among ours whose letters the font file has."""
    ranges = subprocess.run(["fc-query", "-f", "%{charset}", path], capture_output=True, text=True).stdout.split()
    codes = set()
    for r in ranges:
        first, _, last = r.partition("-")
        codes.update(range(int(first, 16), int(last or first, 16) + 1))
    letters = {"eng": "AZaz", "rus": "АЯаяЁё"}
    return {lang for lang, sample in letters.items() if all(ord(c) in codes for c in sample)}


def comparison_fonts(extra):
    """(name, file, languages) of every printed script font to set the poems in."""
    fonts = []
    for pattern, name in SCRIPT_FONTS:
        # fc-match falls back to some other font when the one asked for is missing.
        path, _, family = subprocess.run(["fc-match", "-f", "%{file}\t%{family}", pattern], capture_output=True,
                                         text=True).stdout.partition("\t")
        if name.split()[0].lower() in family.lower():
            fonts.append((name, path, font_languages(path)))
    for path in extra:
        if not os.path.exists(path):
            sys.exit(f"ocr_bench: {path}: no such font file")
        languages = font_languages(path)
        if not languages:
            sys.exit(f"ocr_bench: {path} has the letters of neither English nor Russian")
        fonts.append((os.path.splitext(os.path.basename(path))[0], path, languages))
    return fonts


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


def accuracy(errors, length):
    return 1 - errors / max(1, length)


def add(totals, key, errors, length):
    old_errors, old_length = totals.get(key, (0, 0))
    totals[key] = (old_errors + errors, old_length + length)


def score_page(args, fontsheet, workdir, printed, index, copy, poem, lang, totals):
    """Writes one poem with the font (and in each printed font of the list),
    reads the pages back and adds their errors to the totals, which are kept
    by (language, font name or None for ours)."""
    stem = os.path.join(workdir, f"poem{index:02d}" + (f"-{copy}" if copy else ""))
    text_file = stem + ".txt"
    page = stem + ".png"
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(poem + "\n")
    cmd = [fontsheet, "page", page, "--text", text_file, "--size", "60", "--bold", "--no-tilt",
           "--width", args.width, "--seed", str(index + 1 + 1000 * copy)]
    if args.italic:
        cmd.append("--italic")
    if args.pen:
        cmd += ["--pen", str(args.pen)]
    cmd += ["--ink", args.ink]
    if args.shade:
        cmd += ["--shade", str(args.shade)]
    if args.pixel_exact:
        cmd.append("--pixel-exact")
    subprocess.run(cmd, check=True)
    ocr = read_page(page, lang)
    if args.keep:
        with open(f"{stem}.{lang}.ocr.txt", "w", encoding="utf-8") as f:
            f.write(ocr)
    truth, seen = normalise(poem), normalise(ocr)
    dist = edit_distance(truth, seen)
    add(totals, (lang, None), dist, len(truth))
    line = f"poem {index:2d} {lang}: {accuracy(dist, len(truth)):6.1%} of {len(truth)} characters"
    for k, (name, font, languages) in enumerate(printed):
        if lang not in languages:
            continue
        print_page = f"{stem}.print{k}.png"
        set_in_print(poem, font, print_page, workdir)
        pdist = edit_distance(truth, normalise(read_page(print_page, lang)))
        add(totals, (lang, name), pdist, len(truth))
        line += f"   {name}: {accuracy(pdist, len(truth)):6.1%}"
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
    ap.add_argument("--no-baseline", action="store_true", help="skip the printed script fonts")
    ap.add_argument("--compare", action="append", default=[], metavar="FONTFILE",
                    help="also set the poems in this font file (may be given more than once)")
    reading = ap.add_mutually_exclusive_group()
    reading.add_argument("--tesseract-filters", action="store_true",
                         help="one block of text (--psm 6) with tesseract's noise filters on")
    reading.add_argument("--tesseract-defaults", action="store_true", help="tesseract's own page layout and filters")
    ap.add_argument("--pen", type=int, default=0, help="pen width in pixels (0: the bold pen)")
    ap.add_argument("--pixel-exact", action="store_true", help="one-pixel line rules instead of the smooth ink")
    ap.add_argument("--ink", choices=("even", "shaded"), default="shaded",
                    help="the poem's pen: shaded (the saver's default) swells on the strokes going down, "
                         "even is one line (--pen then its width, with shaded its hairline)")
    ap.add_argument("--shade", type=float, default=0,
                    help="the shaded pen's full width in pixels (0: the saver's for size 60 bold)")
    args = ap.parse_args()
    if args.tesseract_filters:
        TESSERACT_OPTIONS[:] = ["--psm", "6"]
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

    printed = [] if args.no_baseline else comparison_fonts(args.compare)
    totals = {}
    counts = {}
    for index, poem in enumerate(poems(collection)):
        lang = language(poem)
        if args.lang and lang != args.lang:
            continue
        if args.poems and counts.get(lang, 0) >= args.poems:
            continue
        counts[lang] = counts.get(lang, 0) + 1
        for copy in range(args.seeds):
            score_page(args, fontsheet, workdir, printed if copy == 0 else [], index, copy, poem, lang, totals)

    print()
    for lang in sorted(counts):
        errors, length = totals[(lang, None)]
        text = (f"{lang}: character accuracy {accuracy(errors, length):.1%} "
                f"over {counts[lang] * args.seeds} pages, {length} characters")
        compared = [f"{name} {accuracy(e, n):.1%}" for (l, name), (e, n) in totals.items() if l == lang and name]
        if compared:
            text += "; printed script fonts: " + ", ".join(compared)
        print(text)
    if not args.keep:
        print(f"(pages in {workdir})")


if __name__ == "__main__":
    main()
