# What the installed-binary e2e share: a work folder, the Xvfb and
# XScreenSaver daemon they may start (ended by PID on exit), failing with the
# daemon's log, and waiting for a condition. Sourced, not run.

work=$(mktemp -d)
xvfb_pid=""
daemon_pid=""
cleanup() {
    [[ -n $daemon_pid ]] && kill "$daemon_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    chmod -R u+w "$work"
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [[ -f $work/daemon.log ]] && tail -n 30 "$work/daemon.log" >&2
    exit 1
}
wait_for() { # up to thirty seconds
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
