#!/usr/bin/env python3
"""The real binary against the command lines it meets: every option veska.xml
can make XScreenSaver pass is accepted (and draws a page), values beyond the
xml's ranges are refused with exit code 2 and a line naming the option and
its range, XScreenSaver's standard hack options are ignored, settings options
change the page but never the settings file.

    hack_options_test.py PATH/TO/veska PATH/TO/veska.xml
"""
import os
import shutil
import subprocess
import sys
import tempfile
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
    for s in selects:
        options = list(s.iter("option"))
        # The first option is the default and passes nothing.
        check(len(options) >= 2 and options[0].get("arg-set") is None,
              f"{s.get('id')}: the first option is not the default")
        for o in options[1:]:
            produced.append((o.get("arg-set").split(), o.get("arg-set")))
    refused.append((["--pen", "thick"], "--pen takes even or shaded"))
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
