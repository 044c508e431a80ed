#!/usr/bin/env bash
# /s on Wayland: a headless sway (run as nobody when we are root, with a
# runtime folder of its own, mode 700) with two outputs of different sizes,
# HEADLESS-1 at 1280 x 720 and HEADLESS-2 at 800 x 600. The saver is started
# with nothing but WAYLAND_DISPLAY and XDG_RUNTIME_DIR, as an idle manager
# starts it.
#   - Over a full-screen window, every pixel of both outputs shows the page
#     (its colour or its ink), and ink appears on both; a key ends the run
#     with exit code 0 and the poem number stored.
#   - A pointer move ends it; a move of one pixel does not, and a click
#     then does (each from a virtual pointer that comes and goes, so the
#     saver binds the seat's pointer again each time).
#   - Outputs going and coming during the run: HEADLESS-2 disabled, the run
#     goes on on HEADLESS-1; enabled again, it gets a page; HEADLESS-1 (the
#     primary's) disabled, the run goes on on HEADLESS-2 and a key still ends
#     it.
#   - HEADLESS-2 moved within HEADLESS-1 (as a mirrored output lies) loses
#     its page; moved out again, it gets one.
#   - HEADLESS-2 at scale 2 is filled to its last device pixel.
#   - Settings given on the command line, before or after /s, are the
#     pages' colours.
#   - The compositor killed under /s: the poem number stored, one line on
#     stderr, exit code 1.
# Exit code 77 (a skip) when sway, grim or wtype is missing or sway does not
# start here.
#   wayland.sh VESKA_BINARY VESKA_BIN_DIR TEST_CLIENT [SCREENS_DIR]
set -euo pipefail
veska_binary=$1
bin=$2
client=$3
shots=${4:-}
source "$(dirname "$0")/lib.sh"

skip() {
  echo "SKIP: $*"
  exit 77
}
for tool in sway swaymsg grim wtype; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

cp "$veska_binary" "$work/veska"
cp "$bin/veska.fon" "$work/"
# Five long poems: no page is finished while a case runs.
long=$(for _ in $(seq 16); do printf 'The quick brown fox jumps over the lazy dog\r\n'; done)
for _ in 1 2 3 4 5; do
  printf '%s\n~next part~\r\n' "$long"
done >"$work/veska.pms"
# RussianUI Italic Bold Speed SpeedDraw RandNumber DrawGround FontColor PictColor
# GroundColor Reserved40 Reserved44 PoemNumber Pause FontSize, WidthFactor 0.7:
# fast, in order, writing only, cyan on dark blue. The stored 7 lies past the
# five poems: the primary's first page writes poem 2, which the run stores.
settings() {
  write_settings "$work/veska.cfg" 0.7 0 0 0 40 2000 0 0 \
    $((0x00FFFF00)) $((0x00C6C3C6)) $((0x00630000)) 0 0 7 5 25
}
ground='#000063'
ink='#00FFFF'

# The compositor: as nobody, since sway refuses root.
runtime=$work/runtime
mkdir -m 700 "$runtime"
chmod 711 "$work"
as_nobody=()
if [[ $(id -u) == 0 ]]; then
  chown 65534:65534 "$runtime"
  as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
printf 'output * bg #336699 solid_color\n' >"$runtime/sway.config"
chmod 644 "$runtime/sway.config"
env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
  WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=1 WLR_RENDERER=pixman \
  "${as_nobody[@]}" sway -c "$runtime/sway.config" >"$work/sway.log" 2>&1 &
pids+=($!)
socket=""
for _ in $(seq 100); do
  socket=$(cd "$runtime" && ls wayland-[0-9] 2>/dev/null | head -1 || true)
  [[ -n $socket ]] && ls "$runtime"/sway-ipc.* >/dev/null 2>&1 && break
  sleep 0.2
done
[[ -n $socket ]] || skip "sway does not start here: $(tail -3 "$work/sway.log")"
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket
SWAYSOCK=$(ls "$runtime"/sway-ipc.*)
export SWAYSOCK
unset DISPLAY
swaymsg -q create_output
swaymsg -q output HEADLESS-1 resolution 1280x720
swaymsg -q output HEADLESS-2 resolution 800x600

