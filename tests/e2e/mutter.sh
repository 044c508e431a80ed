#!/usr/bin/env bash
# GNOME's compositor, headless, with two virtual monitors of different sizes
# and no layer shell: /s on Qt's Wayland plugin opens one full-screen window
# per monitor, painted through Qt. Checked in the protocol (headless mutter's
# screen cast needs PipeWire, so there is no screenshot): each window asks
# for full screen on a monitor of its own, is configured to that monitor's
# size, and its page keeps changing (damage). A key (mutter's remote-desktop
# keyboard) ends the run with 0. --root is refused there in one line. --idle
# finds mutter's idle monitor on the session bus: a run starts about 2 s
# after the last input; SIGTERM ends the watcher and the run.
#   mutter.sh VESKA_BINARY VESKA_BIN_DIR MUTTER_KEY
set -euo pipefail
veska_binary=$1
bin=$2
mutter_key=$3
here=$(dirname "$0")
source "$here/lib.sh"

cp "$veska_binary" "$work/veska"
cp "$bin/veska.fon" "$bin/veska.pms" "$work/"
write_settings "$work/veska.cfg" 0.7 0 0 0 40 2000 0 0 \
  $((0x00FFFF00)) $((0x00C6C3C6)) $((0x00663300)) 0 0 0 5 25

runtime="$work/runtime"
mkdir -m 700 "$runtime"
XDG_RUNTIME_DIR=$runtime dbus-run-session -- bash -c \
  'echo "$DBUS_SESSION_BUS_ADDRESS" >"$1/bus"; echo $$ >"$1/mutter.pid"
   exec mutter --wayland --headless --no-x11 --virtual-monitor 1280x720 \
     --virtual-monitor 800x600 --wayland-display wayland-m' _ "$work" >"$work/mutter.log" 2>&1 &
session=$!
# The session's bus goes when mutter does: mutter is ended first, and the
# session is given time to take its bus with it.
end_session() {
  [[ -s $work/mutter.pid ]] && kill "$(cat "$work/mutter.pid")" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$session" 2>/dev/null || break; sleep 0.1; done
  kill "$session" 2>/dev/null || true
  cleanup
}
trap end_session EXIT
for _ in $(seq 200); do [[ -S $runtime/wayland-m && -s $work/mutter.pid ]] && break; sleep 0.1; done
[[ -S $runtime/wayland-m ]] || fail "mutter did not start: $(tail -5 "$work/mutter.log")"
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-m QT_QPA_PLATFORM=wayland
DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
unset DISPLAY

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# /s: a full-screen window per monitor, each drawing.
(cd "$work" && WAYLAND_DEBUG=client exec ./veska /s) 2>"$work/protocol.log" &
veska=$!
pids+=("$veska")
windows=""
for _ in $(seq 150); do
  sleep 0.2
  windows=$(python3 "$here/wayland_log.py" "$work/protocol.log")
  [[ $(grep -cE 'mode (1280x720|800x600) configured (1280x720|800x600) damage ([3-9]|[1-9][0-9])' \
    <<<"$windows") == 2 ]] && break
done
echo "$windows"
[[ $(grep -c 'fullscreen-on wl_output' <<<"$windows") == 2 ]] ||
  fail "not one full-screen window per monitor"
[[ $(awk '{ print $3 }' <<<"$windows" | sort -u | wc -l) == 2 ]] ||
  fail "both windows asked for the same monitor"
while read -r _ _ _ _ mode _ size _ damage; do
  [[ $mode == "$size" ]] || fail "a window on a $mode monitor is $size"
  [[ $damage -ge 3 ]] || fail "the $size window shows no drawing"
done <<<"$windows"
"$mutter_key" 0xff1b
code=0
wait "$veska" || code=$?
[[ $code == 0 ]] || fail "veska /s ended with $code after a key"

# Foreign windows are X11's.
code=0
(cd "$work" && ./veska --root) 2>"$work/root.err" || code=$?
[[ $code == 1 ]] || fail "--root on Wayland ended with $code"
grep -qE 'needs an X11 display|DISPLAY is not set' "$work/root.err" || fail "--root said: $(cat "$work/root.err")"

# --idle through mutter's idle monitor.
"$mutter_key" 0xffe1
input=$(now_ms)
(cd "$work" && exec ./veska --idle 2) 2>"$work/idle.err" &
watcher=$!
pids+=("$watcher")
run=""
for _ in $(seq 400); do
  run=$(pgrep -P "$watcher" -x veska || true)
  [[ -n $run ]] && break
  sleep 0.05
done
[[ -n $run ]] || fail "no run under --idle: $(cat "$work/idle.err")"
elapsed=$(($(now_ms) - input))
echo "a run $elapsed ms after the last input"
[[ $elapsed -ge 1500 ]] || fail "the run started $elapsed ms after input"
kill -TERM "$watcher"
code=0
wait "$watcher" || code=$?
[[ $code == 0 ]] || fail "the watcher ended with $code: $(cat "$work/idle.err")"
kill -0 "$run" 2>/dev/null && fail "the run outlived the watcher"
echo PASS
