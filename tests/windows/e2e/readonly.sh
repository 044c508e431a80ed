#!/usr/bin/env bash
# veska.scr in a folder its user cannot write, under Wine run as that user
# (nobody, with a Wine prefix and a home of its own; Wine run as root writes
# anywhere): --render draws and the settings land in %APPDATA%\Veska, not
# beside the .scr; the dialog's OK writes there too; /s draws. Exit code 77 (a skip)
# when this shell cannot become nobody.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/nobody.sh"

program="$scratch/program"
mkdir -p "$program"
mv "$work/veska.scr" "$work/veska.fon" "$work/veska.pms" "$program/"
chmod 755 "$program"

# Starts veska.scr with the given switch as nobody, from its home, in the
# background; sets pid.
start_as_nobody() {
  (cd "$home" && exec "${nobody[@]}" "$wine" "$program/veska.scr" "$@") &
  pid=$!
  started_pids+=("$pid")
}

boot_nobody
before=$(cd "$program" && ls -l --time-style=+%s.%N)

(cd "$home" && as_nobody timeout 60 "$wine" "$program/veska.scr" --render page.png --size 320x240) \
  >"$work/render.out" 2>&1 || fail "--render: $(cat "$work/render.out")"
[[ -s "$home/page.png" ]] || fail "no page written"
ink=$(convert "$home/page.png" -fill black +opaque "#00FFFF" -fill white -opaque "#00FFFF" \
  -format '%[fx:mean*w*h]' info:)
((${ink%.*} > 50)) || fail "the page shows $ink pixels of ink"

cfg=$(find "$home/prefix/drive_c/users/nobody" -ipath '*/AppData/Roaming/Veska/veska.cfg')
[[ -n "$cfg" ]] || fail "no veska.cfg under %APPDATA%\\Veska"
[[ $(stat -c %s "$cfg") == 68 ]] || fail "veska.cfg is $(stat -c %s "$cfg") bytes"
# A first run's pause: the dialog's own default, a value it can show.
[[ $(field_at "$cfg" 52) == 5 ]] || fail "the first run's pause is $(field_at "$cfg" 52), not 5"
[[ "$(cd "$program" && ls -l --time-style=+%s.%N)" == "$before" ]] || fail "written beside veska.scr"

# The dialog: OK stores the record anew in %APPDATA%\Veska.
stored_before=$(stat -c '%i %.9Y' "$cfg")
start_as_nobody /c
wait_until 60 probe_nobody Setup || fail "the settings dialog did not open"
read -r left top _ < <(probe_nobody Setup)
sleep 0.5
click_at "$left" "$top" 413 345 # OK
wait_exit "$pid" 20
[[ "$exit_code" == 138 ]] || fail "the dialog ended with $exit_code, not 138"
[[ $(stat -c '%i %.9Y' "$cfg") != "$stored_before" && $(field_at "$cfg" 52) == 5 ]] ||
  fail "OK did not write %APPDATA%\\Veska\\veska.cfg"
[[ "$(cd "$program" && ls -l --time-style=+%s.%N)" == "$before" ]] || fail "written beside veska.scr"

# The saver itself from the read-only folder: it covers the screen and
# writes on the dialog's default navy page, and a click ends it with 0.
start_as_nobody /s
wait_until 60 probe_nobody SaverForm || fail "no saver window"
drawn() {
  screenshot windows-readonly-saver
  (($(ink_off_page windows-readonly-saver 000063) > 200))
}
wait_until 30 drawn || fail "/s from the read-only folder drew nothing"
# A click: it reaches the window under the pointer, whichever has the focus.
xdotool mousemove 512 384 click 1
wait_exit "$pid" 20
[[ "$exit_code" == 0 ]] || fail "/s ended with $exit_code, not 0"
[[ $(stat -c %s "$cfg") == 68 ]] || fail "veska.cfg is $(stat -c %s "$cfg") bytes after /s"
[[ "$(cd "$program" && ls -l --time-style=+%s.%N)" == "$before" ]] || fail "written beside veska.scr"
echo "read-only folder: 1 passed, 0 failed"
