#!/usr/bin/env bash
# Veska installed where no data folder of the system points: `cmake --install`
# into an /opt-like prefix nobody may write and into a user's ~/.local. Run as
# that user with a clean environment (no XDG variable), from bin/ and from
# XScreenSaver's link in libexec/, it finds its font and poems in the
# prefix's share/veska: --render writes a page, and the real XScreenSaver
# daemon, its programs: line naming the installed binary, shows one. With the
# prefix's data gone, the error names every place looked in. Nothing under
# the /opt prefix changes.
#   anywhere_e2e.sh BUILD_DIR SCREENSHOT_DIR
# Exits 77 (a skip) when it cannot run as the unprivileged user.
set -euo pipefail
build=$1
shots=$2
mkdir -p "$shots"

skip() {
    echo "SKIP: $*"
    exit 77
}
[[ $(id -u) -eq 0 ]] || skip "needs root to run as the user nobody"
command -v setpriv >/dev/null || skip "setpriv is missing"
command -v xscreensaver >/dev/null || skip "xscreensaver is missing"

source "$(dirname "$0")/install_e2e_lib.sh"
chmod a+rx "$work"

# An /opt-like prefix, and a user whose home holds nothing of Veska's (so
# that only the prefix can hold the data).
opt="$work/opt/veska"
cmake --install "$build" --prefix "$opt" >/dev/null
chmod -R a-w "$opt"
opt_home="$work/opt-home"
# A user who installed it into their own ~/.local.
local_home="$work/local-home"
cmake --install "$build" --prefix "$local_home/.local" >/dev/null
mkdir -p "$opt_home" "$work/out"
chown -R nobody:nogroup "$opt_home" "$local_home" "$work/out"
snapshot() { find "$opt" -printf '%p %s %T@ %m\n' | sort; }
snapshot >"$work/opt-before"

# as_user HOME COMMAND...: as nobody, with nothing of the caller's
# environment but a PATH and the home.
as_user() {
    local home=$1
    shift
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env -i PATH=/usr/bin:/bin HOME="$home" "$@"
}

# Ink of the font's colour (the saver's own default, cyan) on a page.
cyan() { # FILE
    convert "$1" -fuzz 25% -fill black +opaque '#00FFFF' -fill white -opaque '#00FFFF' \
        -format '%[fx:round(mean*w*h)]' info:
}

n=0
for run in "$opt_home $opt/bin/veska" "$opt_home $opt/libexec/xscreensaver/veska" \
    "$local_home $local_home/.local/bin/veska" \
    "$local_home $local_home/.local/libexec/xscreensaver/veska"; do
    read -r home exe <<<"$run"
    n=$((n + 1))
    page="$work/out/page-$n.png"
    as_user "$home" "$exe" --render "$page" --size 640x480 --seed 7 >"$work/out.txt" 2>&1 ||
        fail "$exe --render: $(cat "$work/out.txt")"
    # A poem of the bundled collection: far more ink than "List is Empty".
    (($(cyan "$page") > 3000)) || fail "$exe --render wrote no poem ($(cyan "$page") pixels of ink)"
    echo "$exe --render: a page with $(cyan "$page") pixels of ink"
done
snapshot >"$work/opt-after"
diff -u "$work/opt-before" "$work/opt-after" || fail "--render wrote under $opt"
cp "$work/out/page-1.png" "$shots/anywhere-render.png"
# The user's files went to the user's folder, not beside the program.
[[ $(ls "$local_home/.local/bin") == veska ]] ||
    fail "files beside ~/.local/bin/veska: $(ls "$local_home/.local/bin")"
[[ -f $local_home/.config/veska/veska.cfg ]] || fail "no settings in ~/.config/veska"

# Without the prefix's data the message names each place looked in.
chmod u+w "$opt/share"
mv "$opt/share/veska" "$work/veska-data"
code=0
as_user "$opt_home" "$opt/libexec/xscreensaver/veska" --render "$work/out/none.png" \
    >"$work/out.txt" 2>&1 || code=$?
mv "$work/veska-data" "$opt/share/veska"
chmod u-w "$opt/share"
[[ $code == 1 ]] || fail "without data --render ended with $code: $(cat "$work/out.txt")"
# The program's own place is where the link leads.
for place in "$opt/bin/veska.fon" "$opt/share/veska/veska.fon" \
    "$opt_home/.local/share/veska/veska.fon" /usr/local/share/veska/veska.fon \
    /usr/share/veska/veska.fon; do
    # On the console the message's lines are joined by spaces.
    grep -qE "( |^)$place( |\$)" "$work/out.txt" ||
        fail "the message does not name $place: $(cat "$work/out.txt")"
done
echo "without data: $(head -n1 "$work/out.txt")"
# From here on, the runs read the prefix and write nothing there.
snapshot >"$work/opt-before"

# daemon HOME PROGRAM SHOT: XScreenSaver run by the user with PROGRAM --root
# as its only hack; activated, the hack writes on the screen; deactivated,
# it ends.
daemon() {
    local home=$1 program=$2 shot=$3
    cat >"$home/.xscreensaver" <<XS
timeout:	0:30:00
cycle:		0:00:00
lock:		False
splash:		False
fade:		False
unfade:		False
mode:		one
selected:	0
programs:	"Veska"  $program --root \\n
XS
    chown nobody:nogroup "$home/.xscreensaver"
    # A server of its own: the daemon leaves its mark on the one it ran on.
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset -ac 3>"$work/display" \
        2>/dev/null &
    xvfb_pid=$!
    wait_for test -s "$work/display" || fail "Xvfb did not start"
    local display
    display=":$(head -n1 "$work/display")"
    as_user "$home" DISPLAY="$display" xscreensaver -no-splash -verbose >"$work/daemon.log" 2>&1 &
    daemon_pid=$!
    wait_for as_user "$home" DISPLAY="$display" xscreensaver-command -time >/dev/null 2>&1 ||
        fail "no daemon"
    hack_pid() { pgrep -u nobody -f "^$program --root" || true; }
    hack_runs() { [[ -n $(hack_pid) ]]; }
    inked() {
        DISPLAY=$display import -window root "$work/screen.png"
        (($(cyan "$work/screen.png") > 300))
    }
    as_user "$home" DISPLAY="$display" xscreensaver-command -activate >/dev/null
    wait_for hack_runs || fail "the daemon did not start $program"
    wait_for inked || fail "no ink on the screen from $program"
    cp "$work/screen.png" "$shots/$shot"
    local pid
    pid=$(hack_pid)
    as_user "$home" DISPLAY="$display" xscreensaver-command -deactivate >/dev/null
    gone() { ! kill -0 "$pid" 2>/dev/null || [[ $(ps -o stat= -p "$pid") == Z* ]]; }
    wait_for gone || fail "$program still runs after -deactivate"
    as_user "$home" DISPLAY="$display" xscreensaver-command -exit >/dev/null 2>&1 ||
        kill "$daemon_pid"
    wait "$daemon_pid" 2>/dev/null || true
    daemon_pid=""
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    echo "XScreenSaver ran $program --root: $(cyan "$work/screen.png") pixels of ink"
}
daemon "$opt_home" "$opt/bin/veska" anywhere-opt.png
daemon "$local_home" "$local_home/.local/libexec/xscreensaver/veska" anywhere-local.png

snapshot >"$work/opt-after"
diff -u "$work/opt-before" "$work/opt-after" || fail "something was written under $opt"
echo "PASS"
