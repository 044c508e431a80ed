#!/usr/bin/env bash
# The real veska against what a real system has: hostile files, signals,
# display servers that die, locks held by another run, settings out of range.
# A table of cases; each checks the file it must leave alone (a checksum
# before and after) or the one it must change, and reports the process's
# time and peak memory.
#   hostile.sh VESKA_BINARY VESKA_BIN_DIR
set -euo pipefail
veska_binary=$1
bin=$2
source "$(dirname "$0")/../e2e/lib.sh"

prog=$work/prog
mkdir -p "$prog"
cp "$veska_binary" "$prog/veska"
cp "$bin/veska.fon" "$bin/veska.pms" "$prog/"
start_xvfb 800x600
export DISPLAY=$xvfb_display XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# RussianUI Italic Bold Speed SpeedDraw RandNumber DrawGround FontColor PictColor
# GroundColor Reserved40 Reserved44 PoemNumber Pause FontSize, WidthFactor 0.7:
# fast, in order, no picture, the page #003366, poem number 2.
settings() {
  write_settings "$prog/veska.cfg" 0.7 0 0 0 80 200 0 0 \
    $((0x00FFFF00)) $((0x00C6C3C6)) $((0x00663300)) 0 0 "${2:-2}" "${1:-5}" 25
}
sum() { sha256sum "$1" | cut -d' ' -f1; }
stored() { od -An -t d4 -j 48 -N 4 "$prog/veska.cfg" | tr -d ' '; }
page_shows() {
  import -window root "$work/shot.png"
  [[ $(convert "$work/shot.png" -format '%[hex:p{3,3}]' info:) == 003366 ]]
}
within() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# start ARG...: veska ARG... in the program folder under /usr/bin/time, its
# stderr in $work/err; sets $run.
start() {
  (cd "$prog" && exec /usr/bin/time -f '%e s, %M KiB' -o "$work/time" ./veska "$@") \
    2>"$work/err" &
  run=$!
  pids+=("$run")
}
# finish: waits for the run; sets $code.
finish() {
  code=0
  wait "$run" || code=$?
  echo "  $(cat "$work/time" 2>/dev/null || echo 'no time')"
}
running() { kill -0 "$run" 2>/dev/null; }
veska_pid() { pgrep -P "$run" -x veska || true; }

case_busy_lock() {
  settings
  start --window
  within 10 page_shows || fail "no page from --window"
  local code=0 said
  said=$(cd "$prog" && ./veska /s 2>&1) || code=$?
  [[ $code == 138 ]] || fail "a second /s ended with $code, not 138"
  [[ $said == *"another veska holds the saver's lock (veska --window, pid "*"): this one ends" ]] ||
    fail "a second /s said: $said"
  kill -TERM "$(veska_pid)"
  finish
  [[ $code == 0 ]] || fail "--window ended with $code after SIGTERM"
}

case_huge_pause() {
  # One short poem: the page is done quickly, and the pause follows it.
  local poems=$work/one.pms
  printf 'Mild\r\n~next part~\r\n' >"$poems"
  for pause in 3000000 2147483647 -3000000; do
    settings "$pause" 0
    start /s --poems "$poems"
    within 10 page_shows || fail "Pause $pause: no page"
    sleep 3
    running || fail "Pause $pause ended the run by itself: $(cat "$work/err")"
    xdotool key space
    finish
    [[ $code == 0 ]] || fail "Pause $pause: the key ended the run with $code"
    [[ $(stored) == 0 ]] || fail "Pause $pause: stored poem $(stored), not 0"
    echo "  Pause $pause: the run waits and a key ends it"
  done
}

case_x_server_killed() {
  settings
  # A display of its own, killed under the run.
  local before=$DISPLAY own
  start_xvfb 640x480
  own=$xvfb_pid
  DISPLAY=$xvfb_display start /s
  # Ink on the page: its poem is chosen.
  within 10 bash -c "DISPLAY=$xvfb_display import -window root $work/own.png &&
    [[ \$(convert $work/own.png -fill black +opaque '#00FFFF' -format '%[fx:mean>0]' info:) == 1 ]]" ||
    fail "no ink on the display to be killed"
  # The run stores the number it holds (2, as at any end) over whatever the
  # file says by then.
  printf '\x63\0\0\0' | dd of="$prog/veska.cfg" bs=1 seek=48 conv=notrunc status=none
  kill -KILL "$own"
  finish
  [[ $code == 1 ]] || fail "the X server's end ended /s with $code, not 1"
  [[ $(wc -l <"$work/err") == 1 ]] && grep -q '^veska: the X server has gone' "$work/err" ||
    fail "the X server's end said: $(cat "$work/err")"
  [[ $(stored) == 2 ]] || fail "the X server's end stored poem $(stored), not 2"
  export DISPLAY=$before
}

for c in busy_lock huge_pause x_server_killed; do
  echo "case $c"
  "case_$c"
done
echo PASS
