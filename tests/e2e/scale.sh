#!/usr/bin/env bash
# A page at Qt's scale 2 looks like the page at scale 1 drawn twice as large:
# the same seed full screen (--root) on 1280 x 1024 at scale 1 and on
# 2560 x 2048 at QT_SCALE_FACTOR=2. The scaled screen is page-coloured to its
# last pixel, and its ink, halved, covers the same places as the ink at scale 1
# (intersection over union of the ink masks, each widened by two pixels, so
# that the rims of two rasterisations do not count).
#   scale.sh VESKA_BIN_DIR [SCREENS_DIR]
set -euo pipefail
bin=$1
shots=${2:-}
source "$(dirname "$0")/lib.sh"

cp "$bin/veska" "$bin/veska.fon" "$bin/veska.pms" "$work/"
# RussianUI Italic Bold Speed SpeedDraw RandNumber DrawGround FontColor PictColor
# GroundColor Reserved40 Reserved44 PoemNumber Pause FontSize, WidthFactor 0.7:
# fast, in order, upright, with a picture, a long pause on the finished page.
write_settings "$work/veska.cfg" 0.7 0 0 0 400 2000 0 1 \
  $((0x00FFFF00)) $((0x00C6C3C6)) $((0x00630000)) 0 0 3 60 25
cp "$work/veska.cfg" "$work/settings"

# shot WIDTH HEIGHT SCALE OUT: the finished page of one run.
shot() {
  start_xvfb "$1x$2"
  local display=$xvfb_display xvfb=$xvfb_pid
  cp "$work/settings" "$work/veska.cfg"
  (cd "$work" && DISPLAY=$display XDG_RUNTIME_DIR=$work QT_SCALE_FACTOR=$3 \
    exec ./veska --root --seed 5) 2>/dev/null &
  local veska=$!
  pids+=("$veska")
  # The page is finished when two screenshots a second apart agree, once
  # the pen has begun.
  local previous="" sum
  for i in $(seq 30); do
    sleep 1
    DISPLAY=$display import -window root "$4"
    sum=$(md5sum <"$4")
    [[ $i -gt 2 && "$sum" == "$previous" ]] && break
    previous=$sum
  done
  kill -TERM "$veska"
  wait "$veska" || fail "veska --root at scale $3 ended with $?"
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null || true
}

shot 1280 1024 1 "$work/one.png"
shot 2560 2048 2 "$work/two.png"
if [[ -n "$shots" ]]; then
  mkdir -p "$shots"
  cp "$work/one.png" "$shots/scale1.png"
  cp "$work/two.png" "$shots/scale2.png"
fi

ground='#000063'
black=$(convert "$work/two.png" -fill white +opaque black -format '%[fx:(1-mean)*w*h]' info:)
[[ ${black%.*} == 0 ]] || fail "$black pixels of the scaled screen are not page-coloured"
mask() {
  convert "$1" "${@:3}" -fuzz 12% -fill black -opaque "$ground" -fill white +opaque black \
    -morphology Dilate Disk:2 "$2"
}
mask "$work/one.png" "$work/one-mask.png"
mask "$work/two.png" "$work/two-mask.png" -scale 50%
inked=$(convert "$work/one-mask.png" -format '%[fx:mean*w*h]' info:)
[[ ${inked%.*} -gt 2000 ]] || fail "the page at scale 1 holds almost no ink ($inked)"
iou=$(mask_iou "$work/one-mask.png" "$work/two-mask.png")
echo "ink at scale 1: $inked pixels (widened); intersection over union: $iou"
awk -v x="$iou" 'BEGIN { exit !(x >= 0.9) }' || fail "the scaled page differs: IoU $iou"
echo PASS
