#!/usr/bin/env bash
# XScreenSaver resizes its window when a monitor comes or goes: veska --root
# in a foreign window of 640 x 480 that grows to 1100 x 900 starts a fresh
# page that covers the new size, and SIGTERM still ends it with 0.
#   root-resize.sh VESKA_BINARY VESKA_BIN_DIR X_PARENT_WINDOW
set -euo pipefail
veska_binary=$1
bin=$2
parent_window=$3
source "$(dirname "$0")/lib.sh"

cp "$veska_binary" "$work/veska"
cp "$bin/veska.fon" "$bin/veska.pms" "$work/"
start_xvfb 1280x1024
export DISPLAY=$xvfb_display XDG_RUNTIME_DIR=$work

mkfifo "$work/parent-in"
"$parent_window" 640 480 0 0 <"$work/parent-in" >"$work/parent-id" &
pids+=("$!")
exec {keep}>"$work/parent-in"
for _ in $(seq 50); do [[ -s "$work/parent-id" ]] && break; sleep 0.1; done
parent=$(head -1 "$work/parent-id")

(cd "$work" && XSCREENSAVER_WINDOW=$parent exec ./veska --root) 2>"$work/stderr" &
veska=$!
pids+=("$veska")
# The page's colour (the default ground, #000063) in an area of the screen.
ground_in() {
  convert "$work/shot.png" -crop "$1" +repage -fill black +opaque '#000063' \
    -fill white -opaque '#000063' -format '%[fx:mean]' info:
}
sleep 2
import -window root "$work/shot.png"
[[ $(ground_in 640x480+0+0) != 0 ]] || fail "no page in the window"
xdotool windowsize "$parent" 1100 900
sleep 1.5
import -window root "$work/shot.png"
# The part the window gained is page, not black.
grown=$(ground_in 460x420+640+480)
echo "share of the gained area in the page's colour: $grown"
awk -v g="$grown" 'BEGIN { exit !(g > 0.95) }' || fail "the new page does not cover the window"
kill -TERM "$veska"
code=0
wait "$veska" || code=$?
[[ $code == 0 ]] || fail "SIGTERM ended the run with $code: $(cat "$work/stderr")"
echo PASS
