#!/usr/bin/env bash
# veska.scr --record under Wine records the page the Linux binary records for
# the same files, settings and seed: the same strokes in the same groups, each
# sample at the same place, time and width (to the hundredth the files write,
# give or take one for the two systems' mathematical libraries); and its SVG
# holds the same strokes.
#   record.sh BUILD_DIR LINUX_VESKA
source "$(dirname "$0")/lib.sh" "$1"
linux_veska=$2
linux="$work/linux"
mkdir -p "$linux"
cp "$linux_veska" "$work/veska.fon" "$work/veska.pms" "$linux/"
# Bold, a picture, in order from poem 3.
write_settings "$work/veska.cfg" 0 0 1 20 40 0 1 $((0x008080)) $((0x808000)) 0 0 0 3 0 25
cp "$work/veska.cfg" "$linux/veska.cfg"

for page in page.inkml page.svg; do
  out=$(cd "$work" && timeout 120 "$wine_run" "$work/veska.scr" --record "$page" --size 800x600 \
    --seed 9 2>&1) || fail "veska.scr --record $page: $out"
  [[ -s "$work/$page" ]] || fail "veska.scr wrote no $page ($out)"
  (cd "$linux" && DISPLAY= ./veska --record "$linux/$page" --size 800x600 --seed 9) >/dev/null ||
    fail "the Linux veska --record $page failed"
done

python3 - "$work/page.inkml" "$linux/page.inkml" "$work/page.svg" "$linux/page.svg" <<'PY' ||
import re, sys, xml.etree.ElementTree as ET
ns = "{http://www.w3.org/2003/InkML}"
def groups(path):
    out = []
    for g in ET.parse(path).getroot().iter(ns + "traceGroup"):
        traces = [[list(map(float, s.split())) for s in t.text.split(",")] for t in g.iter(ns + "trace")]
        out.append((g.find(ns + "annotation").text, traces))
    return out
win, lin = groups(sys.argv[1]), groups(sys.argv[2])
assert [g[0] for g in win] == [g[0] for g in lin], "the groups differ"
assert len(win) > 5, f"only {len(win)} groups"
worst = 0.0
for (_, a), (_, b) in zip(win, lin):
    assert len(a) == len(b), "a group has other strokes"
    for ta, tb in zip(a, b):
        assert len(ta) == len(tb), "a stroke has other samples"
        for sa, sb in zip(ta, tb):
            worst = max(worst, max(abs(x - y) for x, y in zip(sa, sb)))
assert worst <= 0.011, f"a sample differs by {worst}"
count = lambda path: len(re.findall(r"<mask id=", open(path).read()))
assert count(sys.argv[3]) == count(sys.argv[4]) == sum(len(g[1]) for g in lin), "the SVGs differ"
print(f"{len(lin)} groups, {sum(len(g[1]) for g in lin)} strokes; samples apart by at most {worst:.2f}")
PY
  fail "the Windows recording differs from the Linux one"
echo "PASS"
