#!/usr/bin/env python3
"""Pages for reviewing the handwriting by eye, after a build:

  tools/fontsheet/review-pages.py OUTDIR [--build DIR] [--poems 0,2,4] [--seed N]

writes into OUTDIR
  letters.png          every Cyrillic letter, small and capital, with its
                       joins marked (first point green, last red);
  forms.png            every form of the letters that have more than one,
                       the letter proper in ink, lead-in and exit in green;
  pairs.png            the pairs and joins a reader stumbles on first, in
                       short words, as the natural hand writes them: зд, ью,
                       ши, им, the arch letters by count, the high joins
                       after о and в, the low joins into л, м, я;
  poemNN-sizeS.png     bundled poems as the saver writes them on a 1280 x 1024
                       screen, at its default font size (25) and at 40 and
                       60, bold, black on white, no picture.

The poem pages come from `veska --render` run on a copy of the build's
programs with a settings file of their own, so no settings beside the build
are read or changed.
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile

LETTERS = ("а б в г д е ё ж з и й к л м н о п р с т у ф х ц ч ш щ ъ ы ь э ю я "
           "А Б В Г Д Е Ё Ж З И Й К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я")
PAIRS = """гнездо поздно звёзды езда бороздой
вьюга пьют солью бельё ружьё
шило шире души пиши машина
имя зимы дома им мим
пит тип шип мыши ищи щит
он от оно вот вол ол ом оя
вал вол вёл вдали ввысь
ал ум ил ял ам уля мял
"""


def settings_file(poem, size):
    """A 68-byte settings file: Russian, upright, bold, in order, no picture,
    black ink on white, the given poem and font size, width factor 0.7."""
    return struct.pack("<IIIiiIIIIIiiiiid", 1, 0, 1, 5, 40, 0, 0, 0x000000, 0x808080, 0xFFFFFF, 0, 0, poem, 5,
                       size, 0.7)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument("outdir")
    ap.add_argument("--build", default=os.path.join(root, "build"))
    ap.add_argument("--poems", default="0,2,4", help="poem numbers, counted from 0 (the even ones are Russian)")
    ap.add_argument("--seed", default="7")
    args = ap.parse_args()

    bindir = os.path.join(args.build, "bin")
    for name in ("veska", "fontsheet", "veska.fon", "veska.pms"):
        if not os.path.exists(os.path.join(bindir, name)):
            sys.exit(f"review-pages: {bindir}/{name} is missing; build first")
    os.makedirs(args.outdir, exist_ok=True)
    out = lambda name: os.path.join(args.outdir, name)
    fontsheet = os.path.join(bindir, "fontsheet")

    subprocess.run([fontsheet, "glyphs", out("letters.png"), "--only", LETTERS, "--size", "80"], check=True)
    subprocess.run([fontsheet, "forms", out("forms.png"), "--size", "80"], check=True)
    with tempfile.TemporaryDirectory(prefix="veska-review-") as tmp:
        words = os.path.join(tmp, "words.txt")
        with open(words, "w", encoding="utf-8") as f:
            f.write(PAIRS)
        subprocess.run([fontsheet, "page", out("pairs.png"), "--text", words, "--size", "80", "--bold",
                        "--no-tilt"], check=True)
        for name in ("veska", "veska.fon", "veska.pms"):
            shutil.copy(os.path.join(bindir, name), tmp)
        for poem in (int(p) for p in args.poems.split(",")):
            for size in (25, 40, 60):
                with open(os.path.join(tmp, "veska.cfg"), "wb") as f:
                    f.write(settings_file(poem, size))
                subprocess.run([os.path.join(tmp, "veska"), "--render", out(f"poem{poem:02d}-size{size}.png"),
                                "--size", "1280x1024", "--seed", args.seed], check=True)


if __name__ == "__main__":
    main()
