#!/usr/bin/env bash
# /s on two monitors: one Xvfb screen 2560 x 1024 split by xrandr --setmonitor
# into two monitors of 1280 x 1024 (Xvfb runs with -noreset, or the monitors
# vanish when the last client leaves). Within 5 s both show ink; they write
# different poems (their ink differs); the second monitor goes on writing
# while the primary, its short poem done, pauses; a key ends the whole run
# with exit code 0; the poem number stored is the primary's.
# Then the screen keeps its whole-screen monitor beside the two halves, the
# whole one primary or a half: one window covers the whole screen with one
# page (no page stacked over another), its poem across the middle; a key ends
# it with 0.
#   monitors.sh VESKA_BINARY VESKA_BIN_DIR [SCREENS_DIR]
set -euo pipefail
veska_binary=$1
bin=$2
shots=${3:-}
source "$(dirname "$0")/lib.sh"

cp "$veska_binary" "$work/veska"
cp "$bin/veska.fon" "$work/"
# Five poems; the primary writes the short fourth one, the second monitor the
# long fifth one.
long=$(for _ in 1 2 3 4 5 6 7 8; do printf 'The quick brown fox jumps over the lazy dog\r\n'; done)
for poem in "$long" "$long" "$long" $'Short and sweet\r' "$long"; do
  printf '%s\n~next part~\r\n' "$poem"
done >"$work/veska.pms"
# RussianUI Italic Bold Speed SpeedDraw RandNumber DrawGround FontColor PictColor
# GroundColor Reserved40 Reserved44 PoemNumber Pause FontSize, WidthFactor 0.7:
# fast, in order from poem 3, writing only, a long pause on the first page.
write_settings "$work/veska.cfg" 0.7 0 0 0 40 2000 0 0 \
  $((0x00FFFF00)) $((0x00C6C3C6)) $((0x00630000)) 0 0 3 60 25

start_xvfb 2560x1024
export DISPLAY=$xvfb_display XDG_RUNTIME_DIR=$work
xrandr --setmonitor left 1280/338x1024/270+0+0 screen >/dev/null
xrandr --setmonitor right 1280/338x1024/270+1280+0 none >/dev/null
[[ $(xrandr --listmonitors | head -1) == "Monitors: 2" ]] || fail "Xvfb shows no two monitors"

(cd "$work" && exec ./veska /s) 2>"$work/stderr" &
veska=$!
pids+=("$veska")

# Ink: pixels of the font's colour, in each half.
ink() {
  convert "$work/shot.png" -crop "1280x1024+$1+0" +repage -fill black +opaque '#00FFFF' \
    -fill white -opaque '#00FFFF' -format '%[fx:mean*w*h]' info:
}
left=0 right=0
for _ in $(seq 25); do
  sleep 0.2
  import -window root "$work/shot.png"
  left=$(ink 0) right=$(ink 1280)
  [[ ${left%.*} -gt 200 && ${right%.*} -gt 200 ]] && break
done
[[ ${left%.*} -gt 200 && ${right%.*} -gt 200 ]] ||
  fail "no ink on both monitors within 5 s (left $left, right $right)"
# The second monitor's long poem is judged from its first ink: three
# seconds on it must have moved on; the primary's short one from the page two
# seconds on, when it is written.
first_right=$right
sleep 2
import -window root "$work/shot.png"
left=$(ink 0) right=$(ink 1280)
# Different poems: the two monitors' ink, laid over each other, mostly apart.
convert "$work/shot.png" -crop 1280x1024+0+0 +repage -fill black +opaque '#00FFFF' \
  -fill white -opaque '#00FFFF' -morphology Dilate Disk:2 "$work/left.png"
convert "$work/shot.png" -crop 1280x1024+1280+0 +repage -fill black +opaque '#00FFFF' \
  -fill white -opaque '#00FFFF' -morphology Dilate Disk:2 "$work/right.png"
