#!/usr/bin/env bash
# veska --idle 2 in a headless sway (org_kde_kwin_idle; sway refuses root,
# so it runs as nobody with a runtime folder of its own): a run starts about
# 2 s after the last input (wtype), a key ends it and the next starts about
# 2 s later; a second --idle is refused as busy; SIGTERM ends the watcher and
# any run. The run itself needs the Wayland front end: without it each run
# ends at once ("no display"), and the script checks what the watcher alone
# does, then reports the test as skipped (exit 77).
#   idle-sway.sh VESKA_BINARY VESKA_BIN_DIR
set -euo pipefail
veska_binary=$1
bin=$2
source "$(dirname "$0")/lib.sh"

mkdir "$work/bin"
cp "$veska_binary" "$bin/veska.fon" "$bin/veska.pms" "$work/bin/"
write_settings "$work/bin/veska.cfg" 0.7 0 0 0 40 2000 0 0 \
  $((0x00FFFF00)) $((0x00C6C3C6)) $((0x00663300)) 0 0 0 5 25
# The run draws on Wayland once the saver has a Wayland front end.
wayland_front_end=false
"$work/bin/veska" --help | grep -q -- '--wayland' && wayland_front_end=true

chmod 755 "$work"
runtime="$work/runtime"
mkdir -m 700 "$runtime" "$work/home"
chown 65534:65534 "$runtime" "$work/home"
echo 'output * bg #000000 solid_color' >"$work/sway.cfg"
chmod 644 "$work/sway.cfg"
env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$runtime" \
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=1 WLR_RENDERER=pixman \
  setpriv --reuid=65534 --regid=65534 --clear-groups sway -c "$work/sway.cfg" \
  >"$work/sway.log" 2>&1 &
pids+=($!)
display=""
for _ in $(seq 100); do
  display=$(cd "$runtime" && ls | grep -E '^wayland-[0-9]+$' | head -1 || true)
  [[ -n $display ]] && break
  sleep 0.1
done
[[ -n $display ]] || fail "sway did not start: $(tail -5 "$work/sway.log")"
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$display
unset DISPLAY QT_QPA_PLATFORM

now_ms() { echo $(($(date +%s%N) / 1000000)); }
key() { wtype -s 200 -k "$1"; }
# Runs so far: with the front end, the running child; without, the runs that
# ended at once.
runs_ended() { grep -c 'no display' "$work/stderr" || true; }
# wait_for_run N: the Nth run has begun.
wait_for_run() {
  for _ in $(seq 400); do
    if $wayland_front_end; then
      run=$(pgrep -P "$watcher" -x veska || true)
      [[ -n $run ]] && return 0
    else
      [[ $(runs_ended) -ge $1 ]] && return 0
    fi
    sleep 0.05
  done
  fail "no run number $1: $(cat "$work/stderr")"
}

key Shift_L
input=$(now_ms)
(cd "$work/bin" && exec ./veska --idle 2) 2>"$work/stderr" &
watcher=$!
pids+=("$watcher")
wait_for_run 1
elapsed=$(($(now_ms) - input))
echo "first run: $elapsed ms after the last input"
[[ $elapsed -ge 1500 ]] || fail "a run started $elapsed ms after input"
if $wayland_front_end; then
  sleep 2
  grim -t png "$work/shot.png"
  corner=$(convert "$work/shot.png" -format '%[hex:p{3,3}]' info:)
  [[ $corner == 003366 ]] || fail "the run does not show its page: corner $corner"
fi

code=0
(cd "$work/bin" && ./veska --idle 2) 2>"$work/second" || code=$?
[[ $code == 138 ]] || fail "a second --idle ended with $code"

key Escape
input=$(now_ms)
if $wayland_front_end; then
  for _ in $(seq 200); do kill -0 "$run" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$run" 2>/dev/null && fail "a key did not end the run"
fi
wait_for_run 2
elapsed=$(($(now_ms) - input))
echo "second run: $elapsed ms after the key"
[[ $elapsed -ge 1500 ]] || fail "the next run started $elapsed ms after the key"

kill -TERM "$watcher"
code=0
wait "$watcher" || code=$?
[[ $code == 0 ]] || fail "the watcher ended with $code after SIGTERM: $(cat "$work/stderr")"
if $wayland_front_end; then
  kill -0 "$run" 2>/dev/null && fail "the run outlived the watcher"
  echo PASS
  exit 0
fi
echo "the watcher's part passed; the runs need the Wayland front end: skipped"
exit 77
