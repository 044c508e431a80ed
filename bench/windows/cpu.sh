#!/usr/bin/env bash
# CPU use of veska.scr /s under Wine: the saver runs at its default settings
# (no settings file) on the cross build's virtual screen for SECONDS (default
# 60) after its first stroke, and the script reports the processor time of
# the saver process, of the Wine server and of the X server over that span, as a share of one
# core, then ends the run with a key.
#   bench/windows/cpu.sh [BUILD_DIR [SECONDS]]    (BUILD_DIR: build-win)
# With PROFILE=FILE the saver process is also sampled by perf into FILE.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build-win}" && pwd)
seconds=${2:-60}

"$build/wine-run" --start
trap '"$build/wine-run" --stop' EXIT
source "$here/../../tests/windows/e2e/lib.sh" "$build"
rm -f "$work/veska.cfg"

ticks() { # user + system clock ticks of a process
  awk '{print $14 + $15}' "/proc/$1/stat"
}

start_veska /s
pid=$last_pid
wait_until 60 probe SaverForm || fail "no saver window"
drawn() {
  screenshot bench-cpu
  [[ $(lit_share bench-cpu) != 0 ]]
}
wait_until 60 drawn || fail "nothing drawn"
# The Wine server of this build's prefix: it works in a folder named after
# the prefix's device and inode.
prefix_id=$(stat -c '%d %i' "$build/wineprefix" | awk '{printf "server-%x-%x", $1, $2}')
server=""
for candidate in $(pgrep wineserver || true); do
  [[ "$(readlink "/proc/$candidate/cwd" 2>/dev/null)" == */"$prefix_id" ]] && server=$candidate
done

xserver=$(cat "$build/wineprefix.xvfb-pid")
hz=$(getconf CLK_TCK)
x0=$(ticks "$xserver")
saver0=$(ticks "$pid")
server0=$([[ -n "$server" ]] && ticks "$server" || echo 0)
start=$(date +%s%N)
if [[ -n ${PROFILE:-} ]]; then
  perf record -q -F 2000 -p "$pid" -o "$PROFILE" -- sleep "$seconds" 2>/dev/null
else
  sleep "$seconds"
fi
saver1=$(ticks "$pid")
x1=$(ticks "$xserver")
server1=$([[ -n "$server" ]] && ticks "$server" || echo 0)
elapsed=$(awk -v a="$start" -v b="$(date +%s%N)" 'BEGIN {print (b - a) / 1e9}')
screenshot bench-cpu-end

xdotool key space
wait_exit "$pid" 10
[[ "$exit_code" == 0 ]] || fail "the saver ended with $exit_code"

printf 'veska.scr /s under Wine, default settings, %.0f s after the first stroke\n' "$elapsed"
share() { awk -v t="$1" -v hz="$hz" -v s="$elapsed" 'BEGIN {printf "%.2f", 100 * t / hz / s}'; }
echo "  saver process: $(share $((saver1 - saver0))) % of one core"
echo "  wine server:   $(share $((server1 - server0))) % of one core"
[[ -n "$server" ]] || echo "  (the wine server was not found)"
echo "  X server:      $(share $((x1 - x0))) % of one core"
