#!/usr/bin/env python3
"""Reads a Wayland client's WAYLAND_DEBUG=client log and prints one line per
xdg toplevel: the output it asked to be full screen on, that output's mode,
the last size the compositor configured it to, and how many rectangles the
client damaged on it.

    wayland_log.py LOG
"""
import re
import sys

text = open(sys.argv[1], errors="replace").read()
modes = {o: (int(w), int(h)) for o, w, h in
         re.findall(r"(wl_output@\d+)\.mode\(\d+, (\d+), (\d+),", text)}
surface_of = dict((x, s) for x, s in
                  re.findall(r"get_xdg_surface\(new id (xdg_surface@\d+), (wl_surface@\d+)\)", text))
toplevels = re.findall(r"(xdg_surface@\d+)\.get_toplevel\(new id (xdg_toplevel@\d+)\)", text)
for xdg, top in toplevels:
    surface = surface_of.get(xdg, "?")
    outputs = re.findall(re.escape(top) + r"\.set_fullscreen\((wl_output@\d+)\)", text)
    sizes = [(int(w), int(h)) for w, h in
             re.findall(re.escape(top) + r"\.configure\((\d+), (\d+),", text) if int(w) > 0]
    damage = len(re.findall(re.escape(surface) + r"\.damage(?:_buffer)?\(", text))
    output = outputs[-1] if outputs else "none"
    mode = modes.get(output, (0, 0))
    size = sizes[-1] if sizes else (0, 0)
    print(f"{top} fullscreen-on {output} mode {mode[0]}x{mode[1]} "
          f"configured {size[0]}x{size[1]} damage {damage}")
