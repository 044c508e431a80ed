#!/usr/bin/env bash
# --record FILE.svg played in a real browser: headless Chromium, its clock
# run ahead by a virtual-time budget, screenshots part-way and after the end.
# Part-way the page has less ink; at the end it is the page --render draws
# (at least 75 % of the ink pixels of either shared by both: the browser and
# the screen's painter antialias differently). And the InkML of the same page
# is well-formed XML of InkML's namespace, with the four channels.
#   record-svg.sh VESKA BIN_DIR
set -euo pipefail
veska=$1
bin_dir=$2
source "$(dirname "$0")/lib.sh"

browser=$(command -v chromium || true)
if [[ -z $browser ]]; then
  echo "SKIP: chromium is not installed (scripts/bootstrap installs it)"
  exit 77
fi

# The program with its bundled font beside it, a short poem of its own.
cp "$veska" "$bin_dir/veska.fon" "$work/"
printf 'The quiet hour, a lamp and ink,\r\nand words that wait for us to think.\r\n~next part~\r\n' \
  >"$work/short.pms"
cd "$work"
page=(--size 640x480 --seed 4 --poems short.pms --speed 20 --pictures --background '#ffffff'
  --font-color '#000000' --picture-color '#000000')
./veska --record page.svg "${page[@]}" >/dev/null || fail "--record page.svg failed"
./veska --record page.inkml "${page[@]}" >/dev/null || fail "--record page.inkml failed"
./veska --render page.png "${page[@]}" >/dev/null || fail "--render failed"

python3 - page.inkml <<'EOF' || fail "the InkML does not read"
import sys, xml.etree.ElementTree as ET
ns = "{http://www.w3.org/2003/InkML}"
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == ns + "ink", root.tag
channels = [c.get("name") for c in root.iter(ns + "channel")]
assert channels == ["X", "Y", "T", "W"], channels
groups = list(root.iter(ns + "traceGroup"))
assert groups and groups[0].find(ns + "annotation").text == "picture"
words = [g.find(ns + "annotation").text for g in groups[1:]]
assert words[:4] == ["The", "quiet", "hour", ","], words
EOF

# When the last stroke ends, in milliseconds.
end_ms=$(python3 -c '
import re, sys
svg = open(sys.argv[1]).read()
ends = [float(b) + float(d) for b, d in re.findall(r"<animate [^>]*begin=\"([0-9.]+)s\" dur=\"([0-9.]+)s\"", svg)]
print(int(max(ends) * 1000) + 1)' page.svg)
[[ $end_ms -gt 2000 ]] || fail "the page is written in ${end_ms} ms, too short to see it grow"

# Chromium refuses to run as root inside its sandbox. Without
# --run-all-compositor-stages-before-draw a screenshot now and then shows the
# page as it was before the virtual clock ran.
sandbox=()
[[ $(id -u) -eq 0 ]] && sandbox=(--no-sandbox)
shoot() {
  HOME="$work" timeout 120 "$browser" --headless "${sandbox[@]}" --disable-gpu --hide-scrollbars \
    --force-device-scale-factor=1 --run-all-compositor-stages-before-draw \
    --user-data-dir="$work/profile-$2" --window-size=640,480 \
    --virtual-time-budget="$1" --screenshot="$work/$2" "file://$work/page.svg" >/dev/null 2>&1 ||
    fail "chromium could not take its screenshot at $1 ms"
  [[ -s $work/$2 ]] || fail "no screenshot at $1 ms"
}
shoot $((end_ms / 2)) half.png
shoot $((end_ms + 1000)) end.png

# Ink: the pixels darker than the page (white ink on black).
for f in half end page; do
  convert "$f.png" -colorspace gray -threshold 60% -negate "mask-$f.png"
done
count() { convert "$@" -format '%[fx:round(mean*w*h)]' info:; }
half=$(count mask-half.png)
end=$(count mask-end.png)
rendered=$(count mask-page.png)
shared=$(count mask-end.png mask-page.png -compose Multiply -composite)
echo "ink pixels: half-way $half, at the end $end, --render $rendered, shared $shared"
[[ $half -gt 0 ]] || fail "nothing written half-way"
[[ $half -lt $((end * 9 / 10)) ]] || fail "half-way ($half) is not less ink than the end ($end)"
[[ $((shared * 4)) -ge $((end * 3)) ]] || fail "only $shared of the end's $end ink pixels are --render's"
[[ $((shared * 4)) -ge $((rendered * 3)) ]] ||
  fail "only $shared of --render's $rendered ink pixels are the end's"
echo "PASS"
