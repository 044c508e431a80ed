#!/usr/bin/env python3
"""Writes the Cyrillic letters of data/font/glyphs from the elements of the
Russian school copybook (propisi): the stem with its round foot, the arch,
the oval, the loops below the line, the hook of л, м and я, the joining
strokes. Every letter is built of the same few elements, so that и, ш, щ and
ц share their arches and differ by count, and the alternates of the common
letters are the same letters drawn with other proportions.

  copybook-cyrillic.py OUT_DIR

It wrote the Cyrillic glyphs of data/font/glyphs; edit the elements here and
run it again into the glyph folder (it writes only the files of the codes it
knows, and each file says so on its first lines).

Coordinates: the letters are drawn here as they should look, upright, in grid
units (the x-height 9, the base line 0); the writer squeezes every glyph to
WIDTH_FACTOR of its width, so x is widened by 1 / WIDTH_FACTOR on the way out.
A point is (x, y) or (x, y, flags): "!" a corner, "[" where the letter proper
begins (the lead-in before it), "]" where it ends (the exit after it).
"""
import math
import os
import sys

WIDTH_FACTOR = 0.7
# A little wider than the copybook draws them: the strokes of a word stay
# apart for a reader at the default size.
WIDEN = float(os.environ.get("COPYBOOK_WIDEN", 1.12))
STRETCH = WIDEN / WIDTH_FACTOR
H = 9.0     # x-height
J = 4.5     # joining height
CAP = 16.0  # capitals
# The joins between letters: where the first stem of a letter stands after
# its entry, how far an exit runs from its foot, and the stems' pitch within
# a letter. A join is wider than the step from one stem to the next within a
# letter, so that a reader counts the stems of и and ш by letter.
LEAD = float(os.environ.get("COPYBOOK_LEAD", 1.0))
RUN = float(os.environ.get("COPYBOOK_RUN", 1.6))
SPRING = float(os.environ.get("COPYBOOK_SPRING", 3.5))
PITCH = float(os.environ.get("COPYBOOK_PITCH", 4.5))


def P(x, y, f=""):
    return (x, y, f)


def shift(points, dx, dy=0.0):
    return [(x + dx, y + dy, f) for x, y, f in points]


def flags(p, f):
    return (p[0], p[1], p[2] + f)


# ---- elements -----------------------------------------------------------

def lead_up(xt, top=H, start=J):
    """The joining stroke from the entry up to a stem's pointed top."""
    return [P(0, start), P(0.5 * xt, start + 0.56 * (top - start)), P(xt, top, "![")]


def stem_foot(x, top=H, foot=0.0, lean=0.0):
    """A stem from its top down to a round foot turning right; returns the
    points below the top and the foot's lowest point."""
    if ROUND_FEET:
        return [P(x - 0.1, top * 0.6), P(x - 0.3, 2.0 + foot), P(x + 0.15, 0.3 + foot), P(x + 1.1, foot)]
    return [P(x - 0.08 - lean * 0.4, top * 0.62), P(x - 0.1 - lean, 2.0 + foot), P(x + 0.2, 0.55 + foot),
            P(x + 0.95, foot)]


ROUND_FEET = os.environ.get("COPYBOOK_ROUND_FEET", "1") == "1"


def rise(x0, xt, top=H):
    """From a foot at x0 on the base line up to the next stem's top at xt."""
    if ROUND_FEET:
        return [P(x0 + 1.5, 0.6), P(xt - 0.75, 4.0), P(xt, top, "!")]
    return [P(x0 + 0.9, 0.45), P(x0 + 0.45 * (xt - x0) + 0.3, top * 0.5), P(xt, top, "!")]


def exit_from_foot(xf, y=J, run=None):
    """The exit: from a foot at xf (marked as the letter's end) up to the
    joining height."""
    run = RUN if run is None else run
    return [P(xf + 1.1, 0.5), P(xf + 0.7 * run, 2.2), P(xf + run, y)]


def arch(x0, x1, top=H, spring=None):
    """From a stem at x0, half way up, over a round top to the next stem at x1
    (the arches of п and т)."""
    spring = SPRING if spring is None else spring
    w = x1 - x0
    return [P(x0 + 0.05, spring, "!"), P(x0 + 0.3 * w, top - 0.55), P(x0 + 0.62 * w, top),
            P(x1 - 0.12 * w, top - 0.6), P(x1, top - 2.2)]


def down_to_foot(x, from_y):
    return [P(x - 0.05, from_y * 0.5), P(x - 0.05, 1.8), P(x + 0.25, 0.5), P(x + 1.0, 0.0)]


def hook_lead(x_tick=0.9):
    """л, м, я: from the entry down to a small hook on the base line."""
    return [P(0, J), P(0.35 * x_tick, 2.0), P(x_tick, 0.25, "![")]


HUG = os.environ.get("COPYBOOK_HUG", "1") == "1"


