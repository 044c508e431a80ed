#!/usr/bin/env bash
# run-unprivileged.sh PROGRAM [ARG...]
# Runs a test program that needs the operating system to refuse it an access
# (a file it may not read or write). Root is never refused, so under root the
# program runs as the user nobody, from a copy in a scratch folder that nobody
# owns and that serves as its temporary folder; any other user runs it as it
# is. When root cannot become nobody, the run says so in GoogleTest's own
# words for a skip, which CTest reports as a skipped test.
set -euo pipefail

if [[ $(id -u) -ne 0 ]]; then
    exec "$@"
fi

skip() {
    echo "[  SKIPPED ] cannot run as an unprivileged user: $1"
    exit 0
}
command -v setpriv >/dev/null || skip "setpriv is missing"
id -u nobody >/dev/null 2>&1 || skip "there is no user nobody"
group=$(id -gn nobody)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A copy, because the build folder may lie where nobody cannot reach it.
cp "$1" "$scratch/"
program="$scratch/$(basename "$1")"
chown -R "nobody:$group" "$scratch"
shift

status=0
TMPDIR="$scratch" HOME="$scratch" \
    setpriv --reuid=nobody --regid="$group" --clear-groups -- "$program" "$@" || status=$?
exit "$status"
