#!/usr/bin/env bash
# veska --idle 2 on X11 (Xvfb's server has the MIT-SCREEN-SAVER extension):
# a run starts about 2 s after the last input and covers the screen; a key
# ends it and the next one starts about 2 s later; a client that suspends the
# server's screen saver (as video players do) holds runs off until it
# leaves; a second --idle is refused as busy; SIGTERM, and then SIGHUP, end
# the watcher and its run, which stores its poem number; the server's own
# screen-saver timeout comes back.
#   idle-x11.sh VESKA_BINARY VESKA_BIN_DIR XSS_SUSPEND
set -euo pipefail
veska_binary=$1
bin=$2
suspend=$3
source "$(dirname "$0")/lib.sh"

cp "$veska_binary" "$work/veska"
cp "$bin/veska.fon" "$bin/veska.pms" "$work/"
# RussianUI Italic Bold Speed SpeedDraw RandNumber DrawGround FontColor PictColor
# GroundColor Reserved40 Reserved44 PoemNumber Pause FontSize, WidthFactor 0.7:
# poems in order, the page #003366.
write_settings "$work/veska.cfg" 0.7 0 0 0 40 2000 0 0 \
  $((0x00FFFF00)) $((0x00C6C3C6)) $((0x00663300)) 0 0 0 5 25

start_xvfb 640x480
export DISPLAY=$xvfb_display XDG_RUNTIME_DIR=$work
server_timeout() { xset q | awk '/timeout:/ { print $2; exit }'; }
own_timeout=$(server_timeout)

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# The watcher's run: its child process, if any.
run_pid() { pgrep -P "$watcher" -x veska || true; }
# wait_for_run SECONDS: sets run to the run's pid, or fails.
wait_for_run() {
  local deadline=$(($(now_ms) + $1 * 1000))
  run=""
  while [[ -z $run && $(now_ms) -lt $deadline ]]; do
    run=$(run_pid)
    [[ -n $run ]] || sleep 0.05
  done
  [[ -n $run ]] || fail "no run within $1 s: $(cat "$work/stderr")"
}
wait_for_end() {
  for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
  fail "the run $1 did not end"
}

# The last input, then the watcher.
xdotool key shift
input=$(now_ms)
(cd "$work" && exec ./veska --idle 2) 2>"$work/stderr" &
watcher=$!
pids+=("$watcher")
wait_for_run 20
elapsed=$(($(now_ms) - input))
echo "first run: $elapsed ms after the last input"
[[ $elapsed -ge 1500 ]] || fail "a run started $elapsed ms after input, before the idle time"
[[ $(server_timeout) == 2 ]] || fail "the server's screen-saver timeout is $(server_timeout) while watching"

# The run covers the screen in its page colour: the server's own screen
# saver neither blanks the screen nor lies over it.
wait_for_page() {
  covered=""
  for _ in $(seq 100); do
    import -window root "$work/shot.png"
    covered=$(convert "$work/shot.png" -format '%[hex:p{3,3}] %[hex:p{636,476}]' info:)
    [[ $covered == "003366 003366" ]] && return 0
    sleep 0.1
  done
  fail "the run does not cover the screen: corners $covered"
}
wait_for_page

# One watcher per session.
code=0
(cd "$work" && ./veska --idle 2) 2>"$work/second" || code=$?
[[ $code == 138 ]] || fail "a second --idle ended with $code"
grep -q 'another veska --idle' "$work/second" || fail "a second --idle said: $(cat "$work/second")"

# A key ends the run; the next starts about 2 s later.
xdotool key space
input=$(now_ms)
wait_for_end "$run"
wait_for_run 20
elapsed=$(($(now_ms) - input))
echo "second run: $elapsed ms after the key"
[[ $elapsed -ge 1500 ]] || fail "the next run started $elapsed ms after the key"
wait_for_page

# A program that suspends the screen saver holds the next run off.
coproc holder { exec "$suspend"; }
pids+=("$holder_PID")
read -r -t 10 line <&"${holder[0]}" || fail "xss-suspend did not start"
xdotool key space
wait_for_end "$run"
# From here on the settings file changes only when the next run stores its
# poem number.
touch -d '2001-01-01' "$work/veska.cfg"
sleep 5
[[ -z $(run_pid) ]] || fail "a run started while the screen saver was suspended"
kill "$holder_PID"
wait_for_run 20
echo "a run after the suspension ended"
wait_for_page

# SIGTERM ends the watcher and its run; the run stores its poem number.
kill -TERM "$watcher"
code=0
wait "$watcher" || code=$?
[[ $code == 0 ]] || fail "the watcher ended with $code after SIGTERM: $(cat "$work/stderr")"
kill -0 "$run" 2>/dev/null && fail "the run outlived the watcher"
[[ $(stat -c %Y "$work/veska.cfg") -gt $(date -d '2001-01-02' +%s) ]] ||
  fail "the run ended by SIGTERM did not store its poem number"
[[ $(server_timeout) == "$own_timeout" ]] ||
  fail "the server's screen-saver timeout is $(server_timeout), not $own_timeout again"
if grep -q 'the run ended' "$work/stderr"; then fail "a run failed: $(cat "$work/stderr")"; fi

# SIGHUP (a session that ends) does the same, the server's timeout put back.
xdotool key shift
(cd "$work" && exec ./veska --idle 2) 2>"$work/stderr" &
watcher=$!
pids+=("$watcher")
wait_for_run 20
[[ $(server_timeout) == 2 ]] || fail "the server's timeout is $(server_timeout) while watching again"
wait_for_page
touch -d '2001-01-01' "$work/veska.cfg"
kill -HUP "$watcher"
code=0
wait "$watcher" || code=$?
[[ $code == 0 ]] || fail "the watcher ended with $code after SIGHUP: $(cat "$work/stderr")"
kill -0 "$run" 2>/dev/null && fail "the run outlived the watcher after SIGHUP"
[[ $(stat -c %Y "$work/veska.cfg") -gt $(date -d '2001-01-02' +%s) ]] ||
  fail "the run ended by SIGHUP did not store its poem number"
[[ $(server_timeout) == "$own_timeout" ]] ||
  fail "after SIGHUP the server's screen-saver timeout is $(server_timeout), not $own_timeout"
echo "SIGHUP ends the watcher and its run; the server's timeout is $own_timeout again"
echo PASS
