#!/usr/bin/env bash
# veska.scr /s under Wine, driven like a person: it covers the screen and
# writes a poem over a picture; a second instance ends at once with 138; a
# key ends the run with 0 and the poem's number is stored; small pointer
# moves keep it running and a larger one ends it; so does a click.
source "$(dirname "$0")/lib.sh" "$1"

# English, italic, bold, fastest writing and drawing, in order, with a
# picture, olive on black, teal picture, poem 3 next, a long pause, size 40.
settings() {
  write_settings "$work/veska.cfg" 0 1 1 80 200 0 1 $((0x008080)) $((0x808000)) 0 0 0 3 60 40
}

# Starts the saver and waits until it has drawn on the screen.
start_saver() {
  start_veska /s
  pid=$last_pid
  wait_until 30 probe SaverForm || fail "no saver window"
  read -r left top width height < <(probe SaverForm)
  [[ "$left $top $width $height" == "0 0 1024 768" ]] ||
    fail "saver window at $left,$top size $width x $height, not the whole screen"
  drawn() {
    screenshot windows-saver-progress
    [[ $(lit_share windows-saver-progress) != 0 ]]
  }
  wait_until 30 drawn || fail "nothing drawn"
}

settings
start_saver
sleep 4
screenshot windows-saver
olive=$(count_colour windows-saver 808000)
teal=$(count_colour windows-saver 008080)
[[ ${olive%.*} -gt 100 ]] || fail "the poem's colour is missing ($olive pixels)"
[[ ${teal%.*} -gt 100 ]] || fail "the picture's colour is missing ($teal pixels)"

code=$(run_veska /s)
[[ "$code" == 138 ]] || fail "a second /s ended with $code, not 138"
code=$(run_veska /p 1234)
[[ "$code" == 138 ]] || fail "/p while /s runs ended with $code, not 138"

xdotool key space
wait_exit "$pid" 10
code=$exit_code
[[ "$code" == 0 ]] || fail "after a key the saver ended with $code, not 0"
[[ $(stat -c %s "$work/veska.cfg") == 68 ]] || fail "veska.cfg is not 68 bytes"
[[ $(field_at "$work/veska.cfg" 48) == 3 ]] || fail "stored poem $(field_at "$work/veska.cfg" 48), not 3"

# The pointer: two pixels either way keep the run, five end it.
settings
xdotool mousemove 500 400
start_saver
xdotool mousemove 502 402
sleep 1.5
kill -0 "$pid" 2>/dev/null || fail "a move of 2 pixels ended the run"
xdotool mousemove 505 405
wait_exit "$pid" 10
code=$exit_code
[[ "$code" == 0 ]] || fail "after a move of 5 pixels: $code, not 0"

settings
start_saver
xdotool click 1
wait_exit "$pid" 10
code=$exit_code
[[ "$code" == 0 ]] || fail "after a click: $code, not 0"
echo "saver: 1 passed, 0 failed"
