# Sourced by the settings dialog's end-to-end scripts: a scratch folder, a
# virtual X server, and ways to find and press the program's windows.
# Sets $work and $DISPLAY; a script sets $app_pid to the program it starts.

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits up to thirty seconds for a command to succeed: a Qt start under
# strace on a loaded machine can take more than ten.
wait_for() {
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# -noreset: the server stays as it is between the program's runs.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
wait_for xdpyinfo >/dev/null 2>&1 || fail "Xvfb takes no clients: $(cat "$work/xvfb.log")"
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No session bus here: where dbus-x11 is installed, Qt would start one of its
# own, which outlives the program (and the strace that follows it).
export DBUS_SESSION_BUS_ADDRESS=disabled:

# The program's visible window of the size $1 (WxH), known by its size alone.
window_of_size() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        if xdotool getwindowgeometry "$w" | grep -q "Geometry: $1"; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# The program's visible window that is not of the size $1 (WxH): a message
# box in front of the dialog.
window_not_of_size() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        if ! xdotool getwindowgeometry "$w" | grep -q "Geometry: $1"; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# Without a window manager the window must be given the focus itself.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }
