# Shared by the end-to-end tests of veska.scr under Wine. Each test gets a
# folder of its own holding veska.scr, veska.fon and veska.pms (so the
# settings it writes are its own), and runs on the build's X server.
#   source lib.sh BUILD_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../support/mask_iou.sh"

build=$1
wine_run="$build/wine-run"
[[ -s "$build/wineprefix.display" ]] || { echo "no X server: run through ctest" >&2; exit 1; }
export DISPLAY=":$(tr -d '\n' <"$build/wineprefix.display")"
work="$build/e2e/$(basename "$0" .sh)"
shots="$build/screenshots"
rm -rf "$work"
mkdir -p "$work" "$shots"
cp "$build/bin/veska.scr" "$build/bin/veska.fon" "$build/bin/veska.pms" "$work/"

started_pids=()
# Ends what this test started and is still running, by PID only.
cleanup() {
  local pid
  for pid in "${started_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts veska.scr with the arguments in the background; its PID is in $last_pid.
start_veska() {
  (cd "$work" && exec "$wine_run" "$work/veska.scr" "$@") &
  last_pid=$!
  started_pids+=("$last_pid")
}

# Runs veska.scr in the foreground and prints its exit code (at most 60 s).
run_veska() {
  local code=0
  (cd "$work" && timeout 60 "$wine_run" "$work/veska.scr" "$@") || code=$?
  echo "$code"
}

# Waits up to SECONDS for the process to end and sets $exit_code to its exit
# code, or to "running" when it is still alive. (Not in a subshell: only this
# shell can wait for its children.)
wait_exit() {
  local pid=$1 seconds=$2 i
  exit_code=running
  for ((i = 0; i < seconds * 10; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      exit_code=0
      wait "$pid" || exit_code=$?
      return
    fi
    sleep 0.1
  done
}

# Retries a command for up to SECONDS.
wait_until() {
  local seconds=$1 i
  shift
  for ((i = 0; i < seconds * 10; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# The X window whose name is exactly NAME.
window_named() {
  xdotool search --name "^$1\$" 2>/dev/null | head -n1
}

screenshot() {
  import -window root "$shots/$1.png"
}

# The share of the screen (0 to 1) whose colour differs from black.
lit_share() {
  convert "$shots/$1.png" -colorspace Gray -threshold 2% -format '%[fx:mean]' info:
}

# How many pixels of the screenshot are ink: neither the page's colour
# #RRGGBB nor an undrawn (black) screen.
ink_off_page() {
  local ink
  ink=$(convert "$shots/$1.png" -fill black -opaque "#$2" -colorspace Gray -threshold 2% \
    -format '%[fx:mean*w*h]' info:)
  echo "${ink%.*}"
}

# How many pixels of the screenshot have exactly the colour #RRGGBB.
count_colour() {
  convert "$shots/$1.png" -fill black +opaque "#$2" -fill white -opaque "#$2" \
    -format '%[fx:mean*w*h]' info:
}

# A settings record (68 bytes) with the saver's fields in file order:
# RussianUI Italic Bold Speed SpeedDraw RandNumber DrawGround FontColor
# PictColor GroundColor Reserved40 Reserved44 PoemNumber Pause FontSize,
# then WidthFactor 0.8.
write_settings() {
  local file=$1 value
  shift
  : >"$file"
  for value in "$@"; do
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((value & 255)) $(((value >> 8) & 255)) \
      $(((value >> 16) & 255)) $(((value >> 24) & 255)))" >>"$file"
  done
  printf '\x9a\x99\x99\x99\x99\x99\xe9\x3f' >>"$file"
}

# The 32-bit little-endian number at OFFSET of a file.
field_at() {
  od -An -t d4 -j "$2" -N 4 "$1" | tr -d ' '
}

# Where a window of a Wine program is: "left top width height" of its client
# area (see WindowProbe.c).
probe() {
  local out
  out=$("$wine_run" "$build/tests-bin/window_probe.exe" "$@" 2>/dev/null) || return 1
  echo "${out//$'\r'/}"
}

# Clicks at a point of the client area whose origin is LEFT TOP.
click_at() {
  xdotool mousemove $(($1 + $3)) $(($2 + $4)) click 1
}
