#!/usr/bin/env bash
# The Debian package as a user gets it: cpack -G DEB makes it, its contents
# list is exactly the installed layout, its dependencies come from the
# libraries the binary links, and unpacked into a scratch root that nobody
# may write, its veska renders a page for an unprivileged user.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1

work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log"
    fail "cpack"
}
deb=$(ls "$work"/out/veska_*.deb)

# Files and links only; the folders follow from them.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' |
    sort >"$work/contents"
cat >"$work/expected" <<'LIST'
./usr/bin/veska
./usr/lib/systemd/user/veska-idle.service
./usr/libexec/xscreensaver/veska -> ../../bin/veska
./usr/share/applications/veska-settings.desktop
./usr/share/man/man1/veska.1
./usr/share/metainfo/org.example.veska.metainfo.xml
./usr/share/veska/veska.fon
./usr/share/veska/veska.pms
./usr/share/xscreensaver/config/veska.xml
LIST
diff -u "$work/expected" "$work/contents" || fail "the package's contents"

depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqt6widgets6* && $depends == *libx11-6* ]] ||
    fail "Depends lacks the libraries veska links: $depends"

dpkg-deb -x "$deb" "$work/root"
grep -qx 'Exec=veska /c' "$work/root/usr/share/applications/veska-settings.desktop" ||
    fail "the desktop entry does not open the settings"
unit="$work/root/usr/lib/systemd/user/veska-idle.service"
grep -qx 'ExecStart=/usr/bin/veska --idle 300' "$unit" ||
    fail "the idle watch's unit does not start the packaged binary: $(grep ExecStart "$unit")"
grep -qx 'PartOf=graphical-session.target' "$unit" && grep -qx 'WantedBy=graphical-session.target' "$unit" ||
    fail "the idle watch's unit is not part of the graphical session"
warnings=$(MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man1/veska.1" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "the man page: $warnings"
# The man page lists every mode and option the binary's usage names.
LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$work/root/usr/share/man/man1/veska.1" 2>/dev/null >"$work/man.txt"
for option in $("$work/root/usr/bin/veska" --help | grep -oE -- '(^|[ [])(--?[a-z][a-z-]*|/[a-z])' | tr -d '[' | sort -u); do
    grep -qF -- "$option" "$work/man.txt" || fail "the man page lacks $option"
done

# As installed: a system folder nobody may write, a user with a home of
# their own and the package's data in the system's data folders.
chmod -R a-w "$work/root"
chmod a+rx "$work"
home="$work/home"
mkdir "$home"
chown nobody:nogroup "$home"
as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups
    env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_DIRS="$work/root/usr/share")
"${as_user[@]}" "$work/root/usr/bin/veska" --render "$home/page.png" --size 200x150 ||
    fail "the packaged veska could not render a page"
[[ -s $home/page.png ]] || fail "no page was written"
"${as_user[@]}" "$work/root/usr/libexec/xscreensaver/veska" --version | grep -q '^veska ' ||
    fail "the hack's link does not run veska"
echo "package test passed: $(basename "$deb")"
