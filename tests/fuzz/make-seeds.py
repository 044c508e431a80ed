#!/usr/bin/env python3
"""Writes the hand-made seed inputs of the fuzz targets into corpus/<target>/.

The seeds are the small documented examples of each file format, a few
unusual but valid forms, and typical damage. The bundled collection and font
are added too: the collection from data/poems, the font from the path given
as the first argument (a built veska.fon). Run from anywhere;
existing seeds of the same name are replaced, others are left alone.
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- filer records ----------------------------------------------------------
def fstring(s):
    return (b"\x06" + bytes([len(s)]) if len(s) <= 255 else b"\x0c" + struct.pack("<i", len(s))) + s


def finteger(v):
    if -128 <= v <= 127:
        return b"\x02" + struct.pack("<b", v)
    if -32768 <= v <= 32767:
        return b"\x03" + struct.pack("<h", v)
    return b"\x04" + struct.pack("<i", v)


def record(vertices, dimension=2, tag=0, name=b"", count=None):
    flat = [c for v in vertices for c in v]
    body = b"".join(struct.pack("<d", c) for c in flat)
    n = len(vertices) if count is None else count
    return (b"\x06\x01P" + fstring(b"pline begin") + finteger(tag) + fstring(name) +
            finteger(dimension) + finteger(n) + body + fstring(b"pline end"))


def font(glyphs, pictures):
    """A font record: 256 directory entries, then the strokes of each glyph
    (code -> list of points, (x, -1) for a lift) and each picture."""
    directory = [(0.0, 0.0)] * 256
    strokes = []
    for code, points in list(pictures.items()) + list(glyphs.items()):
        first = 256 + len(strokes)
        strokes.extend(points)
        directory[code] = (float(first), float(256 + len(strokes) - 1))
    return record(directory + strokes)


LETTER_A = [(0.0, 0.3), (0.2, 0.6), (0.4, 0.3), (0.2, 0.0), (0.0, 0.3), (0.5, 0.0)]
LETTER_B = [(0.0, 1.0), (0.0, 0.0), (0.3, 0.2), (0.0, 0.4), (-1.0, -1.0), (0.4, 0.0)]
CAPITAL = [(0.0, 0.0), (0.3, 1.0), (0.6, 0.0), (-1.0, -1.0), (0.1, 0.4), (0.5, 0.4)]
PICTURE = [(0.0, 0.0), (10.0, 0.0), (10.0, 8.0), (0.0, 0.0), (-1.0, -1.0), (5.0, 12.0), (5.0, 9.0)]
SMALL_FONT = font({ord("a"): LETTER_A, ord("b"): LETTER_B, ord("A"): CAPITAL,
                   0xE0: LETTER_A, 0xC0: CAPITAL, ord(","): [(0.0, 0.0), (-0.1, -0.2)]},
                  {1: PICTURE, 2: PICTURE[:4], 3: PICTURE[4:]})

def with_forms(vertices, forms):
    """The vertices of a font with a table of forms after them: each form is
    (code, place, first, last, body from, body to, marks from, marks to), as
    render/FontForms.h lays the table out."""
    start = len(vertices)
    table = [1448299334, 1, len(forms), 8] + [v for f in forms for v in f]
    return vertices + [(float(v), -2.0) for v in table] + [(float(start), -3.0)]


def font_vertices(glyphs, pictures):
    directory = [(0.0, 0.0)] * 256
    strokes = []
    for code, points in list(pictures.items()) + list(glyphs.items()):
        first = 256 + len(strokes)
        strokes.extend(points)
        directory[code] = (float(first), float(256 + len(strokes) - 1))
    return directory + strokes


# 'a' with an alternate and a final form after the directory's strokes, 'b'
# with its dot written after the word.
FORMS_BASE = font_vertices({ord("a"): LETTER_A, ord("b"): LETTER_B}, {})
A_FIRST, A_LAST = (int(c) for c in FORMS_BASE[ord("a")])
B_FIRST, B_LAST = (int(c) for c in FORMS_BASE[ord("b")])
ALT = len(FORMS_BASE)
FORMS_FONT = with_forms(FORMS_BASE + LETTER_A[:4] + LETTER_A[1:], [
    (ord("a"), 0, A_FIRST, A_LAST, A_FIRST + 1, A_LAST - 1, A_LAST + 1, A_LAST),
    (ord("a"), 1, ALT, ALT + 3, ALT + 1, ALT + 2, ALT + 4, ALT + 3),
    (ord("a"), 3, ALT + 4, ALT + 8, ALT + 4, ALT + 8, ALT + 9, ALT + 8),
    (ord("b"), 0, B_FIRST, B_LAST, B_FIRST, B_FIRST + 3, B_LAST, B_LAST),
])

put("filer", "worked-example", record([(10.0, 20.0), (30.5, -1.25)]))
put("filer", "empty", record([]))
put("filer", "dimension-3", record([(1.0, 2.0, 3.0)], dimension=3, tag=300, name=b"three"))
put("filer", "name-256", record([(0.0, 0.0)], name=b"n" * 256, tag=-32769))
put("filer", "wide-integers", b"\x06\x01P" + fstring(b"pline begin") + b"\x04\x00\x00\x00\x00" +
    fstring(b"") + b"\x04\x02\x00\x00\x00" + b"\x03\x01\x00" + struct.pack("<dd", 1.5, 2.5) +
    fstring(b"pline end"))
put("filer", "two-records", record([(1.0, 1.0)]) + record([(2.0, 2.0), (3.0, 3.0)]))
put("filer", "small-p", b"\x06\x01p" + fstring(b"pline begin"))
put("filer", "obsolete-start", b"\x70\x0bpline start")
put("filer", "truncated", record([(10.0, 20.0), (30.5, -1.25)])[:40])
put("filer", "bad-end", record([(10.0, 20.0)])[:-9] + fstring(b"pline enD"))
put("filer", "count-too-large", record([], count=268435455))
put("filer", "font", SMALL_FONT)


# --- obsolete binary records -------------------------------------------------
def ostring(s):
    return (bytes([len(s)]) if len(s) < 255 else b"\xff" + struct.pack("<H", len(s))) + s


def obsolete(vertices, end=b"pline end", size=8, count=None):
    n = len(vertices) if count is None else count
    return (b"p" + ostring(b"pline start") + bytes([size]) + struct.pack("<H", n) +
            b"".join(struct.pack("<dd", *v) for v in vertices) + ostring(end))


put("obsolete", "worked-example", obsolete([(10.0, 20.0), (30.5, -1.25)], b"pline endAB"))
put("obsolete", "no-vertices", obsolete([]))
put("obsolete", "long-name", obsolete([(1.0, 2.0)], b"pline end" + b"x" * 300))
put("obsolete", "marker-inside", obsolete([(1.0, 2.0)], b"ABpline end"))
put("obsolete", "oem-name", obsolete([(1.0, 2.0)], b"pline end\x80\xa0\xef"))
put("obsolete", "float-size-4", obsolete([(1.0, 2.0)], size=4))
put("obsolete", "short", obsolete([(1.0, 2.0), (3.0, 4.0)])[:30])
put("obsolete", "count-65535", obsolete([(1.0, 2.0)], count=65535))
put("obsolete", "other-start", b"p" + ostring(b"pline begin") + b"\x08\x00\x00")

# --- text vertex files -----------------------------------------------------
put("text", "two-lines", b"10 20\r\n30.5 -1.25\r\n")
put("text", "third-number", b"10 20 99\r\n")
put("text", "pair-over-lines", b"10\r\n20 30\r\n5")
put("text", "forms", b"1e3 .5\r\n-2 +3\r\n1E-3\t7.\r\n+ 1\r\n")
put("text", "lf-only", b"1 2\n3 4\n5 6\n")
put("text", "ctrl-z", b"1 2\r\n\x1a3 4\r\n")
put("text", "not-numbers", b"1,5 2\r\nword 3\r\n   \r\n\r\n4 5")
put("text", "long-token", b"1" * 70 + b" 2\r\n" + b"9" * 400 + b"e999 -1e-999\r\n")

# --- fonts ---------------------------------------------------------------------
put("font", "small", SMALL_FONT)
put("font", "forms", record(FORMS_FONT))
put("font", "forms-cut-short", record(FORMS_FONT[:-5] + [FORMS_FONT[-1]]))
put("font", "no-pictures", font({ord("a"): LETTER_A}, {}))
put("font", "edge-entries", record([(0.0, 0.0)] + [(300.0, 300.0), (400.0, 300.0)] * 3 +
                                   [(0.0, 0.0)] * 249 + [(5.0, 5.0)] * 45))
put("font", "short-directory", record([(float(i + 1), float(i + 2)) for i in range(20)]))
put("font", "dimension-1", record([(float(i),) for i in range(300)], dimension=1))

# --- settings files (first byte: bit 0 preview, the rest the poem count) -------


def settings(*fields, width=0.7):
    return b"".join(struct.pack("<I", f & 0xFFFFFFFF) for f in fields) + struct.pack("<d", width)


DEFAULTS = settings(0, 0, 0, 5, 10, 1, 1, 0x00FFFF00, 0x00C6C3C6, 0x00630000, 0, 0, 0, 0, 25)
put("settings", "defaults", b"\x12" + DEFAULTS)
put("settings", "none", b"\x12")
put("settings", "short-30", b"\x12" + DEFAULTS[:30])
put("settings", "long-80", b"\x12" + DEFAULTS + b"\x01" * 12)
put("settings", "booleans", b"\x12" + settings(1, 256, 2, 5, 10, 256, 2, 0xFF000000, -1, -1, 7, 8,
                                              3, 5, 10, width=0.8))
put("settings", "extremes", b"\x01" + settings(0, 1, 1, 2**31 - 1, -1, 1, 1, 0, 0, 0, 0, 0,
                                              -2**31, 2**31 - 1, 10**9, width=math.nan))
put("settings", "preview", b"\x0b" + settings(1, 0, 0, 5, 10, 0, 0, 0, 0, 0, 0, 0, 0, 5, 10,
                                             width=1e308))

# --- poem collections -----------------------------------------------------------
SEP = b"~next part~\r\n"
put("collection", "empty", b"")
put("collection", "separators", SEP + SEP)
put("collection", "empty-line", b"A\r\n\r\nB\r\n" + SEP)
put("collection", "trailing-empty", b"A\r\n" + SEP + b"\r\n")
put("collection", "no-separator", b"A\r\nB\r\n")
put("collection", "separator-space", b"~next part~ \r\nA\r\n" + SEP)
put("collection", "lf-only", b"A\nB\n~next part~\n")
put("collection", "ctrl-z", b"A\r\nB\x1aC\r\n" + SEP)
put("collection", "lone-cr", b"A\rB\r\r\n" + SEP)


# --- whole pages ------------------------------------------------------------------
def page(font_bytes, poems, flags=3, poem=0, width=640, height=480, size=25, wf=0.7,
         speed=5, speed_draw=10, seed=1):
    header = (struct.pack("<IBBHHi", len(font_bytes), flags, poem, width, height, size) +
              struct.pack("<d", wf) + struct.pack("<ii", speed, speed_draw) + bytes([seed]))
    assert len(header) == 31
    return header + font_bytes + poems


POEM = b"ab ba, A\r\n\r\n\xe0\xc0a  b\tA\r\n" + SEP + b"b\r\n" + SEP
put("page", "small", page(SMALL_FONT, POEM))
put("page", "italic", page(SMALL_FONT, POEM, flags=1, poem=1, wf=1.2, size=10))
put("page", "huge-size", page(SMALL_FONT, POEM, size=10**9, speed=80, speed_draw=200))
put("page", "hostile-style", page(SMALL_FONT, POEM, flags=3, size=-5, wf=math.inf, speed=0,
                                  speed_draw=-1, width=1, height=1))
put("page", "nan-width", page(SMALL_FONT, POEM, size=2**31 - 1, wf=math.nan, speed=2**31 - 1))
put("page", "no-poems", page(SMALL_FONT, b""))
# Regression: points far from the origin and close together, where a step of
# the pen is finer than the spacing of the doubles (the walk never ended).
FAR = 1e18
put("page", "far-away-glyph", page(font({ord("a"): [(FAR, FAR), (FAR, FAR + 1024.0)]}, {}),
                                   b"a\r\n" + SEP, flags=0, size=1, wf=1.0, speed=8))

# --- the bundled files -----------------------------------------------------------
# The collection is in the source tree; the font is built (pass its path).
with open(os.path.join(HERE, "..", "..", "data", "poems", "veska.pms"), "rb") as f:
    BUNDLED_POEMS = f.read()
put("collection", "bundled", BUNDLED_POEMS)
put("page", "bundled-poems", page(SMALL_FONT, BUNDLED_POEMS, poem=7))


def parse_record(data):
    """The vertices of a filer record, as a list of (x, y) pairs."""
    pos = 3 + 13

    def integer():
        nonlocal pos
        tag = data[pos]
        size = {2: 1, 3: 2, 4: 4}[tag]
        v = int.from_bytes(data[pos + 1:pos + 1 + size], "little", signed=True)
        pos += 1 + size
        return v

    def string():
        nonlocal pos
        if data[pos] == 6:
            n = data[pos + 1]
            pos += 2 + n
        else:
            n = int.from_bytes(data[pos + 1:pos + 5], "little", signed=True)
            pos += 5 + n

    integer()
    string()
    dimension, count = integer(), integer()
    assert dimension == 2
    return [struct.unpack_from("<dd", data, pos + 16 * i) for i in range(count)]


def subset(vertices, codes, pictures):
    """A font with only the given glyphs and pictures of a bigger one."""
    def strokes(entry):
        first, last = (int(round(c)) for c in vertices[entry])
        return vertices[first:last + 1]
    return font({c: strokes(c) for c in codes if sum(vertices[c]) > 0},
                {p: strokes(p) for p in pictures})


if len(sys.argv) > 1:
    with open(sys.argv[1], "rb") as f:
        BUNDLED_FONT = f.read()
    put("font", "bundled", BUNDLED_FONT)
    # The page target gets the glyphs of one poem and one picture: the
    # whole font would make every run of it slow.
    first_poems = BUNDLED_POEMS.split(b"~next part~\r\n")[:1]
    text = b"".join(first_poems)
    codes = sorted(set(text) - {13, 10, 32})
    SUBSET = subset(parse_record(BUNDLED_FONT), codes, [1])
    put("page", "bundled", page(SUBSET, b"~next part~\r\n".join(first_poems), flags=3, speed=40,
                                speed_draw=120,
                                width=1024, height=768))
