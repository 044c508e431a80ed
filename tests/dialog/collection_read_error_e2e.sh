#!/usr/bin/env bash
# The real binary's settings mode on a collection whose reading fails
# part-way: strace makes every read of veska.pms after the first fail with
# EIO, as a bad sector would. The dialog says so once; OK on the unchanged
# list and the close box after an edit answered with Cancel leave the file
# byte for byte as it was; an edit confirmed with Yes replaces it by the list.
# Screenshots of the notice and of the question go to SCREENSHOT_DIR.
#   collection_read_error_e2e.sh PATH/TO/veska PATH/TO/x-close-window SCREENSHOT_DIR
set -euo pipefail
veska=$1
close_window=$2
shots=$3
mkdir -p "$shots"

source "$(dirname "$0")/dialog_e2e_lib.sh"
command -v strace >/dev/null || fail "strace is missing (scripts/bootstrap installs it)"

cp "$veska" "$work/veska"
# A thousand poems of 23 bytes each; the first read takes 16384 bytes, so the
# list holds the 712 poems finished in them.
for i in $(seq -f '%03g' 1000); do printf 'Poem %s\r\n~next part~\r\n' "$i"; done >"$work/original.pms"
read_poems=712

tracer=""
# Starts the dialog with reading failing, dismisses the notice in front of it
# and sets $dialog.
start_dialog() {
    cp "$work/original.pms" "$work/veska.pms"
    rm -f "$work/veska.cfg" "$work/strace.log"
    strace -f -qq -o "$work/strace.log" -P "$work/veska.pms" -e trace=read \
        -e inject=read:error=EIO:when=2+ "$work/veska" /c &
    tracer=$!
    wait_for pgrep -P "$tracer" >/dev/null || fail "the program did not start"
    app_pid=$(pgrep -P "$tracer" | head -n1)
    wait_for window_not_of_size 459x360 >/dev/null || fail "no notice that the collection was cut short"
    local notice
    notice=$(window_not_of_size 459x360)
    sleep 0.3
    [[ -n ${1:-} ]] && import -window root "$shots/$1"
    xdotool windowfocus "$notice"
    xdotool key Return
    wait_for window_of_size 459x360 >/dev/null || fail "the dialog did not appear"
    dialog=$(window_of_size 459x360)
    sleep 0.3
    xdotool windowfocus "$dialog"
    sleep 0.2
}

# Answers the question in front of the dialog with the key $1.
answer() {
    wait_for window_not_of_size 459x360 >/dev/null || fail "no question before the file is replaced"
    local question
    question=$(window_not_of_size 459x360)
    sleep 0.3
    [[ -n ${2:-} ]] && import -window root "$shots/$2"
    xdotool windowfocus "$question"
    xdotool key "$1"
}

# Waits for the program to end with the exit code $1; the read error must
# really have happened.
finish() {
    wait_for sh -c "! kill -0 $app_pid 2>/dev/null" || fail "the dialog did not close"
    local status=0
    wait "$tracer" || status=$?
    app_pid=""
    [[ $status -eq $1 ]] || fail "exit code $status, expected $1"
    grep -q 'EIO.*INJECTED' "$work/strace.log" || fail "no read error was injected"
}

edit_first_poem() {
    click "$dialog" 100 80 # into the memo
    xdotool key ctrl+a
    xdotool type --delay 15 'Edited'
    sleep 0.2
}

# OK on the list as it came: the settings are written, the collection is not.
start_dialog notice.png
click "$dialog" 413 345
finish 138
[[ -s $work/veska.cfg ]] || fail "OK wrote no settings"
cmp "$work/veska.pms" "$work/original.pms" || fail "OK changed the collection"

# An edit, then the close box answered with Cancel: the file is kept.
start_dialog
edit_first_poem
click "$dialog" 274 19 # next poem, so the edit is in the list
"$close_window" "$dialog"
answer Escape question.png
finish 138
cmp "$work/veska.pms" "$work/original.pms" || fail "a cancelled close changed the collection"

# An edit, then OK answered with Enter: No is preset, so the file is kept.
start_dialog
edit_first_poem
click "$dialog" 413 345
answer Return
finish 138
cmp "$work/veska.pms" "$work/original.pms" || fail "Enter alone replaced the collection"

# An edit, then OK answered with Yes: the file holds the list.
start_dialog
edit_first_poem
click "$dialog" 413 345
answer alt+y
finish 138
{
    printf 'Edited\r\n~next part~\r\n'
    for i in $(seq -f '%03g' 2 "$read_poems"); do printf 'Poem %s\r\n~next part~\r\n' "$i"; done
} >"$work/expected.pms"
cmp "$work/veska.pms" "$work/expected.pms" || fail "a confirmed replacement wrote another list"
echo "collection read error e2e: OK"
