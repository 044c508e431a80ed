#!/usr/bin/env python3
"""The real binary against the command lines it meets: every option veska.xml
can make XScreenSaver pass is accepted (and draws a page), values beyond the
xml's ranges are refused with exit code 2 and a line naming the option and
its range, XScreenSaver's standard hack options are ignored, settings options
change the page but never the settings file. Each option of veska.xml is
checked for its effect (one table, EFFECTS): the page changes as the option
says, or, for the speeds and the pause, the timing on a virtual X server.
A poem collection that cannot be read ends every mode with exit code 1.

    hack_options_test.py PATH/TO/veska PATH/TO/veska.xml
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

veska_built, xml_path = sys.argv[1:3]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


work = tempfile.mkdtemp(prefix="veska-options-")
try:
    # A program folder of its own: the settings file the runs create lands here.
    bin_dir = os.path.dirname(veska_built)
    for name in ("veska", "veska.fon", "veska.pms"):
        shutil.copy2(os.path.join(bin_dir, name), work)
    veska = os.path.join(work, "veska")
    page = os.path.join(work, "page.png")
    poems = os.path.join(work, "other.pms")
    with open(poems, "wb") as f:
        f.write(b"One\r\nline\r\n~next part~\r\nTwo\r\n")

    def run(args):
        return subprocess.run([veska] + args, capture_output=True, text=True, timeout=60)

    def render(args):
        if os.path.exists(page):
            os.remove(page)
        return run(["--render", page, "--size", "80x60", "--seed", "7"] + args)

    def corner(args):
        """The page's top-left pixel as RRGGBB, after a render with args."""
        r = render(args)
        check(r.returncode == 0, f"render {args}: {r.returncode} {r.stderr}")
        out = subprocess.run(["convert", page, "-format", "%[hex:p{0,0}]", "info:"],
                             capture_output=True, text=True, check=True).stdout
        return out.strip()[:6].upper()

    # The settings file every later run must leave as it is.
    r = render([])
    check(r.returncode == 0, f"a plain render: {r.returncode} {r.stderr}")
    with open(os.path.join(work, "veska.cfg"), "rb") as f:
        stored = f.read()

    # Every command line piece veska.xml can produce.
    root = ET.parse(xml_path).getroot()
    command = [a for c in root.iter("command") for a in c.get("arg").split()]
    check(command == ["--root"], f"the xml's command is {command}")
    produced = []  # (arguments, what they are)
    refused = []   # (arguments, text the error line must hold)
    for n in root.iter("number"):
        arg, low, high, default = n.get("arg"), n.get("low"), n.get("high"), n.get("default")
        check(arg.endswith(" %"), f"{n.get('id')}: arg {arg}")
        option = arg.split()[0]
        for value in (low, high, default):
            produced.append(([option, value], f"{option} {value}"))
        if "." in low + high:
            below = str(float(low) / 2)
            above = str(float(high) * 2)
        else:
            below = str(int(low) - 1)
            above = str(int(high) + 1)
        for value in (below, above, "x"):
            refused.append(([option, value], f"{option} takes"))
            refused.append(([option, value], f"from {low} to {high}"))
    for b in root.iter("boolean"):
        for key in ("arg-set", "arg-unset"):
            if b.get(key):
                produced.append((b.get(key).split(), b.get(key)))
    for s in root.iter("string"):
        option = s.get("arg").split()[0]
        for value in (s.get("default"), "#1A2B3C", "Teal"):
            produced.append(([option, value], f"{option} {value}"))
        refused.append(([option, "#12345"], f"{option} takes #rrggbb or a colour name"))
    for f in root.iter("file"):
        produced.append(([f.get("arg").split()[0], poems], f.get("arg")))
    selects = list(root.iter("select"))
    check(any(s.get("id") == "pen" for s in selects), "the xml offers no choice of pen")
    check(any(s.get("id") == "hand" for s in selects), "the xml offers no choice of hand")
    for s in selects:
        options = list(s.iter("option"))
        # The first option is the default and passes nothing.
        check(len(options) >= 2 and options[0].get("arg-set") is None,
              f"{s.get('id')}: the first option is not the default")
        for o in options[1:]:
            produced.append((o.get("arg-set").split(), o.get("arg-set")))
    refused.append((["--pen", "thick"], "--pen takes even or shaded"))
    refused.append((["--hand", "copperplate"], "--hand takes natural or classic"))
    check(len(produced) > 0, "the xml offers no options")

    for args, what in produced:
        r = run(command + args + ["--help"])
        check(r.returncode == 0, f"{' '.join(command)} {what} is refused: {r.stderr}")
        r = render(args)
        check(r.returncode == 0 and os.path.exists(page), f"render with {what}: {r.stderr}")

    for args, text in refused:
        r = run(command + args)
        first = r.stderr.splitlines()[0] if r.stderr else ""
        check(r.returncode == 2, f"{args}: exit {r.returncode}, not 2")
        check(text in first, f"{args}: '{first}' does not say '{text}'")
        check("usage: veska" in r.stderr, f"{args}: no usage")

    # Malformed command lines.
    for args in (["--root", "--bogus"], ["--root", "stray"], ["--root", "--speed"],
                 ["--root", "-visual"], ["--window-id", "0"], ["--render"],
                 ["--root", "--size", "10x10"]):
        r = run(args)
        check(r.returncode == 2, f"{args}: exit {r.returncode}, not 2")
        check(r.stdout == "", f"{args}: wrote to stdout")

    # XScreenSaver's standard hack options mean nothing to the page.
    hack = ["-fps", "-no-fps", "-visual", "default", "--install", "-noinstall", "-mono"]
    check(corner(hack + ["--background", "red"]) == corner(["--background", "red"]) == "FF0000",
          "hack options changed the page")
    # The pens write different pages; the choice is not stored.
    pages = {}
    for pen in ("even", "shaded"):
        r = render(["--pen", pen, "--size", "320x240", "--no-pictures"])
        check(r.returncode == 0, f"render --pen {pen}: {r.stderr}")
        with open(page, "rb") as f:
            pages[pen] = f.read()
    check(pages["even"] != pages["shaded"], "--pen even and --pen shaded wrote the same page")
    check(not os.path.exists(os.path.join(work, "veska.pen")), "a run stored the pen")
    # Settings options change it, one run at a time.
    check(corner(["--background", "#1A2B3C"]) == "1A2B3C", "--background #1A2B3C")
    check(corner(["-background", "navy"]) == "000080", "-background navy")

    # ---- Each option's effect ----
    class Page:
        """A PNG's pixels as RRGGBB strings; its top-left pixel is the ground."""

        def __init__(self, path):
            size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                                  text=True, check=True).stdout.split()
            self.width, self.height = int(size[0]), int(size[1])
            raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                                 check=True).stdout
            self.pixels = [raw[i:i + 3].hex().upper() for i in range(0, len(raw), 3)]
            self.raw = raw
            self.ground = self.pixels[0]

        def count(self, colour):
            return self.pixels.count(colour)

        def ink(self):
            """The pixels that are not the ground, and their bounding box."""
            xs, ys, n = [], [], 0
            for i, p in enumerate(self.pixels):
                if p != self.ground:
                    n += 1
                    xs.append(i % self.width)
                    ys.append(i // self.width)
            if not n:
                return 0, 0, 0
            return n, max(xs) - min(xs) + 1, max(ys) - min(ys) + 1

    short = os.path.join(work, "short.pms")
    with open(short, "wb") as f:
        f.write(b"Abc def\r\nghi\r\n~next part~\r\n")
    # Exact colours and no picture unless a case asks for them; a short poem
    # that fits the page at every size.
    base = ["--pixel-exact", "--no-pictures", "--no-italic", "--no-bold", "--font-size", "20",
            "--width-factor", "1", "--font-color", "#00FF00", "--picture-color", "#0000FF",
            "--background", "#000000", "--poems", short, "--no-shuffle"]

    def drawn(args, size="480x360", seed="7"):
        if os.path.exists(page):
            os.remove(page)
        r = run(["--render", page, "--size", size, "--seed", seed] + args)
        check(r.returncode == 0, f"render {args}: {r.returncode} {r.stderr}")
        return Page(page) if r.returncode == 0 else None

    def colours(args, expected):
        p = drawn(base + args)
        inked = [c for c in p.pixels if c != p.ground]
        return bool(inked) and set(inked) == set(expected), f"ink colours {sorted(set(inked))}"

    def ratio(measure, big, small, at_least):
        a, b = measure(drawn(base + big)), measure(drawn(base + small))
        return b > 0 and a >= at_least * b, f"{' '.join(big) or 'without'}: {a}, " \
                                            f"{' '.join(small) or 'without'}: {b}"

    def differs(args, one, other):
        a, b = drawn(args + one), drawn(args + other)
        return a.raw != b.raw, f"{one} and {other} write different pages"

    def shuffled():
        # Poems of one to four lines: the ink's height tells which one a
        # page shows. In order every seed shows the same poem.
        lines = os.path.join(work, "lines.pms")
        with open(lines, "wb") as f:
            for n in range(1, 5):
                f.write(b"Ab\r\n" * n + b"~next part~\r\n")
        heights = {}
        for mode in ("--no-shuffle", "--shuffle"):
            heights[mode] = [drawn(base + ["--poems", lines, mode], seed=str(s)).ink()[2]
                             for s in range(1, 7)]
        fixed, mixed = heights["--no-shuffle"], heights["--shuffle"]
        return (max(fixed) < 1.3 * min(fixed) and max(mixed) > 1.6 * min(mixed),
                f"heights in order {fixed}, shuffled {mixed}")

    def own_collection():
        # The page of --poems is the page of a program whose own collection
        # is that file, and not the bundled collection's.
        one = os.path.join(work, "one.pms")
        with open(one, "wb") as f:
            f.write(b"Only\r\nthis poem\r\n~next part~\r\n")
        before = (open(one, "rb").read(), os.stat(one).st_mtime_ns)
        other = os.path.join(work, "other-program")
        os.mkdir(other)
        for name in ("veska", "veska.fon"):
            shutil.copy2(os.path.join(work, name), other)
        shutil.copy2(one, os.path.join(other, "veska.pms"))
        shutil.copy2(os.path.join(work, "veska.cfg"), other)
        args = ["--render", page, "--size", "320x240", "--seed", "3"]
        pages = []
        for program, extra in ((veska, ["--poems", one]), (os.path.join(other, "veska"), []),
                               (veska, [])):
            if os.path.exists(page):
                os.remove(page)
            r = subprocess.run([program] + args + extra, capture_output=True, text=True,
                               timeout=60)
            check(r.returncode == 0, f"render {extra}: {r.stderr}")
            pages.append(open(page, "rb").read() if r.returncode == 0 else b"")
        kept = (open(one, "rb").read(), os.stat(one).st_mtime_ns) == before
        return (pages[0] == pages[1] and pages[0] != pages[2] and kept,
                f"same as its own program's: {pages[0] == pages[1]}, "
                f"same as the bundled: {pages[0] == pages[2]}, file kept: {kept}")

    # Timing: the saver on a virtual X server of its own, in a program
    # folder of its own (a run stores its poem number).
    def start_xvfb():
        read, write = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                   "320x240x24", "-nolisten", "tcp", "-noreset"],
                                  pass_fds=(write,), stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        if not number.strip():
            server.kill()
            server.wait()
            raise RuntimeError("Xvfb did not start")
        return server, ":" + number.decode().strip()

    timed = os.path.join(work, "timed")
    os.mkdir(timed)
    for name in ("veska", "veska.fon", "veska.pms"):
        shutil.copy2(os.path.join(work, name), timed)
    runtime = os.path.join(work, "runtime")
    os.mkdir(runtime, 0o700)
    xvfb, display = None, None

    def screen_env():
        env = {k: v for k, v in os.environ.items()
               if k not in ("WAYLAND_DISPLAY", "XSCREENSAVER_WINDOW")}
        env.update(DISPLAY=display, XDG_RUNTIME_DIR=runtime)
        return env

    def screenshot():
        out = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                             env=screen_env(), capture_output=True, timeout=60).stdout
        return out

    def ink_of(shot, colour=None):
        ground = shot[0:3]
        cells = (shot[i:i + 3] for i in range(0, len(shot), 3))
        if colour is None:
            return sum(1 for c in cells if c != ground)
        return sum(1 for c in cells if c == colour)

    def watch(args, seconds, sample):
        """Runs the saver full size on the root window with args; calls
        sample(shot, seconds since the first ink) until it returns a value
        or `seconds` have passed since the first ink (60 s at most without
        ink); the saver then ends by SIGTERM."""
        saver = subprocess.Popen([os.path.join(timed, "veska"), "--root", "--poems", short]
                                 + args, env=screen_env(), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        first = None
        started = time.monotonic()
        try:
            while True:
                shot = screenshot()
                now = time.monotonic()
                if first is None and ink_of(shot) > 0:
                    first = now
                if first is not None:
                    result = sample(shot, now - first)
                    if result is not None or now - first > seconds:
                        return result
                elif now - started > 60:
                    return None
                time.sleep(0.2)
        finally:
            saver.terminate()
            saver.wait(timeout=30)

    def ink_after(args, seconds, colour=None):
        # The ink once `seconds` have passed since the first.
        return watch(args, seconds,
                     lambda shot, t: ink_of(shot, colour) if t >= seconds else None) or 0

    def written_faster(option, fast, slow, extra):
        a = ink_after(extra + [option, fast], 2.5)
        b = ink_after(extra + [option, slow], 2.5)
        # Writing at the fast speed has long finished; the slow one has
        # barely begun, however slow the machine.
        return b > 0 and a >= 2 * b, f"ink after 2.5 s: {option} {fast}: {a}, {slow}: {b}"

    def page_turns(pause, seconds):
        """Whether the finished page gives way to the next within `seconds`."""
        state = {"still": None}

        def sample(shot, t):
            if state["still"] is None:
                # Finished: two shots alike.
                if state.get("last") == shot:
                    state["still"] = shot
                state["last"] = shot
                return None
            return True if shot != state["still"] else None

        turned = watch(["--speed", "80", "--pause", pause, "--no-pictures"], seconds, sample)
        return bool(turned) and state["still"] is not None, state["still"] is not None

    def pause_effect():
        short_turns, finished1 = page_turns("1", 20)
        long_turns, finished60 = page_turns("60", 8)
        return (finished1 and finished60 and short_turns and not long_turns,
                f"--pause 1 turned the page: {short_turns}, --pause 60 within 8 s: "
                f"{long_turns}")

    def hand_effect():
        # The hands write different pages; --pixel-exact always the classic one.
        smooth = [a for a in base if a != "--pixel-exact"]
        apart, _ = differs(smooth, ["--hand", "natural"], ["--hand", "classic"])
        exact = drawn(base + ["--hand", "natural"]).raw == drawn(base + ["--hand", "classic"]).raw
        return apart and exact, (f"natural and classic differ: {apart}, "
                                 f"the same under --pixel-exact: {exact}")

    ink = lambda p: p.ink()[0]
    ink_width = lambda p: p.ink()[1]
    ink_height = lambda p: p.ink()[2]
    # (option, how its effect is seen)
    EFFECTS = [
        ("speed", lambda: written_faster("--speed", "80", "1",
                                         ["--no-pictures", "--pause", "60"])),
        ("draw-speed", lambda: written_faster("--draw-speed", "200", "1",
                                              ["--pictures", "--speed", "1", "--pause", "60"])),
        ("pause", pause_effect),
        ("font-size", lambda: ratio(ink_height, ["--font-size", "60"], ["--font-size", "10"],
                                    3)),
        ("width-factor", lambda: ratio(ink_width, ["--width-factor", "4"],
                                       ["--width-factor", "0.25"], 3)),
        ("italic", lambda: differs(base, ["--italic"], ["--no-italic"])),
        ("bold", lambda: ratio(ink, ["--bold"], [], 1.3)),
        # The pens differ in the smooth ink only.
        ("pen", lambda: differs([a for a in base if a != "--pixel-exact"], ["--pen", "shaded"],
                                ["--pen", "even"])),
        ("hand", hand_effect),
        ("pictures", lambda: (drawn(base + ["--pictures"]).count("0000FF") > 0
                              and drawn(base).count("0000FF") == 0,
                              "picture-colour pixels only with --pictures")),
        ("shuffle", shuffled),
        ("font-color", lambda: colours(["--font-color", "#FF00FF"], ["FF00FF"])),
        ("picture-color", lambda: colours(["--pictures", "--picture-color", "#FF0000"],
                                          ["FF0000", "00FF00"])),
        ("background", lambda: (drawn(base + ["--background", "#1A2B3C"]).ground == "1A2B3C",
                                "the ground's colour")),
        ("poems", own_collection),
    ]
    ids = sorted(e.get("id") for e in root.iter() if e.get("id") and e.tag != "option")
    check(sorted(name for name, _ in EFFECTS) == ids,
          f"the effects checked {sorted(n for n, _ in EFFECTS)} are not the xml's {ids}")
    try:
        xvfb, display = start_xvfb()
        for name, effect in EFFECTS:
            ok, detail = effect()
            print(f"--{name}: {detail}")
            check(ok, f"--{name} has no effect: {detail}")
    finally:
        if xvfb is not None:
            xvfb.terminate()
            xvfb.wait(timeout=30)

    # A collection that cannot be read: one line naming it and why, exit 1,
    # in every mode, before any display is needed.
    missing = os.path.join(work, "missing.pms")
    for mode in (["--render", page], ["--root"], ["--window-id", "0x200001"], ["--window"]):
        for bad, reason in ((missing, "No such file or directory"), (work, "not a regular file")):
            r = subprocess.run([veska] + mode + ["--poems", bad], capture_output=True, text=True,
                               timeout=60, env={"PATH": os.environ.get("PATH", "/usr/bin")})
            lines = r.stderr.splitlines()
            check(r.returncode == 1 and len(lines) == 1 and bad in lines[0]
                  and reason in lines[0], f"{mode} --poems {bad}: {r.returncode} {r.stderr}")
    check(not os.path.exists(missing), "a run created the missing collection")

    r = run(["--help"])
    check(r.returncode == 0 and r.stdout.startswith("usage: veska") and r.stderr == "",
          f"--help: {r.returncode} {r.stderr}")
    for n in root.iter("number"):
        option = n.get("arg").split()[0]
        check(f"{option} " in r.stdout and f"{n.get('low')} to {n.get('high')}" in r.stdout,
              f"the usage lacks {option} or its range")
    r = run(["-version"])
    check(r.returncode == 0 and r.stdout.startswith("veska ") and r.stdout.strip() != "veska",
          f"--version: {r.stdout}")

    with open(os.path.join(work, "veska.cfg"), "rb") as f:
        check(f.read() == stored, "the settings file changed")
finally:
    shutil.rmtree(work)

print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
