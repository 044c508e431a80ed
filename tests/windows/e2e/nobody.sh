# Wine as the unprivileged user nobody, with a Wine prefix and a home of its
# own (Wine run as root writes anywhere; a user's does not). Both live in a
# scratch folder outside the build tree, which may lie in a folder nobody
# cannot enter; it goes when the test ends. Exits with 77 (a skip) when this
# shell cannot become nobody.
#   source nobody.sh      after lib.sh
# Gives: scratch, home, wine, wineserver, as_nobody CMD..., probe_nobody
# ARGS... (window_probe as nobody), boot_nobody (makes nobody's prefix).
if [[ $(id -u) != 0 ]] || ! id nobody >/dev/null 2>&1; then
  echo "skipped: needs root to run Wine as nobody"
  exit 77
fi

scratch=$(mktemp -d)
chmod 755 "$scratch"
home="$scratch/home"
mkdir -p "$home"
chown nobody:nogroup "$home"
cp "$build/tests-bin/window_probe.exe" "$scratch/"

# Wine as nobody, with everything it needs in the environment and nothing of
# root's.
nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups
  env -i PATH=/usr/bin:/bin HOME="$home" USER=nobody DISPLAY="$DISPLAY"
  WINEPREFIX="$home/prefix" WINEDEBUG=-all WINEARCH=win64
  WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
as_nobody() {
  "${nobody[@]}" "$@"
}
wine=$(sed -n 's/^wine="\(.*\)"$/\1/p' "$wine_run")
wineserver=$(sed -n 's/^wineserver="\(.*\)"$/\1/p' "$wine_run")

probe_nobody() {
  local out
  out=$(as_nobody "$wine" "$scratch/window_probe.exe" "$@" 2>/dev/null) || return 1
  echo "${out//$'\r'/}"
}

boot_nobody() {
  as_nobody "$wine" wineboot --init >"$work/boot.log" 2>&1 ||
    fail "wineboot as nobody: $(tail -3 "$work/boot.log")"
}

nobody_cleanup() {
  as_nobody "$wineserver" -k 2>/dev/null || true
  rm -rf "$scratch"
  cleanup
}
trap nobody_cleanup EXIT