# shot OUTPUT FILE; pixels COLOUR FILE: how many pixels have that colour.
shot() { grim -t png -o "$1" "$2"; }
pixels() {
  convert "$2" -fill black +opaque "$1" -fill white -opaque "$1" -format '%[fx:round(mean*w*h)]' info:
}
# Polls `$@` every 0.2 s for up to SECONDS.
within() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 5))); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}
# The page covers OUTPUT: nothing of the wallpaper or the window shows, and
# at least 90 % is page colour (the rest is ink and its rim). Sets $covered
# to the page-colour pixels and $inked to the ink pixels.
covers() {
  shot "$1" "$work/$1.png"
  local size total
  size=$(identify -format '%w %h' "$work/$1.png")
  total=$((${size% *} * ${size#* }))
  covered=$(pixels "$ground" "$work/$1.png")
  inked=$(pixels "$ink" "$work/$1.png")
  [[ $(pixels '#336699' "$work/$1.png") == 0 && $(pixels '#FF0000' "$work/$1.png") == 0 &&
    $((covered * 10)) -ge $((total * 9)) ]]
}
writes_on() { covers "$1" && ((inked > 100)); }

# start_saver [ARG...]: veska /s, with ARG... around it as given.
start_saver() {
  settings
  local args=("$@")
  ((${#args[@]})) || args=(/s)
  (cd "$work" && exec env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$runtime" \
    WAYLAND_DISPLAY="$socket" ./veska "${args[@]}") 2>"$work/stderr" &
  veska=$!
  pids+=("$veska")
}
# A child that ended stays a zombie until it is waited for.
ended() {
  local state
  state=$(ps -o stat= -p "$veska" 2>/dev/null || true)
  [[ -z $state || $state == Z* ]]
}
running() { ! ended; }
# ink_grows OUTPUT: more ink on OUTPUT than $inked, by a hundred pixels.
ink_grows() {
  shot "$1" "$work/grow.png"
  (($(pixels "$ink" "$work/grow.png") > inked + 100))
}
# ends_with_zero WHAT: the run ends within 10 s with exit code 0 and has
# stored its poem number.
ends_with_zero() {
  within 10 ended || fail "$1 did not end the run"
  local code=0
  wait "$veska" || code=$?
  [[ $code == 0 ]] || fail "$1: veska /s ended with $code: $(cat "$work/stderr")"
  local stored
  stored=$(od -An -t d4 -j 48 -N 4 "$work/veska.cfg" | tr -d ' ')
  [[ $stored == 2 ]] || fail "$1: stored poem number $stored, not 2"
  echo "$1 ends the run with 0; poem 2 stored"
}

# 1. Above a full-screen window, on both outputs; a key ends it.
"$client" window &
window=$!
pids+=("$window")
window_shows() {
  shot HEADLESS-1 "$work/window.png"
  (($(pixels '#FF0000' "$work/window.png") == 1280 * 720))
}
within 20 window_shows || fail "the test window does not show"
start_saver
within 30 writes_on HEADLESS-1 ||
  fail "HEADLESS-1 not covered with ink (page $covered, ink $inked): $(cat "$work/stderr")"
echo "HEADLESS-1: $covered pixels of page colour, $inked of ink"
within 30 writes_on HEADLESS-2 || fail "HEADLESS-2 not covered with ink (page $covered, ink $inked)"
echo "HEADLESS-2: $covered pixels of page colour, $inked of ink"
if [[ -n $shots ]]; then
  mkdir -p "$shots"
  cp "$work/HEADLESS-1.png" "$shots/wayland-HEADLESS-1.png"
  cp "$work/HEADLESS-2.png" "$shots/wayland-HEADLESS-2.png"
fi
wtype -s 200 -k space
ends_with_zero "a key"
kill "$window"

# 2. A pointer move ends it.
start_saver
within 30 writes_on HEADLESS-1 || fail "no page for the pointer move"
"$client" move 60 40
ends_with_zero "a pointer move"

# 3. A move of one pixel does not; a click does.
start_saver
within 30 writes_on HEADLESS-1 || fail "no page for the click"
"$client" move 1 0
sleep 1
running || fail "a move of one pixel ended the run"
"$client" click
ends_with_zero "a click"

# 4. Outputs going and coming.
start_saver
within 30 writes_on HEADLESS-2 || fail "no page on HEADLESS-2"
swaymsg -q output HEADLESS-2 disable
sleep 1
running || fail "disabling HEADLESS-2 ended the run"
covers HEADLESS-1 || fail "HEADLESS-1 lost its page"
within 10 ink_grows HEADLESS-1 || fail "HEADLESS-1 stopped writing when HEADLESS-2 went"
swaymsg -q output HEADLESS-2 enable
within 30 writes_on HEADLESS-2 || fail "HEADLESS-2, enabled again, got no page"
echo "HEADLESS-2 disabled and enabled again: a new page with $inked pixels of ink"
swaymsg -q output HEADLESS-1 disable
sleep 1
running || fail "disabling HEADLESS-1 ended the run"
# Polled: sway moves HEADLESS-2 into the place HEADLESS-1 left, and on a
# loaded machine the first shot may come before it has shown it there.
within 10 covers HEADLESS-2 || fail "HEADLESS-2 lost its page"
within 10 ink_grows HEADLESS-2 || fail "HEADLESS-2 stopped writing when HEADLESS-1 went"
echo "HEADLESS-1 disabled: HEADLESS-2 goes on writing"
wtype -s 200 -k space
ends_with_zero "a key with HEADLESS-1 disabled"
swaymsg -q output HEADLESS-1 enable

# 4b. An output whose area lies within another's (as a mirrored one does)
# shows no page of its own; moved out again, it gets one.
swaymsg -q output HEADLESS-1 position 0 0
swaymsg -q output HEADLESS-2 position 1280 0
start_saver
within 30 writes_on HEADLESS-2 || fail "no page on HEADLESS-2 beside HEADLESS-1"
# Each further page is written by a thread of its own.
threads() { ls "/proc/$veska/task" | wc -l; }
both=$(threads)
fewer() { (($(threads) < both)); }
swaymsg -q output HEADLESS-2 position 100 100
within 30 fewer || fail "HEADLESS-2 within HEADLESS-1 keeps a page of its own ($both threads)"
# sway shows on HEADLESS-2 its part of the layout: HEADLESS-1's page.
covered_by_larger() {
  shot HEADLESS-2 "$work/within.png"
  shot HEADLESS-1 "$work/around.png"
  convert "$work/around.png" -crop 800x600+100+100 +repage "$work/part.png"
  local differ
  differ=$(compare -metric AE "$work/part.png" "$work/within.png" null: 2>&1 || true)
  ((${differ%%.*} < 300 && $(pixels "$ink" "$work/within.png") > 300))
}
within 30 covered_by_larger || fail "HEADLESS-2 within HEADLESS-1 does not show its page"
running || fail "moving HEADLESS-2 within HEADLESS-1 ended the run"
within 10 ink_grows HEADLESS-1 || fail "HEADLESS-1 stopped writing when HEADLESS-2 moved in"
echo "HEADLESS-2 within HEADLESS-1: no page of its own"
swaymsg -q output HEADLESS-2 position 1280 0
within 30 writes_on HEADLESS-2 || fail "HEADLESS-2, moved out again, got no page"
(($(threads) >= both)) || fail "HEADLESS-2, moved out again, has no page of its own"
echo "HEADLESS-2 moved out again: a page with $inked pixels of ink"
# This run is longer than one poem: whichever it stored, it ends cleanly.
wtype -s 200 -k space
within 10 ended || fail "a key after HEADLESS-2 moved did not end the run"
code=0
wait "$veska" || code=$?
[[ $code == 0 ]] || fail "a key after HEADLESS-2 moved: veska /s ended with $code"

# 5. Scale 2: the page fills every device pixel of HEADLESS-2.
swaymsg -q output HEADLESS-2 scale 2
start_saver
within 30 writes_on HEADLESS-2 || fail "HEADLESS-2 at scale 2 not covered (page $covered, ink $inked)"
echo "HEADLESS-2 at scale 2: $covered pixels of page colour, $inked of ink"
[[ -z $shots ]] || cp "$work/HEADLESS-2.png" "$shots/wayland-HEADLESS-2-scale2.png"
wtype -s 200 -k space
ends_with_zero "a key at scale 2"
swaymsg -q output HEADLESS-2 scale 1

# 6. Settings of the command line, on either side of /s, reach the pages.
for order in before after; do
  if [[ $order == before ]]; then
    start_saver --background '#204060' --font-color '#FFFF00' /s
  else
    start_saver /s --background '#204060' --font-color '#FFFF00'
  fi
  in_colours() {
    shot "$1" "$work/colours.png"
    local size
    size=$(identify -format '%w %h' "$work/colours.png")
    (($(pixels '#204060' "$work/colours.png") * 10 >= ${size% *} * ${size#* } * 9 &&
      $(pixels '#FFFF00' "$work/colours.png") > 100))
  }
  within 30 in_colours HEADLESS-1 || fail "settings $order /s: HEADLESS-1 not in the colours given"
  within 30 in_colours HEADLESS-2 || fail "settings $order /s: HEADLESS-2 not in the colours given"
  echo "settings $order /s: both outputs in the colours given"
  wtype -s 200 -k space
  ends_with_zero "a key (settings $order /s)"
done

# 7. The compositor going away under /s: the poem number is stored, one line
# says so, exit code 1. (The last case: sway is gone after it.)
start_saver
within 30 writes_on HEADLESS-1 || fail "no page before the compositor goes"
printf '\0\0\0\0' | dd of="$work/veska.cfg" bs=1 seek=48 conv=notrunc status=none
kill -KILL "${pids[0]}"
within 10 ended || fail "the run outlived its compositor"
code=0
wait "$veska" || code=$?
[[ $code == 1 ]] || fail "the compositor's end ended veska /s with $code, not 1: $(cat "$work/stderr")"
[[ $(wc -l <"$work/stderr") == 1 ]] && grep -q "the Wayland compositor has gone" "$work/stderr" ||
  fail "the compositor's end said: $(cat "$work/stderr")"
stored=$(od -An -t d4 -j 48 -N 4 "$work/veska.cfg" | tr -d ' ')
[[ $stored == 2 ]] || fail "the compositor's end stored poem number $stored, not 2"
echo "the compositor's end: exit 1, one line, poem 2 stored"
echo PASS
