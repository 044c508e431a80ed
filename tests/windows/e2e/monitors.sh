#!/usr/bin/env bash
# veska.scr /s on two monitors. Wine under Xvfb reports one monitor however
# the X server is split (it reads RandR outputs, of which Xvfb has one), so
# the saver is given a list of two monitors side by side inside the one
# 1024 x 768 screen (VESKA_MONITORS). Both halves show ink within 5 s, with
# different poems; the second goes on writing while the primary, its short
# poem done, pauses; a key ends the whole run with 0; the poem number stored
# is the primary's. Then the primary is a half that lies within a monitor of
# the whole screen: the run's own window covers the whole screen with one
# page, its poem across the middle.
source "$(dirname "$0")/lib.sh" "$1"

# Five poems; the primary writes the short fourth one, the second monitor the
# long fifth one.
long=$(for _ in 1 2 3 4 5 6 7 8; do printf 'The quick brown fox jumps over the lazy dog\r\n'; done)
for poem in "$long" "$long" "$long" $'Short and sweet\r' "$long"; do
  printf '%s\n~next part~\r\n' "$poem"
done >"$work/veska.pms"
# English, upright, thin, in order, no picture, olive on black, poem 3 next, a
# long pause, size 20. At speed 10 the long poem takes about 15 s, the short
# one about 1 s: the second monitor is still writing long after the primary
# has paused, however slowly the screenshots come on a loaded machine.
write_settings "$work/veska.cfg" 0 0 0 10 2000 0 0 $((0x008080)) $((0x808000)) 0 0 0 3 60 20

export VESKA_MONITORS=512x768+0+0,512x768+512+0
start_veska /s
pid=$last_pid
wait_until 30 probe SaverForm || fail "no saver window"

# The poem's colour in one half of the screen: "left" or "right".
olive_mask() {
  local x=0
  [[ $2 == right ]] && x=512
  convert "$shots/$1.png" -crop "512x768+$x+0" +repage -fill black +opaque '#808000' \
    -fill white -opaque '#808000' "$work/$2.png"
}
ink_in() {
  olive_mask "$1" "$2"
  convert "$work/$2.png" -format '%[fx:mean*w*h]' info:
}
both_inked() {
  screenshot windows-monitors
  local l r
  l=$(ink_in windows-monitors left)
  r=$(ink_in windows-monitors right)
  [[ ${l%.*} -gt 100 && ${r%.*} -gt 100 ]]
}
deadline=$((SECONDS + 5))
until both_inked; do
  ((SECONDS < deadline)) || fail "no ink on both monitors within 5 s"
  sleep 0.1
done
sleep 2
screenshot windows-monitors
for side in left right; do
  olive_mask windows-monitors "$side"
  convert "$work/$side.png" -morphology Dilate Disk:2 "$work/$side.png"
done
iou=$(mask_iou "$work/left.png" "$work/right.png")
echo "overlap of the two monitors' ink: $iou"
awk -v x="$iou" 'BEGIN { exit !(x < 0.5) }' || fail "both monitors write the same poem ($iou)"

# Once the primary has written its poem and pauses, the other page still
# moves: two screenshots apart in which the primary's ink stands still show
# the second monitor's grown.
left=$(ink_in windows-monitors left) right=$(ink_in windows-monitors right)
deadline=$((SECONDS + 20))
while :; do
  sleep 1
  screenshot windows-monitors
  left2=$(ink_in windows-monitors left) right2=$(ink_in windows-monitors right)
  echo "ink: left $left then $left2, right $right then $right2"
  [[ ${left2%.*} == "${left%.*}" ]] && break
  ((SECONDS < deadline)) || fail "the primary's short poem was still being written after 20 s"
  left=$left2 right=$right2
done
[[ ${right2%.*} -gt $((${right%.*} + 100)) ]] ||
  fail "the second monitor stood still while the primary paused"

xdotool key space
wait_exit "$pid" 10
[[ "$exit_code" == 0 ]] || fail "after a key the saver ended with $exit_code, not 0"
[[ $(field_at "$work/veska.cfg" 48) == 3 ]] || fail "stored poem $(field_at "$work/veska.cfg" 48), not 3"

export VESKA_MONITORS=512x768+0+0,1024x768+0+0,512x768+512+0
start_veska /s
pid=$last_pid
wait_until 30 probe SaverForm || fail "no saver window over the whole screen"
[[ $(probe SaverForm) == "0 0 1024 768" ]] || fail "the run's window is $(probe SaverForm)"
# The short poem centred on the whole screen: ink on both sides of x 512.
across() {
  screenshot windows-monitors-within
  local x
  for x in 412 512; do
    convert "$shots/windows-monitors-within.png" -crop "100x768+$x+0" +repage -fill black \
      +opaque '#808000' -fill white -opaque '#808000' -format '%[fx:mean*w*h]' info: >"$work/ink"
    (($(cut -d. -f1 "$work/ink") > 20)) || return 1
  done
}
wait_until 10 across || fail "no poem across the middle of the whole screen"
xdotool key space
wait_exit "$pid" 10
[[ "$exit_code" == 0 ]] || fail "after a key the saver ended with $exit_code, not 0"
echo "monitors: 1 passed, 0 failed"
