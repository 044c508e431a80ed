#!/usr/bin/env bash
# The real binary's settings mode under a virtual X server: /c opens the
# dialog, xdotool edits the first poem, switches the language and presses OK;
# the process ends with 138 and leaves the settings record and the collection
# on disk. A first /c (no settings file) speaks the language the locale
# names, and so does the record a first saver run writes, which a later /c
# follows whatever its locale. Screenshots of the dialog in both languages
# and of the About box go to the folder given as the second argument.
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

# A Russian user's first run.
LC_ALL=ru_RU.UTF-8 "$work/veska" /c &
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

# A first /c in a folder of its own under each locale: its caption, and the
# language byte OK stores. LC_ALL wins over LC_MESSAGES, which wins over
# LANG; none of these locales need be installed.
first_dialog() { # NAME ENV... -> the caption and the stored byte
    local dir="$work/$1"
    shift
    mkdir -p "$dir"
    cp "$work/veska" "$dir/"
    [[ -f $work/veska.fon ]] && cp "$work/veska.fon" "$dir/"
    printf 'Poem\r\n~next part~\r\n' >"$dir/veska.pms"
    [[ -n ${saver_first:-} ]] && env -u LC_ALL -u LC_MESSAGES -u LANG $saver_first \
        "$dir/veska" --render "$dir/page.png" --size 64x48 >/dev/null
    env -u LC_ALL -u LC_MESSAGES -u LANG "$@" "$dir/veska" /c &
    app_pid=$!
    wait_for window_of_size 459x360 >/dev/null || fail "the dialog did not appear ($*)"
    local w
    w=$(window_of_size 459x360)
    sleep 0.3
    # The form's caption, before the application's title Qt appends.
    caption=$(xdotool getwindowname "$w" | sed 's/ — .*//')
    xdotool windowfocus "$w"
    click "$w" 413 345 # OK
    wait_for sh -c "! kill -0 $app_pid 2>/dev/null" || fail "the dialog did not close ($*)"
    wait "$app_pid" || true
    app_pid=""
    stored=$(od -An -tu1 -N1 "$dir/veska.cfg" | tr -d ' ')
}
check_first() { # CAPTION BYTE NAME ENV...
    local want_caption=$1 want_byte=$2
    shift 2
    first_dialog "$@"
    [[ $caption == "$want_caption" && $stored == "$want_byte" ]] ||
        fail "first /c with ${*:2}: '$caption', stored $stored; expected '$want_caption', $want_byte"
    echo "first /c with ${*:2}: $caption"
}
check_first Setup 0 english LANG=en_US.UTF-8
check_first Настройка 1 russian LANG=ru_RU.UTF-8
check_first Настройка 1 ukrainian LC_MESSAGES=uk_UA.UTF-8 LANG=en_GB.UTF-8
check_first Setup 0 all-english LC_ALL=C LC_MESSAGES=ru_RU.UTF-8
check_first Setup 0 nothing-said
# The saver's first record speaks the language too, and the dialog follows
# the file, not its own locale.
saver_first=LANG=ru_RU.UTF-8 check_first Настройка 1 saver-russian LANG=en_US.UTF-8
saver_first=LANG=en_US.UTF-8 check_first Setup 0 saver-english LANG=be_BY.UTF-8
echo "settings dialog e2e: OK"