def hugging_lead(bowl):
    """The lead-in of a letter that begins at the top right of its oval
    (`bowl`, counter-clockwise from there): up the oval's left side and over
    its top, where the oval is then drawn back over it, so that the join
    never crosses the oval's inside (which made о of е and с of о)."""
    half = bowl[: len(bowl) // 2 + 1]
    i = min(range(1, len(half)), key=lambda k: half[k][0])
    plain = lambda p: (p[0], p[1], "")
    return [P(0, J)] + [plain(p) for p in reversed(bowl[1 : i + 1])] + [bowl[0]]


def oval(cx, cy, rx, ry, start_deg, end_deg, steps):
    """Counter-clockwise points of an ellipse (degrees, 0 at the right)."""
    out = []
    for i in range(steps + 1):
        a = math.radians(start_deg + (end_deg - start_deg) * i / steps)
        out.append(P(cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


# ---- the letters ------------------------------------------------------------
# Each returns a list of strokes; a stroke is ("curve" | "line" | "mark curve"
# | "mark dot", points).

def letter_i(n_stems=2, pitch=None, x1=None, tail=None, breve=False):
    """и, ш and, with a tail below the last stem, ц and щ."""
    pitch = PITCH if pitch is None else pitch
    x1 = LEAD if x1 is None else x1
    pts = lead_up(x1)
    x = x1
    for k in range(n_stems):
        last = k == n_stems - 1
        foot = stem_foot(x)
        if last:
            foot[-1] = flags(foot[-1], "]") if tail is None else foot[-1]
        pts += foot
        if not last:
            pts += rise(foot[-1][0], x + pitch)
            x += pitch
    fx = pts[-1][0]
    if tail is not None:
        if os.environ.get("COPYBOOK_TAIL", "loop") == "corner":
            # Along the line past the last stem, and a straight tail down at
            # its end, as the printed letter has it.
            pts += [P(fx + 1.6, 0.0, "!"), P(fx + 1.7, -1.8), P(fx + 1.75, -3.8, "!"), P(fx + 1.7, -1.8),
                    P(fx + 1.6, 0.0, "!]")]
            pts += [P(fx + 2.6, 1.0), P(fx + 3.3, 2.6), P(fx + 3.8, J)]
        elif os.environ.get("COPYBOOK_TAIL", "loop") == "straight":
            # A short straight tail down from the last foot and back up it.
            pts += [P(fx + 0.8, 0.05, "!"), P(fx + 0.95, -1.8), P(fx + 1.0, -3.4, "!"), P(fx + 0.95, -1.8),
                    P(fx + 0.85, 0.0, "!]")]
            pts += [P(fx + 2.0, 0.8), P(fx + 2.8, 2.4), P(fx + 3.3, J)]
        else:
            # The copybook's short loop below the last stem, closing on the line.
            pts += [P(fx + 0.9, 0.1, "!"), P(fx + 1.25, -1.6), P(fx + 0.7, -3.6), P(fx - 0.2, -4.4),
                    P(fx - 0.6, -3.7), P(fx + 0.2, -1.8), P(fx + 1.3, -0.2, "]")]
            pts += [P(fx + 2.3, 1.2), P(fx + 3.2, J)]
    else:
        pts += exit_from_foot(fx)
    strokes = [("curve", pts)]
    if breve:
        mid = x1 + (n_stems - 1) * pitch / 2
        strokes.append(("mark curve", [P(mid - 2.3, 11.3), P(mid - 1.1, 10.25), P(mid, 10.0),
                                        P(mid + 1.1, 10.25), P(mid + 2.3, 11.3)]))
    return strokes


def letter_a(w=1.0, top=H):
    """а: the oval from its top right, counter-clockwise, and a stem on its
    right with a round foot."""
    r = 5.2 * w
    bowl = [P(4.6 * w, top - 0.2, "!["), P(3.2 * w, top + 0.05), P(1.5 * w, top - 1.1), P(0.7 * w, 5.0),
            P(0.9 * w, 1.9), P(2.0 * w, 0.25), P(3.4 * w, 0.15), P(4.5 * w, 1.3), P(5.0 * w, 3.6),
            P(r, 6.8), P(r + 0.05, top, "!")]
    pts = (hugging_lead(bowl) if HUG else [P(0, J), P(2.6 * w, 6.9)] + bowl[:1]) + bowl[1:]
    pts += [P(r - 0.05, 5.5), P(r - 0.1, 1.9), P(r + 0.2, 0.5), P(r + 0.95, 0.0, "]")]
    pts += exit_from_foot(r + 0.95)
    return [("curve", pts)]


def letter_o(w=1.0, top=H, loop=True):
    """о: from the top, counter-clockwise, closed at the top, and a small
    loop that leaves to the right at the top: the high join."""
    bowl = [P(4.0 * w, top - 0.15, "!["), P(2.7 * w, top), P(1.2 * w, 7.7), P(0.6 * w, 4.4),
            P(1.2 * w, 1.3), P(2.8 * w, 0.05), P(4.4 * w, 0.6), P(5.3 * w, 3.0), P(5.25 * w, 6.5),
            P(4.4 * w, 8.55), P(3.6 * w, 8.95, "]")]
    if os.environ.get("COPYBOOK_O_LEFT", "0") == "1":
        # Begun at the oval's left side, counter-clockwise round to it again,
        # and on over the top to the loop.
        i = 3  # the leftmost point
        plain = lambda p: (p[0], p[1], "")
        pts = [P(0, J), flags(plain(bowl[i]), "[")] + bowl[i + 1 : -1] + [plain(p) for p in bowl[: i + 1]]
        pts[-1] = flags(pts[-1], "!")
        pts += [plain(p) for p in reversed(bowl[1:i])] + [P(3.6 * w, 8.95, "]")]
    else:
        pts = (hugging_lead(bowl) if HUG else [P(0, J), P(2.3 * w, 7.1)] + bowl[:1]) + bowl[1:]
    if loop:
        # The loop, and a join long enough that the next letter's first
        # stem stands clear of the oval's side.
        reach = float(os.environ.get("COPYBOOK_O_REACH", 8.4))
        pts += [P(3.9 * w, 7.95), P(4.8 * w, 7.75), P(6.0 * w, 8.2), P(reach * w, 8.3)]
    return [("curve", pts)]


def letter_s(w=1.0):
    """с: an open oval from its top right, and the exit from the bottom."""
    bowl = [P(4.5 * w, 8.2, "!["), P(4.1 * w, 8.85), P(2.9 * w, 9.05), P(1.4 * w, 8.0), P(0.6 * w, 5.0),
            P(0.9 * w, 1.8), P(2.3 * w, 0.2), P(3.9 * w, 0.05, "]"), P(5.3 * w, 0.7), P(6.3 * w, 2.3),
            P(7.0 * w, J)]
    pts = (hugging_lead(bowl) if HUG else [P(0, J), P(2.4 * w, 7.1)] + bowl[:1]) + bowl[1:]
    return [("curve", pts)]


def letter_e(w=1.0):
    """е: the small loop from the middle, over the top, down and round."""
    pts = [P(0, 3.6), P(2.2 * w, 4.1), P(4.2 * w, 5.2), P(5.0 * w, 6.9), P(4.3 * w, 8.7), P(2.8 * w, 9.05),
           P(1.3 * w, 8.0), P(0.55 * w, 5.2), P(0.8 * w, 2.0), P(2.2 * w, 0.2), P(3.8 * w, 0.05, "]"),
           P(5.2 * w, 0.75), P(6.2 * w, 2.4), P(6.9 * w, J)]
    return [("curve", pts)]


def letter_n(w=1.0):
    """н: a stem to the line, back up to the middle, the bar, the second stem
    from its top with a round foot."""
    x1, x2 = LEAD, LEAD + PITCH * w
    pts = lead_up(x1)
    pts += [P(x1 - 0.08, 5.0), P(x1 - 0.15, 0.0, "!"), P(x1 - 0.05, 4.3, "!"), P(x1 + 1.8 * w, 4.75),
            P(x2 - 0.35, 4.7), P(x2 + 0.05, 6.8), P(x2 + 0.1, H, "!")]
    pts += [P(x2 - 0.05, 5.5), P(x2 - 0.1, 1.9), P(x2 + 0.2, 0.5), P(x2 + 0.95, 0.0, "]")]
    pts += exit_from_foot(x2 + 0.95)
    return [("curve", pts)]


def letter_p(arches=1, pitch=5.2, top=H):
    """п (one arch) and т (two): a stem to the line, back up half way, and
    round arches to stems, the last with a round foot."""
    x = LEAD * float(os.environ.get("COPYBOOK_PLEAD", 1.0))
    pts = lead_up(x, top)
    pts += [P(x - 0.08, 5.0), P(x - 0.12, 0.0, "!")]
    for k in range(arches):
        x1 = x + pitch
        pts += arch(x - 0.1, x1, top)
        last = k == arches - 1
        if last:
            pts += [P(x1 - 0.05, 4.0), P(x1 - 0.1, 1.8), P(x1 + 0.2, 0.5), P(x1 + 0.95, 0.0, "]")]
        else:
            pts += [P(x1 - 0.05, 3.5), P(x1 - 0.08, 0.0, "!")]
        x = x1
    pts += exit_from_foot(pts[-1][0])
    return [("curve", pts)]


def letter_g(w=1.0):
    """г: the form every reader of italic knows, as a hand writes it: a
    small round hook over the top, the spine down to the lower left, and a
    short foot that runs on into the next letter."""
    variant = os.environ.get("COPYBOOK_G", "stemhook")
    if variant == "hook":
        x = 4.0
        pts = [P(0, J), P(1.0, 6.4), P(1.8, 8.2, "["), P(2.9, H + 0.05), P(x - 0.1, 8.3),
               P(x + 0.05, 6.0), P(x - 0.05, 1.9), P(x + 0.25, 0.5), P(x + 1.0, 0.0, "]")]
        return [("curve", pts + exit_from_foot(x + 1.0))]
    if variant == "arm":
        # A stem with a round foot and, from its top, a short arm to the right
        # that bends down at its end.
        x = LEAD
        pts = lead_up(x) + [P(x + 0.4, H - 0.05, "!"), P(x + 2.2, 9.2), P(x + 3.6, 8.9), P(x + 4.1, 8.0, "!"),
                            P(x + 3.6, 8.9), P(x + 2.2, 9.2), P(x + 0.4, H - 0.05, "!")]
        pts += stem_foot(x)
        pts[-1] = flags(pts[-1], "]")
        return [("curve", pts + exit_from_foot(pts[-1][0]))]
    if variant == "tick":
        # From a tick on the line up the stem to its top, the arm over to
        # the right bending down at its end, where the next letter joins.
        x = 1.7
        pts = hook_lead(0.8) + [P(x - 0.3, 4.0), P(x, H, "!"), P(x + 1.6, 9.25), P(x + 3.2, 9.1),
                                 P(x + 4.1, 8.4, "]"), P(x + 4.5, 7.4), P(x + 4.6, 6.6)]
        return [("curve", pts)]
    if variant == "stemhook":
        # The join up to the stem's top, the stem down to the line and back
        # up it, and the copybook's round hook over to the right, ending part
        # way down, where the next letter joins from above.
        x = LEAD + 0.3
        pts = lead_up(x) + [P(x - 0.05, 4.5), P(x - 0.1, 0.0, "!"), P(x - 0.05, 4.5), P(x, H, "!"),
                            P(x + 0.4, 9.2), P(x + 1.5, 9.45), P(x + 2.7, 9.25), P(x + 3.5, 8.5, "]"),
                            P(x + 3.7, 7.5), P(x + 3.5, 6.7)]
        return [("curve", pts)]
    if variant == "roundhook":
        # The copybook's round hook: from a tick on the line up the stem and
        # round over the top to the right, the hook ending part way down,
        # where the next letter joins from above.
        x = 1.7
        pts = hook_lead(0.8) + [P(x - 0.3, 4.0), P(x - 0.05, 7.6), P(x + 0.4, 8.85), P(x + 1.5, 9.4),
                                 P(x + 2.7, 9.25), P(x + 3.5, 8.5, "]"), P(x + 3.7, 7.5), P(x + 3.5, 6.7)]
        return [("curve", pts)]
    if variant == "spineup":
        # From a tick on the line up the slanting spine and over into the
        # round hook of the top, where the next letter joins.
        pts = hook_lead(0.8) + [P(1.6, 2.6), P(2.4, 6.0), P(3.0, 8.4), P(3.8, 9.2), P(4.7, 9.0),
                                 P(5.1, 8.2, "]"), P(5.1, 7.3), P(4.9, 6.6)]
        return [("curve", pts)]
    if variant == "tickround":
        x = 1.7
        pts = hook_lead(0.8) + [P(x - 0.3, 4.0), P(x, H - 0.2, "!"), P(x + 1.2, 9.3), P(x + 2.7, 9.35),
                                 P(x + 3.8, 8.7, "]"), P(x + 4.2, 7.6), P(x + 4.1, 6.5)]
        return [("curve", pts)]
    if variant == "big":
        pts = [P(0, J), P(0.3, 6.4), P(0.7, 7.8, "["), P(1.5, 8.95), P(2.9, 9.3), P(4.2, 8.8), P(4.5, 7.5),
               P(3.6, 5.4), P(2.3, 2.8), P(1.2, 0.7), P(0.9, 0.0, "!"), P(2.0, 0.05, "]"), P(3.4, 0.5),
               P(4.6, 2.2), P(5.4, J)]
        return [("curve", pts)]
    if variant == "sharp":
        pts = [P(0, J), P(0.5, 6.6), P(1.1, 7.9, "["), P(2.0, 8.9), P(3.0, 9.05), P(3.7, 8.5), P(3.6, 7.4),
               P(2.9, 5.2), P(2.0, 2.7), P(1.0, 0.0, "!]"), P(2.6, 0.4), P(4.2, 2.0), P(5.2, J)]
        return [("curve", pts)]
    if variant == "italic2":
        pts = [P(0, J), P(0.4, 6.2), P(0.9, 7.3, "["), P(0.6, 8.2), P(1.1, 8.9), P(2.4, 9.1), P(3.6 * w, 8.6),
               P(3.9 * w, 7.6), P(3.2 * w, 5.6), P(2.1 * w, 2.9), P(1.3 * w, 0.8), P(1.2 * w, 0.0, "!"),
               P(2.3 * w, 0.1), P(3.3 * w, 0.05, "]"), P(4.4 * w, 0.6), P(5.3 * w, 2.3), P(6.0 * w, J)]
        return [("curve", pts)]
    pts = [P(0, J), P(0.5, 6.6), P(1.1, 7.9, "["), P(2.0, 8.9), P(3.0, 9.05), P(3.7 * w, 8.5),
           P(3.6 * w, 7.4), P(2.9 * w, 5.2), P(2.0 * w, 2.7), P(1.3 * w, 0.8), P(1.2 * w, 0.0, "!"),
           P(2.3 * w, 0.1), P(3.3 * w, 0.05, "]"), P(4.4 * w, 0.6), P(5.3 * w, 2.3), P(6.0 * w, J)]
    return [("curve", pts)]


def letter_g_italic_high():
    """г after о, в, ю, б in its italic form, begun at the top of its hook."""
    pts = [P(1.1, 7.9, "["), P(2.0, 8.9), P(3.0, 9.05), P(3.7, 8.5), P(3.6, 7.4), P(2.9, 5.2), P(2.0, 2.7),
           P(1.3, 0.8), P(1.2, 0.0, "!"), P(2.3, 0.1), P(3.3, 0.05, "]"), P(4.4, 0.6), P(5.3, 2.3), P(6.0, J)]
    return [("curve", pts)]


def letter_g_high():
    """г after о, в, ю, б: the join from the top comes down to the stem's
    middle (arriving at the top it made a bar, and г read as т), the stem
    down to the line and back up, the hook."""
    x = LEAD + 0.3
    pts = [P(x - 0.05, 4.5, "["), P(x - 0.1, 0.0, "!"), P(x - 0.05, 4.5), P(x, H, "!"), P(x + 0.4, 9.2),
           P(x + 1.5, 9.45), P(x + 2.7, 9.25), P(x + 3.5, 8.5, "]"), P(x + 3.7, 7.5), P(x + 3.5, 6.7)]
    return [("curve", pts)]


def letter_k(w=1.0):
    """к: a stem to the line, back up to the middle, the arm's curl up to
    the right and back to the stem, the leg down to a round foot."""
    x = LEAD
    pts = lead_up(x)
    pts += [P(x - 0.08, 5.0), P(x - 0.15, 0.0, "!"), P(x - 0.05, 3.9, "!"), P(x + 1.6 * w, 5.6),
            P(x + 3.4 * w, 8.2), P(x + 4.3 * w, 8.9), P(x + 4.5 * w, 8.0), P(x + 3.2 * w, 6.0),
            P(x + 0.9 * w, 4.4, "!"), P(x + 2.6 * w, 3.2), P(x + 3.5 * w, 1.2), P(x + 4.1 * w, 0.2),
            P(x + 4.9 * w, 0.0, "]")]
    pts += exit_from_foot(x + 4.9 * w, run=2.6)
    return [("curve", pts)]


def letter_l(w=1.0, top=H):
    """л: the hook on the line, the first stroke rising to a pointed top,
    the stem down with a round foot."""
    xt = 5.0 * w
    pts = hook_lead()
    if os.environ.get("COPYBOOK_ROUND_L", "1") == "1":
        pts += [P(2.0, 0.8), P(3.1 * w, 2.6), P(4.0 * w, 5.2), P(4.6 * w, 7.6), P(xt, top, "!")]
    else:
        pts += [P(1.6, 0.6), P(2.9 * w, 3.8), P(3.9 * w, 7.1), P(xt, top, "!")]
    pts += [P(xt - 0.05, 5.5), P(xt - 0.1, 1.9), P(xt + 0.2, 0.5), P(xt + 0.95, 0.0, "]")]
    pts += exit_from_foot(xt + 0.95)
    return [("curve", pts)]


def from_the_top(apex, leg, rest):
    """A hooked letter as it is written after a letter that leaves from the
    top: the join arrives at `apex`, the pen goes down the first leg `leg`
    (from the apex to the hook) and back up it, and writes `rest`."""
    back = list(reversed(leg[:-1]))
    return [flags(apex, "[")] + leg + back + [flags(apex, "!")] + rest


def letter_l_high(w=1.0, top=H):
    """л after о, в, ю, б: from its top down the first stroke to the hook and
    back, then the stem: no join from above falling to the line."""
    xt = 5.0 * w
    leg = [P(4.6 * w, 7.6), P(4.0 * w, 5.2), P(3.1 * w, 2.6), P(2.0, 0.8), P(0.9, 0.25, "!")]
    rest = [P(xt - 0.05, 5.5), P(xt - 0.1, 1.9), P(xt + 0.2, 0.5), P(xt + 0.95, 0.0, "]")]
    rest += exit_from_foot(xt + 0.95)
    return [("curve", from_the_top(P(xt, top), leg, rest))]


def letter_m_high(w=1.0):
    """м after о, в, ю, б: from its first top down to the hook and back,
    then the rest of the letter."""
    x1, x2, x3 = 3.9 * w, 6.0 * w, 8.7 * w
    leg = [P(0.45 * x1 + 0.9, 4.6), P(1.7, 0.9), P(0.9, 0.25, "!")]
    rest = [P(0.5 * (x1 + x2), 4.0), P(x2, 0.1, "!"), P(0.5 * (x2 + x3), 4.8), P(x3, H, "!")]
    rest += [P(x3 - 0.05, 5.5), P(x3 - 0.1, 1.9), P(x3 + 0.2, 0.5), P(x3 + 0.95, 0.0, "]")]
    rest += exit_from_foot(x3 + 0.95)
    return [("curve", from_the_top(P(x1, H), leg, rest))]


def letter_ya_high(w=1.0):
    """я after о, в, ю, б: from the stem's top down to the middle, the leg
    down to the hook and back, the bowl round to the top, the stem."""
    xs = 5.6 * w
    mid = P(xs, 4.55, "!")
    leg = [P(xs - 1.2, 4.0), P(2.0, 1.3), P(0.9, 0.25, "!")]
    pts = [P(xs + 0.05, H, "["), P(xs, 6.8), mid] + leg + list(reversed(leg[:-1])) + [mid]
    pts += [P(3.2 * w, 4.6), P(1.9 * w, 5.8), P(2.2 * w, 8.2), P(3.9 * w, 9.05), P(xs + 0.05, H, "!")]
    pts += [P(xs - 0.05, 5.5), P(xs - 0.1, 1.9), P(xs + 0.2, 0.5), P(xs + 0.95, 0.0, "]")]
    pts += exit_from_foot(xs + 0.95)
    return [("curve", pts)]


def letter_m(w=1.0):
    """м: the hook, up to a pointed top, down to a point on the line, up to
    the second top, the stem with a round foot."""
    x1, x2, x3 = 3.9 * w, 6.0 * w, 8.7 * w
    pts = hook_lead()
    pts += [P(1.7, 0.9), P(0.45 * x1 + 0.9, 4.6), P(x1, H, "!"), P(0.5 * (x1 + x2), 4.0),
            P(x2, 0.1, "!"), P(0.5 * (x2 + x3), 4.8), P(x3, H, "!")]
    pts += [P(x3 - 0.05, 5.5), P(x3 - 0.1, 1.9), P(x3 + 0.2, 0.5), P(x3 + 0.95, 0.0, "]")]
    pts += exit_from_foot(x3 + 0.95)
    return [("curve", pts)]


def letter_ya(w=1.0):
    """я: the hook, the join rising to the middle, the small oval of the top
    counter-clockwise from the stem, the stem with a round foot."""
    xs = 5.6 * w
    pts = hook_lead()
    pts += [P(2.0, 1.3), P(xs - 1.2, 4.0), P(xs, 4.55, "!"), P(3.2 * w, 4.6), P(1.9 * w, 5.8),
            P(2.2 * w, 8.2), P(3.9 * w, 9.05), P(xs + 0.05, H, "!")]
    pts += [P(xs - 0.05, 5.5), P(xs - 0.1, 1.9), P(xs + 0.2, 0.5), P(xs + 0.95, 0.0, "]")]
    pts += exit_from_foot(xs + 0.95)
    return [("curve", pts)]


def letter_d():
    """д: the oval of а and a stem that runs on below the line into a loop
    closing on the stem at the line."""
    r = 5.2
    # The oval begins under the stem's top, so that it is closed there.
    bowl = [P(5.0, 8.95, "!["), P(3.4, 9.1), P(1.5, 7.9), P(0.7, 5.0), P(0.9, 1.9), P(2.0, 0.25),
            P(3.4, 0.15), P(4.5, 1.3), P(5.0, 3.6), P(r, 6.8), P(r + 0.05, H + 0.1, "!")]
    pts = (hugging_lead(bowl) if HUG else [P(0, J), P(2.6, 6.9)] + bowl[:1]) + bowl[1:]
    pts += [P(r - 0.05, 4.5), P(r - 0.15, 0.0), P(r - 0.4, -2.6), P(r - 1.3, -4.4), P(r - 2.6, -4.6),
            P(r - 2.9, -3.7), P(r - 1.6, -1.7), P(r + 0.6, -0.1, "]"), P(r + 1.9, 1.2), P(r + 2.8, J)]
    return [("curve", pts)]


def letter_b():
    """б: from the entry up the left to the flag that curls over to the
    right above the x-height, back down the same stroke into the oval, the
    oval counter-clockwise, and on over its top to leave there, as о does."""
    pts = [P(0, J), P(0.55, 7.6), P(1.2, 10.6), P(2.4, 12.6), P(4.0, 13.0), P(5.4, 12.5, "![")]
    pts += [P(4.0, 13.0), P(2.4, 12.6), P(1.2, 10.6), P(0.7, 7.8), P(0.6, 4.4), P(1.2, 1.3), P(2.8, -0.05),
            P(4.4, 0.6), P(5.3, 3.0), P(5.25, 6.5), P(4.4, 8.55), P(2.8, 9.05), P(1.2, 8.1, "!"),
            P(2.8, 9.0), P(4.4, 8.6, "]"), P(5.8, 8.3), P(6.9, 8.2)]
    return [("curve", pts)]


def letter_v(w=1.0, waist=4.8):
    """в: the stem down to the line and back up it, the upper bowl to the
    waist, the larger lower bowl round to the foot, and the join from the
    bowl's foot. (Joined high from its top, as the copybook joins it, the
    join made a bar over the next letter and в read as з or 8.)"""
    x = 1.8
    if os.environ.get("COPYBOOK_V", "low") == "low":
        pts = lead_up(x, top=H + 0.2)
        pts += [P(x - 0.05, 5.0), P(x - 0.1, 0.0, "!"), P(x - 0.05, 5.0), P(x, H + 0.2, "!"),
                P(x + 1.5 * w, 9.4), P(x + 3.0 * w, 8.6), P(x + 3.1 * w, 6.8 + (waist - 4.8) / 2),
                P(x + 1.9 * w, waist + 0.3), P(x + 0.4, waist, "!"), P(x + 2.5 * w, waist - 0.2),
                P(x + 3.8 * w, 3.2), P(x + 3.9 * w, 1.4), P(x + 2.7 * w, 0.15), P(x + 0.9, 0.0, "!"),
                P(x + 2.7 * w, 0.15), P(x + 3.6 * w, 0.7, "]"), P(x + 4.4 * w, 2.2), P(x + 5.0 * w, J)]
        return [("curve", pts)]
    pts = lead_up(x, top=H + 0.3)
    loop_top = float(os.environ.get("COPYBOOK_V_TOP", 9.3))
    pts += [P(x - 0.08, 5.0), P(x - 0.05, 1.6), P(x + 0.5, 0.3), P(x + 1.9, 0.0), P(x + 3.4, 0.5),
            P(x + 3.9, 2.0), P(x + 3.4, 3.7), P(x + 1.7, 4.6), P(x + 0.35, 4.8, "!"), P(x + 2.2, 5.5),
            P(x + 3.4, 7.0), P(x + 3.1, loop_top - 0.6), P(x + 2.0, loop_top), P(x + 0.7, loop_top - 0.5, "]"),
            P(x + 1.8, 8.3), P(x + 3.4, 8.35), P(x + 4.6, 8.1)]
    return [("curve", pts)]


def letter_r(w=1.0, depth=4.6):
    """р: a stem from the top to well below the line, back up it, the bowl
    on the right closing on the stem, the exit from the bowl's foot."""
    x = LEAD
    pts = lead_up(x)
    pts += [P(x - 0.15, 2.0), P(x - 0.35, -depth, "!"), P(x - 0.15, 3.0), P(x + 0.6 * w, 7.1),
            P(x + 2.3 * w, 8.9), P(x + 4.0 * w, 8.4), P(x + 4.5 * w, 5.6), P(x + 3.9 * w, 2.0),
            P(x + 2.4 * w, 0.25), P(x + 0.7 * w, 0.45, "!]"), P(x + 2.6 * w, 0.5), P(x + 4.3 * w, 1.9),
            P(x + 5.4 * w, J)]
    return [("curve", pts)]


def letter_u():
    """у: the first stroke down to a round cup low in the x-height, up to the
    second stem's top, and that stem to below the line and its loop closing
    on the line. (With the first stroke down to the line on a foot it read
    as и, and у after д or р as щ.)"""
    x1, x2 = LEAD, LEAD + PITCH
    pts = lead_up(x1)
    cup = float(os.environ.get("COPYBOOK_U_CUP", 1.4))
    if cup > 0:
        pts += [P(x1 - 0.1, 5.5), P(x1 + 0.1, cup + 1.4), P(x1 + 0.9, cup), P(x1 + 2.2, cup + 0.1),
                P(x2 - 1.2, 4.0), P(x2, H, "!")]
    else:
        pts += stem_foot(x1)
        pts += rise(pts[-1][0], x2)
    pts += [P(x2 - 0.1, 4.0), P(x2 - 0.4, -0.5), P(x2 - 1.1, -3.3), P(x2 - 2.4, -4.6), P(x2 - 3.6, -4.3),
            P(x2 - 3.3, -3.0), P(x2 - 1.6, -1.4), P(x2 + 0.4, 0.1, "]"), P(x2 + 1.6, 1.7), P(x2 + 2.4, J)]
    return [("curve", pts)]


def letter_ch():
    """ч: the first stroke down to the middle, the cup round to the stem, the
    stem with a round foot."""
    x1, x2 = LEAD + 0.4, LEAD + PITCH - 0.1
    # The join rounds over into the first stroke: one hooked stroke, not an
    # upstroke and a stem.
    pts = [P(0, J), P(0.45 * x1, 7.4), P(x1 - 0.1, H - 0.05, "["), P(x1 + 0.25, 8.0), P(x1 + 0.2, 6.4),
           P(x1 + 0.6, 4.3), P(x1 + 1.9, 3.5), P(x1 + 3.3, 4.0), P(x2 - 0.2, 5.6), P(x2 + 0.05, H, "!")]
    pts += [P(x2 - 0.05, 5.5), P(x2 - 0.1, 1.9), P(x2 + 0.2, 0.5), P(x2 + 0.95, 0.0, "]")]
    pts += exit_from_foot(x2 + 0.95)
    return [("curve", pts)]


def soft_bowl(x):
    """The soft sign's bowl at the foot of a stem at x, closing on the stem at
    the middle."""
    return [P(x - 0.08, 5.0), P(x - 0.1, 1.6), P(x + 0.5, 0.25), P(x + 2.0, 0.0), P(x + 3.5, 0.6),
            P(x + 4.0, 2.2), P(x + 3.3, 3.9), P(x + 1.7, 4.6), P(x + 0.15, 4.4, "!")]


def letter_soft(hard=False):
    """ь (and ъ with its flag): a stem, the bowl at its foot closing at the
    middle, the exit from the middle: the middle join."""
    x = LEAD
    if hard:
        pts = [P(0, J), P(0.8, 7.0), P(1.4, 8.9, "["), P(2.6, 8.95), P(x + 1.6, 9.1, "!")]
        x = x + 1.6
    else:
        pts = lead_up(x)
    pts += soft_bowl(x)
    pts[-1] = flags(pts[-1], "]")
    pts += [P(x + 2.2, 4.7), P(x + 4.2, 4.9), P(x + 5.6, J)]
    return [("curve", pts)]


def letter_yery():
    """ы: the soft sign and, close beside it, a stem with a round foot, one
    letter in one stroke."""
    x = LEAD
    pts = lead_up(x) + soft_bowl(x)
    xs = x + 5.6
    pts += [P(x + 2.4, 4.9), P(x + 4.4, 6.4), P(xs, H, "!")]
    pts += [P(xs - 0.05, 5.5), P(xs - 0.1, 1.9), P(xs + 0.2, 0.5), P(xs + 0.95, 0.0, "]")]
    pts += exit_from_foot(xs + 0.95)
    return [("curve", pts)]


def letter_ye_reversed():
    """э: an open oval from the top left, closed on the right, the bar."""
    pts = [P(0, J), P(0.9, 7.2), P(2.2, 8.7, "["), P(3.6, 9.05), P(5.2, 7.9), P(5.7, 4.6), P(5.1, 1.4),
           P(3.4, 0.05), P(1.7, 0.3), P(0.7, 1.4)]
    # The bar, from the left to the bowl's side, where the next letter joins.
    return [("curve", pts), ("line", [P(2.4, 4.7), P(5.65, 4.7, "]"), P(6.6, 4.5)])]


def letter_yu():
    """ю: a stem to the line, back up to the middle, the bar, the oval, and
    the high exit from its top."""
    x = LEAD
    pts = lead_up(x)
    pts += [P(x - 0.08, 5.0), P(x - 0.15, 0.0, "!"), P(x - 0.05, 4.4, "!"), P(x + 1.9, 4.7, "!")]
    ox = x + 1.9
    pts += [P(ox + 0.3, 7.0), P(ox + 1.6, 8.8), P(ox + 2.9, 9.05), P(ox + 4.2, 7.9), P(ox + 4.6, 4.5),
            P(ox + 4.0, 1.1), P(ox + 2.6, 0.0), P(ox + 1.1, 0.7), P(ox + 0.35, 3.2), P(ox + 0.6, 6.5),
            P(ox + 1.7, 8.6), P(ox + 2.8, 9.05, "]"), P(ox + 4.2, 8.6), P(ox + 5.6, 8.4), P(ox + 6.4, 8.3)]
    return [("curve", pts)]


def letter_zh():
    """ж: wide; the left half oval, the stem down the middle, the right half
    oval, joined in one stroke through the middle."""
    pts = [P(0, J), P(1.0, 7.0), P(2.1, 8.9, "["), P(3.3, 8.6), P(4.0, 6.6), P(4.3, 4.6, "!"),
           P(3.7, 2.6), P(2.6, 0.8), P(1.3, 0.2), P(0.8, 0.9), P(1.6, 2.6), P(3.4, 4.2), P(4.4, 4.6, "!")]
    xs = 5.3
    pts += [P(xs, 6.8), P(xs + 0.1, H, "!"), P(xs, 4.5), P(xs - 0.1, 0.0, "!"), P(xs + 0.1, 3.4),
            P(xs + 0.7, 4.6, "!")]
    pts += [P(xs + 1.2, 6.6), P(xs + 1.9, 8.4), P(xs + 3.0, 9.0), P(xs + 3.6, 8.5), P(xs + 3.2, 7.0),
            P(xs + 1.6, 5.0), P(xs + 0.8, 4.55, "!"), P(xs + 1.9, 3.4), P(xs + 2.6, 1.4), P(xs + 3.4, 0.1),
            P(xs + 4.3, 0.0, "]")]
    pts += exit_from_foot(xs + 4.3, run=2.6)
    return [("curve", pts)]


def letter_z():
    """з: the upper half loop, the lower one below the line closing in a
    loop, the exit from the line."""
    pts = [P(0, J), P(1.0, 7.6), P(2.4, 8.9, "["), P(4.1, 8.9), P(4.9, 7.6), P(4.3, 5.7), P(2.6, 4.7, "!"),
           P(4.4, 4.0), P(5.3, 2.0), P(5.0, -1.0), P(3.9, -3.5), P(2.2, -4.6), P(1.2, -4.2),
           P(1.6, -2.9), P(3.4, -1.4), P(5.5, -0.1, "]"), P(6.7, 1.3), P(7.6, J)]
    return [("curve", pts)]


def letter_f():
    """ф: the left bowl, the tall stem through it from above the x-height to
    below the line, the right bowl, the exit from the right bowl's side."""
    pts = [P(0, J), P(2.0, 6.8), P(3.8, 8.3, "!["), P(2.4, 8.9), P(1.1, 7.7), P(0.6, 4.6), P(1.2, 1.4),
           P(2.7, 0.1), P(4.0, 0.6, "!")]
    xs = 4.1
    pts += [P(xs + 0.1, 5.0), P(xs + 0.2, 11.8, "!"), P(xs, 4.0), P(xs - 0.2, -4.6, "!"), P(xs - 0.05, 2.0),
            P(xs + 0.1, 7.7, "!")]
    pts += [P(xs + 1.5, 8.9), P(xs + 3.1, 8.4), P(xs + 3.7, 5.5), P(xs + 3.1, 1.4), P(xs + 1.5, 0.0),
            P(xs + 0.25, 0.4, "!]"), P(xs + 2.3, 1.0), P(xs + 4.0, 2.8), P(xs + 5.1, J)]
    return [("curve", pts)]


def letter_kh():
    """х: two half ovals back to back, touching at the middle."""
    pts = [P(0, J), P(0.9, 7.3), P(2.0, 8.8, "["), P(3.2, 8.9), P(4.0, 7.4), P(4.1, 4.7, "!"),
           P(3.9, 2.2), P(3.1, 0.5), P(1.9, 0.1), P(1.2, 0.8)]
    return [("curve", pts), ("curve", [P(7.6, 7.9), P(6.6, 8.9), P(5.3, 8.6), P(4.5, 6.8), P(4.3, 4.7),
                                       P(4.6, 2.2), P(5.5, 0.5), P(6.6, 0.05, "]"), P(7.8, 0.7), P(8.6, 2.4),
                                       P(9.2, J)])]



# ---- capitals ---------------------------------------------------------------

def scaled(strokes, sx, sy, dx=0.0):
    return [(kind, [(x * sx + dx, y * sy, f) for x, y, f in pts]) for kind, pts in strokes]


def top_hook(x, top=CAP):
    """The copybook's start of a capital's first stem: from a little below
    the top, up and round to the right over it, and down into the stem."""
    if os.environ.get("COPYBOOK_HOOK", "small") == "small":
        return [P(x - 1.1, top - 1.7), P(x - 0.7, top - 0.45), P(x - 0.05, top), P(x + 0.55, top - 0.8, "![")]
    return [P(x - 1.6, top - 2.6), P(x - 1.1, top - 0.7), P(x - 0.1, top), P(x + 0.55, top - 0.9, "![")]


def cap_stem_foot(x, top=CAP):
    return [P(x - 0.1, top * 0.55), P(x - 0.15, 2.0), P(x + 0.2, 0.55), P(x + 1.0, 0.0)]


def cap_stem_hook(x, top=CAP):
    """A stem down to the line, ending in a small hook to the left."""
    return [P(x - 0.05, top * 0.5), P(x - 0.2, 1.6), P(x - 0.9, 0.1), P(x - 2.0, 0.2), P(x - 2.3, 1.2)]


def cap_i(n=2, pitch=6.0, tail=False, breve=False):
    """И, Ш and with a tail Ц, Щ: the hooked first stem, then the stems of
    the small letters, risen to the capital's height."""
    x = 2.6
    pts = top_hook(x)
    x += 0.55
    pointed = n == 2 and not tail and os.environ.get("COPYBOOK_POINTED_I", "1") == "1"
    for k in range(n):
        last = k == n - 1
        if pointed and not last:
            # И's first stem comes to a point, and the diagonal runs straight
            # up to the second: the capital every reader knows.
            pts += [P(x - 0.1, CAP * 0.5), P(x - 0.15, 0.0, "!"), P(x + pitch, CAP, "!")]
            x += pitch
            continue
        foot = cap_stem_foot(x)
        pts += foot
        if not last:
            pts += [P(foot[-1][0] + 1.0, 0.5), P(foot[-1][0] + 0.45 * (x + pitch - foot[-1][0]) + 0.4, 7.5),
                    P(x + pitch, CAP, "!")]
            x += pitch
    fx = pts[-1][0]
    if tail:
        pts += [P(fx + 0.9, 0.1, "!"), P(fx + 1.25, -1.6), P(fx + 0.7, -3.6), P(fx - 0.2, -4.4),
                P(fx - 0.6, -3.7), P(fx + 0.2, -1.8), P(fx + 1.3, -0.2, "]"), P(fx + 2.3, 1.2), P(fx + 3.2, J)]
    else:
        pts[-1] = flags(pts[-1], "]")
        pts += exit_from_foot(fx)
    strokes = [("curve", pts)]
    if breve:
        mid = 3.15 + (n - 1) * pitch / 2
        strokes.append(("mark curve", [P(mid - 2.2, 18.2), P(mid, 16.9), P(mid + 2.2, 18.2)]))
    return strokes


def cap_a():
    """А: from a small hook on the line up to the top, the stem down with a
    round foot; the bar after the word."""
    pts = [P(0.3, 1.8), P(0.6, 0.4), P(1.5, 0.1, "!["), P(3.2, 3.6), P(5.0, 9.0), P(6.3, 14.2), P(7.0, CAP, "!")]
    pts += [P(7.1, 9.0), P(7.1, 2.0), P(7.5, 0.5), P(8.3, 0.0, "]")]
    pts += exit_from_foot(8.3)
    return [("curve", pts), ("mark line", [P(3.4, 6.6), P(7.6, 6.9)])]


def cap_b():
    """Б: the wave of its top, then the stem and the bowl at its foot, the
    middle join from the bowl."""
    wave = [P(1.0, 14.0), P(2.2, 15.8), P(4.0, 15.9), P(5.8, 15.1), P(7.6, 15.6), P(8.6, 16.4)]
    x = 3.2
    pts = [P(x + 0.6, 15.2), P(x + 0.1, 10.0), P(x - 0.2, 5.0), P(x - 0.25, 1.8), P(x + 0.5, 0.3),
           P(x + 2.5, 0.0), P(x + 4.6, 0.7), P(x + 5.3, 2.8), P(x + 4.4, 5.0), P(x + 2.2, 5.8), P(x - 0.1, 5.2, "!]"),
           P(x + 2.6, 5.6), P(x + 5.2, 5.6), P(x + 7.0, J)]
    return [("curve", wave), ("curve", pts)]


def cap_v():
    """В: the stem from the top to a small loop on the line, back up it, the
    upper bowl, the larger lower one, ending on the left."""
    x = 3.0
    pts = [P(x + 0.3, 15.6, "["), P(x, 9.0), P(x - 0.2, 2.0), P(x - 0.9, 0.2), P(x - 2.0, 0.4), P(x - 1.8, 1.6),
           P(x - 0.3, 1.4), P(x + 0.1, 5.0), P(x + 0.3, 12.0), P(x + 0.5, 15.8, "!"), P(x + 3.4, 16.1),
           P(x + 5.6, 14.9), P(x + 5.8, 12.3), P(x + 3.9, 9.1), P(x + 1.3, 8.5, "!"), P(x + 5.2, 7.9),
           P(x + 7.2, 5.0), P(x + 6.6, 1.6), P(x + 4.1, 0.0), P(x + 1.6, 0.5, "]")]
    return [("curve", pts)]


def cap_g():
    """Г: the wave of its top, and the stem under its left end down to the
    line with a hook to the left."""
    wave = [P(1.4, 14.0), P(2.6, 15.8), P(4.6, 15.8), P(6.6, 15.1), P(8.6, 15.7), P(9.6, 16.4)]
    stem = [P(3.4, 15.5)] + cap_stem_hook(3.0)
    stem[-1] = flags(stem[-1], "]")
    return [("curve", wave), ("curve", stem)]


def cap_d():
    """Д: the stem from the top down to a loop on the line, the bowl round
    to the right and over the top, ending at the top."""
    x = 4.2
    pts = [P(x + 0.6, 15.4, "["), P(x + 0.2, 9.0), P(x - 0.3, 3.0), P(x - 1.2, 0.5), P(x - 2.8, 0.0),
           P(x - 3.6, 0.9), P(x - 2.6, 1.8), P(x, 1.2, "!"), P(x + 3.2, 0.4), P(x + 5.6, 2.6), P(x + 6.3, 7.6),
           P(x + 5.3, 13.2), P(x + 3.0, 15.8), P(x + 0.6, 15.9), P(x - 1.0, 15.0, "]")]
    return [("curve", pts)]


def cap_e(dots=False):
    """Е: the small upper arc, the waist, the larger lower arc and the exit."""
    if os.environ.get("COPYBOOK_CAPE", "loop") == "big":
        strokes = scaled(letter_e(), 1.25, CAP / H)
        if dots:
            strokes += [("mark dot", [P(3.4, 18.0)]), ("mark dot", [P(5.8, 18.0)])]
        return strokes
    if os.environ.get("COPYBOOK_CAPE", "loop") == "loop":
        # The copybook's small loop at the waist.
        pts = [P(7.2, 13.6, "["), P(6.6, 15.6), P(4.4, 16.1), P(2.3, 15.0), P(1.9, 12.6), P(3.4, 9.7),
               P(5.0, 9.0), P(5.4, 8.3), P(4.6, 7.9), P(3.6, 8.4, "!"), P(1.6, 7.6), P(0.8, 5.2), P(1.0, 2.4),
               P(2.8, 0.3), P(5.2, 0.0, "]"), P(7.0, 0.8), P(8.2, 2.6), P(8.9, J)]
    else:
        pts = [P(7.2, 13.6, "["), P(6.6, 15.6), P(4.4, 16.1), P(2.3, 15.0), P(1.9, 12.6), P(3.6, 9.6),
               P(5.0, 8.9, "!"), P(2.4, 8.2), P(0.8, 5.6), P(1.0, 2.4), P(2.8, 0.3), P(5.2, 0.0, "]"),
               P(7.0, 0.8), P(8.2, 2.6), P(8.9, J)]
    strokes = [("curve", pts)]
    if dots:
        strokes += [("mark dot", [P(3.4, 18.0)]), ("mark dot", [P(5.8, 18.0)])]
    return strokes


def cap_k():
    """К: the hooked first stem down to the line; then the arm from the top
    right in to the stem and the leg down to a round foot."""
    x = 2.6
    stem = top_hook(x) + [P(x + 0.5, 8.0), P(x + 0.4, 0.0)]
    pts = [P(x + 7.4, 15.8), P(x + 6.5, 15.9), P(x + 4.2, 13.2), P(x + 2.2, 9.6), P(x + 0.8, 8.1, "!"),
           P(x + 3.0, 6.8), P(x + 4.6, 3.2), P(x + 5.5, 0.6), P(x + 6.6, 0.0, "]")] + exit_from_foot(x + 6.6)
    return [("curve", stem), ("curve", pts)]


def cap_l():
    """Л: from a small loop on the line a rising curve to the top, the stem
    down with a round foot."""
    pts = [P(1.2, 2.2), P(0.4, 1.0), P(1.0, 0.0), P(2.2, 0.5, "!["), P(4.2, 4.8), P(5.8, 10.8), P(7.2, CAP, "!")]
    pts += cap_stem_foot(7.3)
    pts[-1] = flags(pts[-1], "]")
    pts += exit_from_foot(pts[-1][0])
    return [("curve", pts)]


def cap_m():
    """М: from a small loop on the line up to the first top, down to a point
    on the line, up to the second top, the stem with a round foot."""
    pts = [P(1.2, 2.2), P(0.4, 1.0), P(1.0, 0.0), P(2.2, 0.5, "!["), P(3.4, 5.5), P(4.4, 11.5), P(5.0, CAP, "!"),
           P(6.5, 7.0), P(7.6, 0.2, "!"), P(9.0, 7.5), P(10.4, CAP, "!")]
    pts += cap_stem_foot(10.5)
    pts[-1] = flags(pts[-1], "]")
    pts += exit_from_foot(pts[-1][0])
    return [("curve", pts)]


def cap_n():
    """Н: the hooked first stem to the line; then from its middle the bar to
    the second stem's top and that stem down with a round foot."""
    x = 2.6
    stem = top_hook(x) + [P(x + 0.5, 8.0), P(x + 0.4, 0.0)]
    x2 = x + 6.6
    pts = [P(x + 0.5, 7.6), P(x + 3.2, 8.4), P(x2 - 0.3, 8.4), P(x2 + 0.2, 12.0), P(x2 + 0.4, CAP, "!")]
    pts += cap_stem_foot(x2 + 0.3)
    pts[-1] = flags(pts[-1], "]")
    pts += exit_from_foot(pts[-1][0])
    return [("curve", stem), ("curve", pts)]


def cap_o():
    """О: the oval from its top, counter-clockwise, closing in a small loop
    at the top."""
    if os.environ.get("COPYBOOK_CAPO", "closed") == "closed":
        # Closed on itself past its start: with its small loop open to the
        # right it read as С.
        pts = [P(5.6, 16.0, "["), P(3.0, 15.3), P(1.2, 12.0), P(0.8, 7.2), P(1.8, 2.6), P(4.2, 0.1),
               P(6.8, 0.4), P(8.8, 3.2), P(9.3, 8.4), P(8.4, 13.4), P(6.4, 15.8), P(4.6, 16.05), P(3.4, 15.6, "]")]
        return [("curve", pts)]
    pts = [P(5.6, 16.0, "["), P(3.0, 15.3), P(1.2, 12.0), P(0.8, 7.2), P(1.8, 2.6), P(4.2, 0.1), P(6.8, 0.4),
           P(8.8, 3.2), P(9.3, 8.4), P(8.4, 13.4), P(6.4, 15.8), P(4.8, 15.4), P(5.0, 14.4), P(6.6, 14.8, "]")]
    return [("curve", pts)]


def cap_p(stems=2):
    """П (two stems) and Т (three): stems hanging from a wave, the first
    ending in a hook to the left, the last with a round foot; the wave
    after the word."""
    x = 3.0
    strokes = []
    xs = [x + k * 6.0 for k in range(stems)]
    first = [P(xs[0] + 0.4, 15.2, "["), P(xs[0] + 0.05, 8.0), P(xs[0] - 0.2, 1.2), P(xs[0] - 0.6, 0.0)]
    strokes.append(("curve", first))
    for k, xk in enumerate(xs[1:]):
        last = k == stems - 2
        pts = [P(xk + 0.3, 15.3)]
        if last:
            pts += cap_stem_foot(xk)
            pts[-1] = flags(pts[-1], "]")
            pts += exit_from_foot(pts[-1][0])
        else:
            pts += [P(xk, 8.0), P(xk - 0.1, 0.0)]
        strokes.append(("curve", pts))
    wave = [P(0.8, 14.2), P(2.4, 15.9), P(4.8, 15.9), P(xs[-1] - 2.0, 15.3), P(xs[-1] + 1.0, 15.9), P(xs[-1] + 2.2, 16.6)]
    strokes.append(("mark curve", wave))
    return strokes


def cap_t():
    """Т: the wave of its top and a stem under its middle, down to a round
    foot and the join."""
    wave = [P(0.8, 14.0), P(2.2, 15.8), P(4.4, 15.8), P(6.6, 15.1), P(8.8, 15.7), P(9.9, 16.4)]
    x = 5.4
    stem = [P(x + 0.3, 15.4)] + cap_stem_foot(x)
    stem[-1] = flags(stem[-1], "]")
    stem += exit_from_foot(stem[-1][0])
    return [("curve", wave), ("curve", stem)]


def cap_r():
    """Р: the stem from the top to a hook on the line, then from the top of
    the stem the bowl round to the right, closing on the stem."""
    x = 3.2
    stem = [P(x + 0.4, 15.4, "[")] + cap_stem_hook(x)
    bowl = [P(x - 1.0, 13.6), P(x + 0.4, 15.6), P(x + 3.6, 16.1), P(x + 6.0, 14.6), P(x + 6.1, 11.6),
            P(x + 3.8, 9.3), P(x + 0.4, 9.0, "]")]
    return [("curve", stem), ("curve", bowl)]


def cap_s():
    """С: the curl at its top, the big open oval, the exit from the foot."""
    pts = [P(6.9, 12.6, "["), P(7.6, 14.8), P(6.4, 16.0), P(3.8, 15.6), P(1.6, 12.6), P(0.8, 7.4), P(1.6, 2.6),
           P(4.0, 0.2), P(6.4, 0.2, "]"), P(8.0, 1.3), P(8.8, J)]
    return [("curve", pts)]


def cap_u():
    """У: the hooked first stroke with a round foot, the second stem to
    below the line and its loop."""
    x1 = 2.6
    if os.environ.get("COPYBOOK_CAPU", "arm") == "arm":
        # The short arm from the top left down to the middle of the long
        # stroke, then the long stroke from the top right to below the line
        # and its loop: with two stems of a height it read as Ц.
        x2 = x1 + 6.4
        arm = [P(x1 - 1.2, 14.6), P(x1 - 0.6, 15.9), P(x1 + 0.2, 15.6, "!["), P(x1 + 1.6, 11.0),
               P(x1 + 3.6, 7.4), P(x1 + 4.6, 6.6)]
        stem = [P(x2 + 0.6, CAP), P(x2 - 0.3, 10.0), P(x2 - 1.2, 5.6), P(x2 - 1.9, 1.5), P(x2 - 2.6, -2.0),
                P(x2 - 3.5, -4.2), P(x2 - 4.6, -4.6), P(x2 - 5.0, -3.7), P(x2 - 3.6, -2.2), P(x2 - 1.4, -0.6),
                P(x2 + 0.6, 0.1, "]"), P(x2 + 1.8, 1.7), P(x2 + 2.6, J)]
        return [("curve", arm), ("curve", stem)]
    pts = top_hook(x1) + cap_stem_foot(x1 + 0.55)
    x2 = x1 + 6.6
    pts += [P(pts[-1][0] + 1.0, 0.5), P(x2 - 2.4, 6.5), P(x2, CAP, "!")]
    pts += [P(x2 - 0.1, 6.0), P(x2 - 0.4, -0.5), P(x2 - 1.1, -3.3), P(x2 - 2.4, -4.6), P(x2 - 3.6, -4.3),
            P(x2 - 3.3, -3.0), P(x2 - 1.6, -1.4), P(x2 + 0.4, 0.1, "]"), P(x2 + 1.6, 1.7), P(x2 + 2.4, J)]
    return [("curve", pts)]


def cap_f():
    """Ф: the left bowl, the stem from the top to the line through it, the
    right bowl; the bowls stand in the middle of the capital's height."""
    c = 8.2
    pts = [P(4.6, c + 4.0, "!["), P(2.4, c + 4.4), P(0.8, c + 2.4), P(0.6, c - 1.0), P(2.0, c - 3.6),
           P(4.6, c - 3.8, "!")]
    xs = 4.9
    pts += [P(xs + 0.1, c + 3.0), P(xs + 0.3, CAP, "!"), P(xs + 0.1, 7.0), P(xs - 0.1, 0.0, "!"), P(xs, 3.6),
            P(xs + 0.05, c + 3.6, "!")]
    pts += [P(xs + 2.6, c + 4.3), P(xs + 4.6, c + 2.2), P(xs + 4.4, c - 2.0), P(xs + 2.2, c - 3.9),
            P(xs + 0.2, c - 3.3, "!]"), P(xs + 2.4, c - 3.6), P(xs + 4.6, 2.8), P(xs + 5.8, J)]
    return [("curve", pts)]


def cap_ch():
    """Ч: the hooked first stroke down to the middle, the cup round to the
    stem, the stem with a round foot."""
    x1 = 2.6
    pts = top_hook(x1)
    x2 = x1 + 6.2
    pts += [P(x1 + 0.45, 11.0), P(x1 + 1.0, 8.4), P(x1 + 2.8, 7.4), P(x1 + 4.8, 7.9), P(x2 - 0.2, 10.0),
            P(x2 + 0.1, CAP, "!")]
    pts += cap_stem_foot(x2)
    pts[-1] = flags(pts[-1], "]")
    pts += exit_from_foot(pts[-1][0])
    return [("curve", pts)]


def cap_ya():
    """Я: from a small hook on the line the join up to the middle, the bowl
    of the top from the stem, the stem with a round foot."""
    xs = 8.0
    pts = [P(0.3, 1.8), P(0.6, 0.4), P(1.5, 0.1, "!["), P(4.0, 3.8), P(xs - 1.4, 7.2), P(xs, 8.0, "!"),
           P(4.6, 8.2), P(2.4, 10.2), P(2.6, 14.0), P(5.0, 16.0), P(xs + 0.1, CAP, "!")]
    pts += cap_stem_foot(xs)
    pts[-1] = flags(pts[-1], "]")
    pts += exit_from_foot(pts[-1][0])
    return [("curve", pts)]


def cap_yu():
    """Ю: the hooked stem to the line, back up to the middle, the bar, the
    oval."""
    x = 2.6
    pts = top_hook(x) + [P(x + 0.5, 8.0), P(x + 0.4, 0.0, "!"), P(x + 0.5, 7.8, "!"), P(x + 2.6, 8.1, "!")]
    ox = x + 2.6
    pts += [P(ox + 0.5, 12.6), P(ox + 2.2, 15.6), P(ox + 4.2, 16.0), P(ox + 6.0, 13.8), P(ox + 6.5, 8.0),
            P(ox + 5.8, 2.2), P(ox + 3.8, 0.0), P(ox + 1.6, 1.0), P(ox + 0.5, 5.0), P(ox + 0.8, 11.6),
            P(ox + 2.4, 15.2), P(ox + 4.0, 16.0, "]")]
    return [("curve", pts)]


def cap_of(small, dy=0.0):
    """A capital drawn as its small letter risen to the capital's height."""
    return lambda: scaled(small(), 1.45, CAP / H)


def capitals():
    C = {}
    C[192] = ("А", cap_a)
    C[193] = ("Б", cap_b)
    C[194] = ("В", cap_v)
    C[195] = ("Г", cap_g)
    C[196] = ("Д", cap_d)
    C[197] = ("Е", cap_e)
    C[168] = ("Ё", lambda: cap_e(True))
    C[198] = ("Ж", cap_of(letter_zh))
    C[199] = ("З", cap_of(letter_z))
    C[200] = ("И", cap_i)
    C[201] = ("Й", lambda: cap_i(breve=True))
    C[202] = ("К", cap_k)
    C[203] = ("Л", cap_l)
    C[204] = ("М", cap_m)
    C[205] = ("Н", cap_n)
    C[206] = ("О", cap_o)
    C[207] = ("П", lambda: cap_p(2))
    C[208] = ("Р", cap_r)
    C[209] = ("С", cap_s)
    C[210] = ("Т", cap_t)
    C[211] = ("У", cap_u)
    C[212] = ("Ф", cap_f)
    C[213] = ("Х", cap_of(letter_kh))
    C[214] = ("Ц", lambda: cap_i(tail=True))
    C[215] = ("Ч", cap_ch)
    C[216] = ("Ш", lambda: cap_i(3))
    C[217] = ("Щ", lambda: cap_i(3, tail=True))
    C[218] = ("Ъ", cap_of(lambda: letter_soft(hard=True)))
    C[219] = ("Ы", cap_of(letter_yery))
    C[220] = ("Ь", cap_of(letter_soft))
    C[221] = ("Э", cap_of(letter_ye_reversed))
    C[222] = ("Ю", cap_yu)
    C[223] = ("Я", cap_ya)
    return C


# ---- the other letters of code page 1251 ------------------------------------

def letter_i_dotted(dots=1):
    """і and ї: a stem with a round foot; the dot or the two dots after the
    word."""
    x = LEAD
    pts = lead_up(x) + stem_foot(x)
    pts[-1] = flags(pts[-1], "]")
    pts += exit_from_foot(pts[-1][0])
    marks = [("mark dot", [P(x, 12.0)])] if dots == 1 else [("mark dot", [P(x - 1.1, 11.8)]),
                                                            ("mark dot", [P(x + 1.1, 11.8)])]
    return [("curve", pts)] + marks


def letter_ye_ukrainian():
    """є: the open oval of с, the bar after the word."""
    return letter_s() + [("mark line", [P(0.9, 4.6), P(3.9, 4.6)])]


def letter_ghe_upturn():
    """ґ: г whose arm rises to a short flag."""
    x = 4.2
    pts = [P(0, J), P(1.0, 6.4), P(1.8, 8.2, "["), P(2.9, H + 0.05), P(x - 0.2, H - 0.1), P(x + 0.3, 10.6, "!"),
           P(x + 0.1, 8.0), P(x, 6.0), P(x - 0.05, 1.9), P(x + 0.25, 0.5), P(x + 1.0, 0.0, "]")]
    pts += exit_from_foot(x + 1.0)
    return [("curve", pts)]


def letter_short_u():
    """ў: у with a breve after the word."""
    return letter_u() + [("mark curve", [P(2.1, 11.3), P(4.4, 10.0), P(6.7, 11.3)])]


def cap_i_dotted(dots=1):
    """І and Ї: the hooked stem with a round foot."""
    x = 2.6
    pts = top_hook(x) + cap_stem_foot(x + 0.55)
    pts[-1] = flags(pts[-1], "]")
    pts += exit_from_foot(pts[-1][0])
    strokes = [("curve", pts)]
    if dots == 2:
        strokes += [("mark dot", [P(2.0, 18.0)]), ("mark dot", [P(4.4, 18.0)])]
    return strokes


def others():
    return {
        179: ("і", "CYRILLIC SMALL LETTER BYELORUSSIAN-UKRAINIAN I", lambda: letter_i_dotted(1)),
        191: ("ї", "CYRILLIC SMALL LETTER YI", lambda: letter_i_dotted(2)),
        186: ("є", "CYRILLIC SMALL LETTER UKRAINIAN IE", letter_ye_ukrainian),
        180: ("ґ", "CYRILLIC SMALL LETTER GHE WITH UPTURN", letter_ghe_upturn),
        162: ("ў", "CYRILLIC SMALL LETTER SHORT U", letter_short_u),
        178: ("І", "CYRILLIC CAPITAL LETTER BYELORUSSIAN-UKRAINIAN I", lambda: cap_i_dotted(1)),
        175: ("Ї", "CYRILLIC CAPITAL LETTER YI", lambda: cap_i_dotted(2)),
        170: ("Є", "CYRILLIC CAPITAL LETTER UKRAINIAN IE",
              lambda: cap_s() + [("mark line", [P(1.4, 8.0), P(5.6, 8.0)])]),
        165: ("Ґ", "CYRILLIC CAPITAL LETTER GHE WITH UPTURN",
              lambda: [("curve", cap_g()[0][1][:-1] + [P(9.6, 16.4), P(9.9, 18.0)])] + cap_g()[1:]),
        161: ("Ў", "CYRILLIC CAPITAL LETTER SHORT U",
              lambda: cap_u() + [("mark curve", [P(3.4, 18.4), P(5.9, 17.0), P(8.4, 18.4)])]),
    }


# Capitals that end at the top or on the left: the next letter starts afresh.
APART_AFTER = {194, 195, 196, 206, 208, 222, 165}

# code -> (name, builder, forms); a form is (place, builder)
def lower():
    L = {}
    L[224] = ("а", lambda: letter_a(), [("alt", lambda: letter_a(0.9, 8.7)), ("alt", lambda: letter_a(1.1, 9.2))])
    L[225] = ("б", letter_b, [])
    L[226] = ("в", letter_v, [("alt", lambda: letter_v(0.9, 5.1)), ("alt", lambda: letter_v(1.1, 4.5))])
    L[227] = ("г", lambda: letter_g(),
              [("after-high", letter_g_italic_high if os.environ.get("COPYBOOK_GH", "italic") == "italic"
                else letter_g_high)])
    L[228] = ("д", letter_d, [])
    L[229] = ("е", lambda: letter_e(), [("alt", lambda: letter_e(0.9)), ("alt", lambda: letter_e(1.1))])
    L[230] = ("ж", letter_zh, [])
    L[231] = ("з", letter_z, [])
    L[232] = ("и", lambda: letter_i(), [("alt", lambda: letter_i(pitch=4.6)), ("alt", lambda: letter_i(pitch=5.4))])
    L[233] = ("й", lambda: letter_i(breve=True), [])
    L[234] = ("к", lambda: letter_k(), [])
    L[235] = ("л", lambda: letter_l(), [("alt", lambda: letter_l(0.9)), ("alt", lambda: letter_l(1.1, 9.2)),
                                       ("after-high", lambda: letter_l_high())])
    L[236] = ("м", lambda: letter_m(), [("after-high", lambda: letter_m_high())])
    L[237] = ("н", lambda: letter_n(), [("alt", lambda: letter_n(0.9)), ("alt", lambda: letter_n(1.1))])
    ow = float(os.environ.get("COPYBOOK_OW", 1.0))
    L[238] = ("о", lambda: letter_o(ow), [("alt", lambda: letter_o(0.9 * ow, 8.8)), ("alt", lambda: letter_o(1.1 * ow, 9.2))])
    L[239] = ("п", lambda: letter_p(1, 5.2 * float(os.environ.get("COPYBOOK_PP", 1.0))), [])
    L[240] = ("р", letter_r, [("alt", lambda: letter_r(0.9, 4.3)), ("alt", lambda: letter_r(1.1, 4.8))])
    L[241] = ("с", lambda: letter_s(), [("alt", lambda: letter_s(0.9)), ("alt", lambda: letter_s(1.1))])
    t = float(os.environ.get("COPYBOOK_T", 0.8))
    L[242] = ("т", lambda: letter_p(2, 4.8 * t),
              [("alt", lambda: letter_p(2, 4.4 * t)), ("alt", lambda: letter_p(2, 5.2 * t))])
    L[243] = ("у", letter_u, [])
    L[244] = ("ф", letter_f, [])
    L[245] = ("х", letter_kh, [])
    L[246] = ("ц", lambda: letter_i(tail=True), [])
    L[247] = ("ч", letter_ch, [])
    L[248] = ("ш", lambda: letter_i(3), [])
    L[249] = ("щ", lambda: letter_i(3, tail=True), [])
    L[250] = ("ъ", lambda: letter_soft(hard=True), [])
    L[251] = ("ы", letter_yery, [])
    L[252] = ("ь", lambda: letter_soft(), [])
    L[253] = ("э", letter_ye_reversed, [])
    L[254] = ("ю", letter_yu, [])
    L[255] = ("я", lambda: letter_ya(), [("after-high", lambda: letter_ya_high())])
    return L


NAMES = {224 + i: "CYRILLIC SMALL LETTER " + n for i, n in enumerate(
    "A BE VE GHE DE IE ZHE ZE I SHORT-I KA EL EM EN O PE ER ES TE U EF HA TSE CHE SHA SHCHA HARD-SIGN "
    "YERU SOFT-SIGN E YU YA".split())}


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def stroke_text(kind, points):
    words = [f"{fmt(x * STRETCH)},{fmt(y)}{f}" for x, y, f in points]
    lines, line = [], kind
    for w in words:
        if len(line) + 1 + len(w) > 98:
            lines.append(line)
            line = "     "
        line += " " + w
    lines.append(line)
    return "\n".join(lines)


def strokes_text(strokes):
    out = []
    for kind, pts in strokes:
        if kind == "mark dot":
            x, y, _ = pts[0]
            out.append(f"mark dot {fmt(x * STRETCH)},{fmt(y)}")
        else:
            out.append(stroke_text(kind, pts))
    return "\n".join(out)


def initial_of(strokes, skip=0):
    """A word's first letter without the lead-in before its "[": the bowls
    begin at the top of their oval (`skip` points further on)."""
    kind, pts = strokes[0]
    k = next((i for i, p in enumerate(pts) if "[" in p[2]), 0)
    if k == 0:
        return None
    k += skip
    first = [(pts[k][0], pts[k][1], pts[k][2].replace("[", "").replace("!", ""))] + pts[k + 1:]
    return [(kind, first)] + strokes[1:]


# The letters that begin a word at the top of their oval or of their first
# stem, without the lead-in that joins them inside a word: a short hook
# there read as one more stem.
BOWLS = {224, 228, 238, 241}
STEMS = {226, 227, 232, 233, 237, 239, 240, 242, 243, 246, 247, 248, 249, 250, 251, 252, 254, 179, 191}
HOOKS = {int(c) for c in os.environ.get("COPYBOOK_HOOK_INITIALS", "").split(",") if c}
INITIAL_FORMS = BOWLS | HOOKS | (STEMS if os.environ.get("COPYBOOK_STEM_INITIALS", "0") == "1" else set())


CAP_NAMES = {192 + i: "CYRILLIC CAPITAL LETTER " + n for i, n in enumerate(
    "A BE VE GHE DE IE ZHE ZE I SHORT-I KA EL EM EN O PE ER ES TE U EF HA TSE CHE SHA SHCHA HARD-SIGN "
    "YERU SOFT-SIGN E YU YA".split())}
CAP_NAMES[168] = "CYRILLIC CAPITAL LETTER IO"
NAMES[184] = "CYRILLIC SMALL LETTER IO"


def write(out_dir):
    letters = dict(lower())
    letters[184] = ("ё", lambda: letter_e() + [("mark dot", [P(2.0, 11.4)]), ("mark dot", [P(4.4, 11.4)])], [])
    for code, (char, build) in capitals().items():
        letters[code] = (char, build, [])
    for code, (char, name, build) in others().items():
        letters[code] = (char, build, [])
        NAMES[code] = name
    for code, (char, build, forms) in letters.items():
        strokes = build()
        name = NAMES.get(code) or CAP_NAMES[code]
        text = [f"# {char}  {name}", "# Written by tools/fontc/copybook-cyrillic.py.", f"code {code}"]
        if code in APART_AFTER:
            text.append("separate after")
        text.append(strokes_text(strokes))
        all_forms = list(forms)
        if code in INITIAL_FORMS:
            # о begins at the top of its oval, left of where it closes, so
            # that it closes past its start (begun at the right it read as с).
            skip = int(os.environ.get("COPYBOOK_O_SKIP", 1)) if code == 238 else 0
            all_forms.append(("initial", lambda s=strokes, k=skip: initial_of(s, k)))
        for place, b in all_forms:
            s = b()
            if s is None:
                continue
            text += [f"form {place}", strokes_text(s)]
        with open(os.path.join(out_dir, f"{code:03d}.glyph"), "w", encoding="utf-8") as f:
            f.write("\n".join(text) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    write(sys.argv[1])
