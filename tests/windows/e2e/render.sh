#!/usr/bin/env bash
# veska.scr --render --pixel-exact under Wine writes the page the Linux binary
# writes for the same files, settings and seed: the one page path of the host,
# drawn on the same memory canvas with the old line rules, encoded by each
# system's own PNG encoder. (The smooth ink of each system's own painter
# differs in its rims; render-ink.sh compares those pages.)
#   render.sh BUILD_DIR LINUX_VESKA
source "$(dirname "$0")/lib.sh" "$1"
linux_veska=$2
linux="$work/linux"
mkdir -p "$linux"
cp "$linux_veska" "$work/veska.fon" "$work/veska.pms" "$linux/"

# Each case: the settings record's fields (see write_settings), then the seed.
# Italic (a random slant per page), bold, a picture, in order from poem 5;
# and the saver's own shuffle with a picture, plain and upright.
cases=(
  "1 1 1 80 200 0 1 $((0x008080)) $((0x808000)) 0 0 0 5 0 40|7"
  "0 0 0 5 10 1 1 $((0xFFFF00)) $((0xC6C3C6)) $((0x630000)) 0 0 0 0 25|12345"
)
n=0
for c in "${cases[@]}"; do
  n=$((n + 1))
  fields=${c%|*}
  seed=${c#*|}
  # shellcheck disable=SC2086
  write_settings "$work/veska.cfg" $fields
  cp "$work/veska.cfg" "$linux/veska.cfg"

  out=$(cd "$work" && timeout 60 "$wine_run" "$work/veska.scr" --render "win$n.png" \
    --size 800x600 --seed "$seed" --pixel-exact 2>&1) || fail "veska.scr --render: $out"
  [[ -s "$work/win$n.png" ]] || fail "veska.scr wrote no page ($out)"
  (cd "$linux" && DISPLAY= ./veska --render "$linux/lin$n.png" --size 800x600 --seed "$seed" \
    --pixel-exact) \
    >/dev/null || fail "the Linux veska --render failed"
  cmp -s "$work/veska.cfg" "$linux/veska.cfg" || fail "a rendered page changed the settings"

  # The pixels, whatever the encoders made of them.
  differing=$(compare -metric AE "$work/win$n.png" "$linux/lin$n.png" null: 2>&1 || true)
  inked=$(convert "$linux/lin$n.png" -fill black -opaque "$(convert "$linux/lin$n.png" \
    -format '%[pixel:p{0,0}]' info:)" -fill white +opaque black -format '%[fx:mean*w*h]' info:)
  echo "case $n (seed $seed): $differing of 480000 pixels differ; $inked pixels of ink"
  [[ ${inked%.*} -gt 500 ]] || fail "case $n: the page holds almost no ink"
  [[ "$differing" == 0 ]] || {
    cp "$work/win$n.png" "$shots/render-win$n.png"
    cp "$linux/lin$n.png" "$shots/render-linux$n.png"
    fail "case $n: the Windows page differs from the Linux page in $differing pixels"
  }
done

# A folder or the system's device is never replaced by a page, and no write
# leaves a temporary file behind.
mkdir -p "$work/folder.png"
for target in folder.png NUL; do
  code=$(cd "$work" && timeout 60 "$wine_run" "$work/veska.scr" --render "$target" --size 80x60 \
    2>/dev/null; echo $?)
  [[ "${code##*$'\n'}" != 0 ]] || fail "--render $target ended with 0"
done
[[ -d "$work/folder.png" ]] || fail "--render folder.png replaced the folder"
leftovers=$(find "$work" -maxdepth 1 -name '*.tmp' | wc -l)
[[ $leftovers == 0 ]] || fail "$leftovers temporary files were left behind"

code=$(cd "$work" && timeout 60 "$wine_run" "$work/veska.scr" --render 2>/dev/null; echo $?)
[[ "${code##*$'\n'}" == 2 ]] || fail "--render without a file ended with ${code##*$'\n'}, not 2"
code=$(cd "$work" && timeout 60 "$wine_run" "$work/veska.scr" --root 2>/dev/null; echo $?)
[[ "${code##*$'\n'}" == 2 ]] || fail "--root on Windows ended with ${code##*$'\n'}, not 2"
echo "PASS"