iou=$(mask_iou "$work/left.png" "$work/right.png")
echo "ink: left $left, right $right pixels; overlap of the two monitors' ink: $iou"
awk -v x="$iou" 'BEGIN { exit !(x < 0.5) }' || fail "both monitors write the same poem ($iou)"
[[ -z "$shots" ]] || { mkdir -p "$shots"; cp "$work/shot.png" "$shots/monitors.png"; }

# The primary has written its poem and pauses (nothing more of the window
# system wakes it); the other page still moves.
before_left=$left before_right=$first_right
sleep 1
import -window root "$work/shot.png"
left=$(ink 0) right=$(ink 1280)
echo "a second later: left $left, right $right"
[[ ${left%.*} == "${before_left%.*}" ]] || fail "the primary's short poem was still being written"
[[ ${right%.*} -gt $((${before_right%.*} + 200)) ]] ||
  fail "the second monitor stood still while the primary paused ($before_right, then $right)"

start=$(date +%s%N)
xdotool key space
code=0
wait "$veska" || code=$?
echo "key to exit: $((($(date +%s%N) - start) / 1000000)) ms"
[[ $code == 0 ]] || fail "veska /s ended with $code: $(cat "$work/stderr")"
stored=$(od -An -t d4 -j 48 -N 4 "$work/veska.cfg" | tr -d ' ')
[[ $stored == 3 ]] || fail "stored poem number $stored, not the primary's 3"

# The windows of the run: "WxH+X+Y" of each.
veska_windows() {
  xwininfo -root -children | awk '$2 == "\"Veska\":" { print $(NF-1) }'
}
for primary in screen left; do
  write_settings "$work/veska.cfg" 0.7 0 0 0 40 2000 0 0 \
    $((0x00FFFF00)) $((0x00C6C3C6)) $((0x00630000)) 0 0 3 60 25
  start_xvfb 2560x1024
  export DISPLAY=$xvfb_display
  mark=""
  [[ $primary == left ]] && mark="*"
  xrandr --setmonitor "${mark}left" 1280/338x1024/270+0+0 none >/dev/null
  xrandr --setmonitor right 1280/338x1024/270+1280+0 none >/dev/null
  [[ $(xrandr --listmonitors | head -1) == "Monitors: 3" ]] || fail "Xvfb shows no three monitors"
  (cd "$work" && exec ./veska /s) 2>"$work/stderr" &
  veska=$!
  pids+=("$veska")
  # The short poem, centred on the whole screen: ink on both sides of the
  # middle.
  middle() {
    import -window root "$work/shot.png"
    left=$(ink 980) right=$(ink 1280)
    [[ ${left%.*} -gt 20 && ${right%.*} -gt 20 ]]
  }
  ink() {
    convert "$work/shot.png" -crop "300x1024+$1+0" +repage -fill black +opaque '#00FFFF' \
      -fill white -opaque '#00FFFF' -format '%[fx:mean*w*h]' info:
  }
  for _ in $(seq 50); do
    sleep 0.2
    middle && break
  done
  middle || fail "primary $primary: no poem across the middle (left $left, right $right)"
  windows=$(veska_windows)
  echo "primary $primary: windows $(echo $windows); ink left of the middle $left, right $right"
  [[ $windows == 2560x1024+0+0 ]] || fail "primary $primary: windows $(echo $windows), not one whole"
  [[ -z "$shots" ]] || cp "$work/shot.png" "$shots/monitors-within-$primary.png"
  xdotool key space
  code=0
  wait "$veska" || code=$?
  [[ $code == 0 ]] || fail "primary $primary: veska /s ended with $code: $(cat "$work/stderr")"
  stored=$(od -An -t d4 -j 48 -N 4 "$work/veska.cfg" | tr -d ' ')
  [[ $stored == 3 ]] || fail "primary $primary: stored poem number $stored, not 3"
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
done
echo PASS
