#!/usr/bin/env bash
# veska.scr /c under Wine, driven like a person: with no settings and no poems
# the dialog opens in the user's display language (Russian here); the
# language button turns it English; the About box opens and closes; OK
# writes the default settings with the new language, leaves the collection
# (created empty, read as the placeholder) unwritten, and the process ends
# with 138. A user whose display language is English gets an English dialog
# at once.
source "$(dirname "$0")/lib.sh" "$1"
rm -f "$work/veska.pms" "$work/veska.cfg"

# Wine takes the display language from the locale the environment names.
LC_ALL=ru_RU.UTF-8 start_veska /c
pid=$last_pid
wait_until 30 probe --class '#32770' || fail "the settings dialog did not open"
read -r left top width height < <(probe --class '#32770')
[[ "$width x $height" == "459 x 360" ]] || fail "client area $width x $height, not 459 x 360"
xdotool mousemove 2 2 # no hint in the pictures
sleep 1
screenshot windows-settings-ru

click_at "$left" "$top" 45 345 # the language button
wait_until 10 probe Setup || fail "the caption did not turn English"
xdotool mousemove 2 2
sleep 0.5
screenshot windows-settings-en

click_at "$left" "$top" 143 345 # About
wait_until 10 eval '[[ "$(probe --class "#32770" | cut -d" " -f3-)" == "396 257" ]]' ||
  fail "the About box did not open"
read -r aleft atop _ < <(probe --class '#32770')
sleep 0.5
screenshot windows-about-en
click_at "$aleft" "$atop" 340 228 # its Ok
wait_until 10 probe Setup || fail "the About box did not close"

click_at "$left" "$top" 413 345 # OK
wait_exit "$pid" 20
code=$exit_code
[[ "$code" == 138 ]] || fail "exit code $code, not 138"

# RussianUI 0 after the switch, then the dialog's defaults.
write_settings "$work/expected.cfg" 0 1 1 5 40 0 0 $((0x008080)) $((0x808000)) 0 0 0 0 5 10
cmp "$work/veska.cfg" "$work/expected.cfg" || fail "veska.cfg differs: $(od -An -tx1 "$work/veska.cfg")"
# The placeholder is what the empty collection reads as: nobody changed a
# poem, so the collection created empty at the start stays empty.
[[ -f "$work/veska.pms" && ! -s "$work/veska.pms" ]] || fail "veska.pms was written: $(od -An -c "$work/veska.pms")"

# An English user's first /c: English from the start, and OK stores it.
rm -f "$work/veska.pms" "$work/veska.cfg"
LC_ALL=en_US.UTF-8 start_veska /c
pid=$last_pid
wait_until 30 probe Setup || fail "an English user's first dialog is not English"
read -r left top _ < <(probe --class '#32770')
screenshot windows-settings-first-english
click_at "$left" "$top" 413 345 # OK
wait_exit "$pid" 20
[[ "$exit_code" == 138 ]] || fail "exit code $exit_code, not 138"
[[ $(od -An -tu1 -N1 "$work/veska.cfg" | tr -d ' ') == 0 ]] || fail "RussianUI is not 0"
echo "settings dialog: 1 passed, 0 failed"
