#!/usr/bin/env python3
"""Legibility benchmark of the handwriting font: writes the bundled poems the
way the saver does, large (font size 60, bold pen, no picture, no tilt), reads
them back with tesseract and reports the character accuracy per language.

  bench/ocr/ocr_bench.py [--build DIR] [--poems N] [--keep DIR] [--italic] [--width W]

Character accuracy is 1 - (edit distance / length of the true text), summed
over the pages of a language; runs of white space count as one space. Needs
tesseract-ocr with its eng and rus data (scripts/bootstrap --bench).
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


def normalise(text):
    return re.sub(r"\s+", " ", text).strip()


def poems(path):
    text = open(path, "rb").read().decode("cp1251")
    parts = re.split(r"\r?\n~next part~\r?\n", text)
    return [p.replace("\r\n", "\n").strip("\n") for p in parts if p.strip()]


def language(text):
    return "rus" if re.search("[А-Яа-яЁё]", text) else "eng"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument("--build", default=os.path.join(root, "build"))
    ap.add_argument("--poems", type=int, default=0, help="at most this many poems per language (0: all)")
    ap.add_argument("--keep", help="keep the pages and the OCR text in this folder")
    ap.add_argument("--italic", action="store_true")
    ap.add_argument("--width", default="0.7")
    args = ap.parse_args()

    bindir = os.path.join(args.build, "bin")
    specimen = os.path.join(bindir, "specimen")
    collection = os.path.join(bindir, "veska.pms")
    for needed in (specimen, collection, os.path.join(bindir, "veska.fon")):
        if not os.path.exists(needed):
            sys.exit(f"ocr_bench: {needed} is missing; build first")
    workdir = args.keep or tempfile.mkdtemp(prefix="veska-ocr-")
    os.makedirs(workdir, exist_ok=True)

    totals = {}
    counts = {}
    for index, poem in enumerate(poems(collection)):
        lang = language(poem)
        if args.poems and counts.get(lang, 0) >= args.poems:
            continue
        counts[lang] = counts.get(lang, 0) + 1
        text_file = os.path.join(workdir, f"poem{index:02d}.txt")
        page = os.path.join(workdir, f"poem{index:02d}.png")
        with open(text_file, "w", encoding="utf-8") as f:
            f.write(poem + "\n")
        cmd = [specimen, "page", page, "--text", text_file, "--size", "60", "--bold", "--no-tilt",
               "--width", args.width, "--seed", str(index + 1)]
        if args.italic:
            cmd.append("--italic")
        subprocess.run(cmd, check=True)
        ocr = subprocess.run(["tesseract", page, "stdout", "-l", lang, "--psm", "4"],
                             check=True, capture_output=True, text=True).stdout
        if args.keep:
            with open(os.path.join(workdir, f"poem{index:02d}.{lang}.ocr.txt"), "w", encoding="utf-8") as f:
                f.write(ocr)
        truth, seen = normalise(poem), normalise(ocr)
        dist = edit_distance(truth, seen)
        errors, length = totals.get(lang, (0, 0))
        totals[lang] = (errors + dist, length + len(truth))
        print(f"poem {index:2d} {lang}: {1 - dist / max(1, len(truth)):6.1%} of {len(truth)} characters", flush=True)

    print()
    for lang, (errors, length) in sorted(totals.items()):
        print(f"{lang}: character accuracy {1 - errors / max(1, length):.1%} "
              f"over {counts[lang]} pages, {length} characters")
    if not args.keep:
        print(f"(pages in {workdir})")


if __name__ == "__main__":
    main()
