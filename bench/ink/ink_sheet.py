#!/usr/bin/env python3
"""The two pens side by side, for choosing by eye: the first lines of an
English and a Russian poem of the bundled collection at font sizes 25, 40 and
60, each written with the even pen (left) and the shaded pen (right), plain
and then bold, upright and without tilt, in the screen's smooth ink
(`fontsheet page`, the ink of `veska --render`).

  bench/ink/ink_sheet.py OUT.png [--build DIR] [--lines N] [--sizes 25,40,60]
                         [--italic] [--shade PX]...

--shade PX (repeatable) adds a shaded column with that full width at size
25, grown with the size as the saver grows its pens (settings/PenWidth.h),
next to the saver's own. Needs ImageMagick (scripts/bootstrap --bench).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile


def poems(path):
    text = open(path, "rb").read().decode("cp1251")
    parts = re.split(r"\r?\n~next part~\r?\n", text)
    return [p.replace("\r\n", "\n").strip("\n") for p in parts if p.strip()]


def is_russian(poem):
    return sum("\u0400" <= c <= "\u04ff" for c in poem) > len(poem) // 4


def steps(size):
    """The plain pen's width for the size, as settings/PenWidth.cpp has it."""
    return max(1, min(size // 25, 10))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("out")
    ap.add_argument("--build", default=os.path.join(root, "build"))
    ap.add_argument("--lines", type=int, default=3)
    ap.add_argument("--sizes", default="25,40,60")
    ap.add_argument("--italic", action="store_true")
    ap.add_argument("--shade", type=float, action="append", default=[],
                    help="one more shaded column with this full width at size 25")
    args = ap.parse_args()

    bindir = os.path.join(args.build, "bin")
    fontsheet = os.path.join(bindir, "fontsheet")
    every = poems(os.path.join(bindir, "veska.pms"))
    chosen = [next(p for p in every if not is_russian(p)), next(p for p in every if is_russian(p))]
    work = tempfile.mkdtemp(prefix="veska-inks-")
    columns = [("even", ["--ink", "even"]), ("shaded", ["--ink", "shaded"])]
    rows = []
    for size in (int(s) for s in args.sizes.split(",")):
        for bold in (False, True):
            for k, poem in enumerate(chosen):
                text = os.path.join(work, f"poem{k}.txt")
                with open(text, "w", encoding="utf-8") as f:
                    f.write("\n".join(poem.split("\n")[:args.lines]) + "\n")
                cells = []
                variants = columns + [(f"shaded {w:g}", ["--ink", "shaded", "--shade",
                                                          str(w * (size / 25 if size < 25 else steps(size)))])
                                      for w in args.shade]
                for name, extra in variants:
                    page = os.path.join(work, f"s{size}-b{int(bold)}-p{k}-{len(cells)}.png")
                    cmd = [fontsheet, "page", page, "--text", text, "--size", str(size), "--no-tilt",
                           "--seed", "3"] + (["--bold"] if bold else []) + (["--italic"] if args.italic else [])
                    subprocess.run(cmd + extra, check=True)
                    label = f"{name}, size {size}{', bold' if bold else ''}"
                    labelled = page + ".l.png"
                    subprocess.run(["convert", page, "-gravity", "NorthWest", "-background", "#FDFAF4",
                                    "-splice", "0x18", "-pointsize", "14", "-annotate", "+4+2", label,
                                    labelled], check=True)
                    cells.append(labelled)
                row = os.path.join(work, f"row{len(rows)}.png")
                subprocess.run(["convert", *cells, "-background", "#FFFFFF", "-gravity", "North", "-splice",
                                "0x0", "+append", row], check=True)
                rows.append(row)
    subprocess.run(["convert", *rows, "-background", "#FFFFFF", "-append", args.out], check=True)
    shutil.rmtree(work)
    print(f"ink_sheet: {args.out}")


if __name__ == "__main__":
    sys.exit(main())
