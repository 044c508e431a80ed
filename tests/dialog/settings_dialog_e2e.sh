#!/usr/bin/env bash
# The real binary's settings mode under a virtual X server: /c opens the
# dialog, xdotool edits the first poem, switches the language and presses OK;
# the process ends with 138 and leaves the settings record and the collection
# on disk. Screenshots of the dialog in both languages and of the About box
# go to the folder given as the second argument.
#   settings_dialog_e2e.sh PATH/TO/veska SCREENSHOT_DIR
set -euo pipefail
veska=$1
shots=$2
mkdir -p "$shots"

source "$(dirname "$0")/dialog_e2e_lib.sh"

# The program reads and writes the files beside itself; the About box draws
# its artwork from the font.
cp "$veska" "$work/veska"
font="$(dirname "$veska")/veska.fon"
[[ -f $font ]] && cp "$font" "$work/veska.fon"
printf 'First poem\r\nline 2\r\n~next part~\r\nSecond\r\n~next part~\r\n' >"$work/veska.pms"

"$work/veska" /c &
app_pid=$!

# The dialog's top-level window: 459 x 360, the size of its client area.
wait_for window_of_size 459x360 >/dev/null || fail "the dialog did not appear"
dialog=$(window_of_size 459x360)
sleep 0.5
import -window root "$shots/dialog-russian.png"

xdotool windowfocus "$dialog"
sleep 0.2

click "$dialog" 100 80 # into the memo
xdotool key ctrl+a
xdotool type --delay 15 'Edited by xdotool'
xdotool key Return
xdotool type --delay 15 'second line'
sleep 0.2

click "$dialog" 45 345 # the language button
import -window root "$shots/dialog-english.png"

click "$dialog" 143 345 # About
wait_for window_of_size 396x257 >/dev/null || fail "the About box did not appear"
about=$(window_of_size 396x257)
sleep 0.3
import -window root "$shots/about-english.png"
xdotool windowfocus "$about"
click "$about" 340 228 # its Ok button
wait_for sh -c "! xdotool search --onlyvisible --pid $app_pid 2>/dev/null | grep -qx $about" ||
    fail "the About box did not close"

xdotool windowfocus "$dialog"
click "$dialog" 413 345 # OK
status=0
wait_for sh -c "! kill -0 $app_pid 2>/dev/null" || fail "the dialog did not close"
wait "$app_pid" || status=$?
app_pid=""
[[ $status -eq 138 ]] || fail "exit code $status, expected 138"

# English (0), italic, bold, speeds 5 and 40, no shuffle, no picture, olive,
# teal, black, reserved 0 and 0, poem 0, pause 5, font size 10, width 0.8.
printf '\x00\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x05\x00\x00\x00\x28\x00\x00\x00'\
'\x00\x00\x00\x00\x00\x00\x00\x00\x80\x80\x00\x00\x00\x80\x80\x00\x00\x00\x00\x00'\
'\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x05\x00\x00\x00\x0a\x00\x00\x00'\
'\x9a\x99\x99\x99\x99\x99\xe9\x3f' >"$work/expected.cfg"
cmp "$work/veska.cfg" "$work/expected.cfg" || fail "settings record differs"

printf 'Edited by xdotool\r\nsecond line\r\n~next part~\r\nSecond\r\n~next part~\r\n' \
    >"$work/expected.pms"
cmp "$work/veska.pms" "$work/expected.pms" || fail "collection differs"
echo "settings dialog e2e: OK"
