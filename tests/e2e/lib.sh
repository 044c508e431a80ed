# What the Linux saver's shell e2e scripts share: a scratch folder and the
# processes to end with it, a settings record, and a virtual X server.
# Sourced after `set -euo pipefail`.
source "$(dirname "${BASH_SOURCE[0]}")/../support/mask_iou.sh"

# The X11 tests show their pages through X11 whatever session they run in.
unset WAYLAND_DISPLAY

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# write_settings FILE WIDTH_FACTOR FIELD...: the settings record, the fifteen
# 32-bit fields in file order (RussianUI Italic Bold Speed SpeedDraw
# RandNumber DrawGround FontColor PictColor GroundColor Reserved40 Reserved44
# PoemNumber Pause FontSize), then WidthFactor as a double.
write_settings() {
  local file=$1 factor=$2
  shift 2
  python3 -c 'import struct, sys
open(sys.argv[1], "wb").write(struct.pack("<15id", *map(int, sys.argv[3:]), float(sys.argv[2])))' \
    "$file" "$factor" "$@"
}

# start_xvfb WxH [XVFB OPTION...]: a server on a free display with one screen
# of that size, added to pids; sets xvfb_display (":N") and xvfb_pid.
start_xvfb() {
  local size=$1 fd
  shift
  : >"$work/display"
  exec {fd}>"$work/display"
  # -noreset: by default the server starts afresh whenever its last client
  # leaves, and a client that connects at that moment is turned away; the
  # saver itself connects twice (the display check, then Qt).
  Xvfb -displayfd "$fd" -screen 0 "${size}x24" -nolisten tcp -noreset "$@" >/dev/null 2>&1 &
  xvfb_pid=$!
  pids+=("$xvfb_pid")
  exec {fd}>&-
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  [[ -s "$work/display" ]] || fail "Xvfb did not start"
  xvfb_display=":$(cat "$work/display")"
}
