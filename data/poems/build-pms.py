#!/usr/bin/env python3
"""Builds veska.pms (Windows-1251, CR LF) from the UTF-8 master veska.utf8.txt.

The master is what people edit and review; the .pms is what the saver reads.
Run it after every change to the master and commit both:

    data/poems/build-pms.py          rewrite veska.pms
    data/poems/build-pms.py --check  exit 1 if veska.pms is not up to date
"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
MASTER = HERE / "veska.utf8.txt"
TARGET = HERE / "veska.pms"


def build() -> bytes:
    text = MASTER.read_text(encoding="utf-8")
    if not text.endswith("\n"):
        sys.exit(f"{MASTER.name}: the last line has no line end")
    lines = text[:-1].split("\n")
    out = bytearray()
    for number, line in enumerate(lines, start=1):
        try:
            out += line.encode("cp1251") + b"\r\n"
        except UnicodeEncodeError as error:
            sys.exit(f"{MASTER.name}:{number}: no such character in Windows-1251: "
                     f"{line[error.start:error.end]!r}")
    return bytes(out)


def main() -> int:
    data = build()
    if sys.argv[1:] == ["--check"]:
        if TARGET.read_bytes() != data:
            print(f"{TARGET.name} is stale: run {pathlib.Path(__file__).name}", file=sys.stderr)
            return 1
        return 0
    TARGET.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
