#!/usr/bin/env bash
# Veska installed as a package installs it, under the real XScreenSaver
# daemon: `cmake --install` into a prefix nobody may write, the daemon run by
# an unprivileged user (it refuses root) on a virtual X server, with a
# programs: line for the installed binary. Activated, the hack writes on the
# screen; deactivated, it is gone within a second and its poem number is in
# the user's own settings file; nothing under the prefix changed.
#   xscreensaver_e2e.sh BUILD_DIR SCREENSHOT_DIR
set -euo pipefail
build=$1
shots=$2
mkdir -p "$shots"

source "$(dirname "$0")/install_e2e_lib.sh"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
chmod -R a-w "$prefix"
chmod a+rx "$work"
snapshot() { find "$prefix" -printf '%p %s %T@ %m\n' | sort; }
snapshot >"$work/prefix-before"

# The user: a home of their own, with the daemon's settings and Veska's.
home="$work/home"
mkdir -p "$home/.config/veska"
cat >"$home/.xscreensaver" <<XS
timeout:	0:30:00
cycle:		0:00:00
lock:		False
splash:		False
fade:		False
unfade:		False
mode:		one
selected:	0
programs:	"Veska"  $prefix/bin/veska --root \\n
XS
# Ordered poems, no pictures, green ink on dark blue, fast; a stored poem number
# beyond any collection, which the run can only store back reduced.
stored_number=1000000
python3 - "$home/.config/veska/veska.cfg" "$stored_number" <<'PY'
import struct, sys
fields = [0, 0, 0, 80, 200, 0, 0, 0x00FF00, 0x00FF00, 0x400000, 0, 0, int(sys.argv[2]), 1, 30]
open(sys.argv[1], "wb").write(struct.pack("<15id", *fields, 0.7))
PY
chown -R nobody:nogroup "$home"

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset -ac 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
wait_for test -s "$work/display" || fail "Xvfb did not start"
display=":$(head -n1 "$work/display")"
as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups
    env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$display"
    XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
    XDG_DATA_DIRS="$prefix/share:/usr/share")

"${as_user[@]}" xscreensaver -no-splash -verbose >"$work/daemon.log" 2>&1 &
daemon_pid=$!
wait_for "${as_user[@]}" xscreensaver-command -time >/dev/null 2>&1 || fail "no daemon"

hack_pid() { pgrep -u nobody -f "^$prefix/bin/veska --root" || true; }
pixels() { # of the colour $1 (within $2) on the last screenshot
    convert "$work/screen.png" -fuzz "$2" -fill black +opaque "$1" -fill white -opaque "$1" \
        -format '%[fx:round(mean*w*h)]' info:
}
# A page on the whole screen, and green ink on it.
inked() {
    DISPLAY=$display import -window root "$work/screen.png"
    (($(pixels '#000040' 0) > 800 * 600 / 2 && $(pixels '#00FF00' 25%) > 100))
}
"${as_user[@]}" xscreensaver-command -activate >/dev/null
hack_runs() { [[ -n $(hack_pid) ]]; }
wait_for hack_runs || fail "the daemon did not start veska"
wait_for inked || fail "no ink on the screen"
cp "$work/screen.png" "$shots/xscreensaver-active.png"

pid=$(hack_pid)
"${as_user[@]}" xscreensaver-command -deactivate >/dev/null
# Ended: no such process, or one that only waits to be reaped (XScreenSaver's
# helper that started it ends too, and not every init reaps at once).
ended() {
    local state
    state=$(ps -o stat= -p "$1" || true)
    [[ -z $state || $state == Z* ]]
}
gone=""
for _ in $(seq 10); do
    ended "$pid" && {
        gone=yes
        break
    }
    sleep 0.1
done
[[ -n $gone ]] || fail "veska still runs a second after -deactivate"

number=$(python3 -c 'import struct, sys; print(struct.unpack_from("<i", open(sys.argv[1], "rb").read(), 48)[0])' \
    "$home/.config/veska/veska.cfg")
((number < stored_number)) || fail "the poem number was not stored ($number)"

snapshot >"$work/prefix-after"
diff -u "$work/prefix-before" "$work/prefix-after" || fail "something was written under the prefix"
echo "xscreensaver e2e passed: poem $number stored"
