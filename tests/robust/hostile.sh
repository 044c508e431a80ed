#!/usr/bin/env bash
# The real veska against what a real system has: hostile files, signals,
# display servers that die, locks held by another run, settings out of range.
# (Files that are no files beside the program, settings records of the wrong
# length and hostile values are tests/robust's HostileFiles and
# HostileSettings; SIGHUP in every mode is the X11 e2e's; the compositor
# killed under /s is the Wayland e2e's.)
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
  echo "  $(tail -1 "$work/time" 2>/dev/null || echo 'no time')"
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

# A page written into each target that must not be replaced: refused, the
# target as it was.
case_render_targets() {
  settings
  local victim=$work/victim.txt
  printf 'the user'"'"'s own words\n' >"$victim"
  local target kind
  mkfifo "$work/pipe.png"
  targets=("$work/pipe.png" "$prog/veska.cfg" "$prog/veska.pms" "$prog/veska.fon" "$prog/veska")
  if [[ $(id -u) == 0 ]]; then
    mknod "$work/device.png" c 1 3 # the null device, under a name of our own
    targets+=("$work/device.png")
  fi
  for target in "${targets[@]}"; do
    kind=$(stat -c '%F %t:%T' "$target")
    local before="" after=""
    [[ -f $target ]] && before=$(sum "$target")
    code=0
    (cd "$prog" && timeout 20 /usr/bin/time -f '%e s, %M KiB' -o "$work/time" \
      ./veska --render "$target") 2>"$work/err" || code=$?
    echo "  --render $(basename "$target"): $(cat "$work/time" | tail -1)"
    [[ $code == 1 ]] || fail "--render $target ended with $code, not 1: $(cat "$work/err")"
    grep -q "Cannot write" "$work/err" || fail "--render $target said: $(cat "$work/err")"
    [[ $(stat -c '%F %t:%T' "$target") == "$kind" ]] || fail "$target is no longer a $kind"
    [[ -f $target ]] && after=$(sum "$target")
    [[ $before == "$after" ]] || fail "$target changed"
  done
  # A link planted where a fixed temporary name would be is never written
  # through; the page arrives.
  ln -s "$victim" "$work/out.png.tmp"
  local was
  was=$(sum "$victim")
  (cd "$prog" && ./veska --render "$work/out.png" >/dev/null 2>"$work/err") ||
    fail "--render beside a planted link: $(cat "$work/err")"
  [[ $(sum "$victim") == "$was" ]] || fail "the planted link's file was written"
  [[ $(identify -format '%m' "$work/out.png") == PNG ]] || fail "no page beside the planted link"
}

# A collection with a line of 5 MB: a page within 5 s and 300 MB.
case_long_line() {
  settings
  local poems=$work/long.pms
  { printf 'A long line\r\n'; head -c $((5 << 20)) /dev/zero | tr '\0' w; printf '\r\n~next part~\r\n'; } \
    >"$poems"
  local was
  was=$(sum "$poems")
  (cd "$prog" && /usr/bin/time -f '%e %M' -o "$work/time" \
    ./veska --render "$work/long.png" --poems "$poems" >/dev/null 2>"$work/err") ||
    fail "the long line's page: $(cat "$work/err")"
  read -r seconds kib <"$work/time"
  echo "  5 MB line: $seconds s, $kib KiB"
  (($(echo "$seconds < 5" | bc) && kib < 300 * 1024)) || fail "the long line took $seconds s, $kib KiB"
  grep -q 'longer than 4096 characters cut there' "$work/err" || fail "no word of the cut: $(cat "$work/err")"
  [[ $(sum "$poems") == "$was" ]] || fail "the long collection changed"
}

# A collection written in a Linux editor (LF, UTF-8, with or without a byte
# order mark) gives the page its CR LF 1251 twin gives.
case_unix_collections() {
  settings
  local text='Белеет парус одинокой\nВ тумане моря голубом!\n\nМ. Ю. Лермонтов. Парус\n~next part~\n'
  printf "$text" | sed 's/$/\r/' | iconv -f UTF-8 -t CP1251 >"$work/twin.pms"
  printf "$text" >"$work/lf.pms"
  { printf '\xef\xbb\xbf'; printf "$text"; } >"$work/bom.pms"
  local f
  for f in twin lf bom; do
    local was
    was=$(sum "$work/$f.pms")
    (cd "$prog" && ./veska --render "$work/$f.png" --pixel-exact --seed 4 --poems "$work/$f.pms" \
      >/dev/null 2>"$work/err") || fail "the $f collection's page: $(cat "$work/err")"
    [[ $(sum "$work/$f.pms") == "$was" ]] || fail "the $f collection changed"
  done
  cmp -s "$work/twin.png" "$work/lf.png" || fail "the LF UTF-8 page differs from its CR LF 1251 twin's"
  cmp -s "$work/twin.png" "$work/bom.png" || fail "the UTF-8 page with a mark differs from its twin's"
  echo "  LF UTF-8 and marked UTF-8: the same page as CR LF 1251"
}

# The settings dialog closed with nothing edited, by OK and by a signal as at
# a logout: the bundled collection stays byte for byte.
case_dialog_untouched() {
  for how in ok term; do
    settings
    local was cfg
    was=$(sum "$prog/veska.pms")
    cfg=$(stat -c %i "$prog/veska.cfg")
    start /c
    local dialog=""
    for _ in $(seq 100); do
      dialog=$(xdotool search --onlyvisible --pid "$(veska_pid)" 2>/dev/null | head -1 || true)
      [[ -n $dialog ]] && break
      sleep 0.1
    done
    [[ -n $dialog ]] || fail "the dialog did not appear"
    sleep 0.5
    if [[ $how == ok ]]; then
      # Its OK button, at the lower right as the dialog's own e2e presses it.
      local w h
      read -r w h < <(xdotool getwindowgeometry "$dialog" | awk '/Geometry/ { sub("x", " ", $2); print $2 }')
      xdotool windowfocus "$dialog"
      sleep 0.2
      xdotool mousemove --window "$dialog" $((w - 46)) $((h - 15)) click 1
    else
      kill -TERM "$(veska_pid)"
    fi
    within 15 bash -c "! kill -0 $run 2>/dev/null" || fail "the dialog closed by $how does not end"
    finish
    [[ $code == 138 ]] || fail "the dialog closed by $how ended with $code"
    [[ $(sum "$prog/veska.pms") == "$was" ]] || fail "the dialog closed by $how wrote the collection"
    # OK stores the dialog's settings, a new file in the old one's place (so
    # it was OK that was pressed); a signal closes it as its close button
    # does, storing nothing.
    if [[ $how == ok ]]; then
      [[ $(stat -c %i "$prog/veska.cfg") != "$cfg" ]] || fail "OK stored no settings: was it pressed?"
    else
      [[ $(stat -c %i "$prog/veska.cfg") == "$cfg" ]] || fail "the signal stored the settings"
    fi
    echo "  the dialog closed by $how: the collection as it was"
  done
}

for c in render_targets long_line unix_collections dialog_untouched busy_lock huge_pause \
  x_server_killed; do
  echo "case $c"
  "case_$c"
done
echo PASS
