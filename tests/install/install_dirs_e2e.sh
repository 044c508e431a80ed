#!/usr/bin/env bash
# The install rules as GNUInstallDirs means them, on a product build of its
# own configured with a data folder other than share (relative) and an
# XScreenSaver hack folder outside the prefix (absolute):
# - every file and link installed is in install_manifest.txt, and nothing
#   else is;
# - the hack's link leads to the installed binary, and MATE's entry names
#   the link where it is;
# - the binary finds its font and poems where CMAKE_INSTALL_DATADIR put
#   them, from bin/ and through the link, for a user with a clean
#   environment;
# - the systemd user unit goes where systemd looks: under the prefix's
#   lib/systemd/user, and for a prefix in the installing user's home under
#   its share/systemd/user (~/.local/share/systemd/user).
#   install_dirs_e2e.sh SOURCE_DIR
# Exits 77 (a skip) when it cannot run as the unprivileged user.
set -euo pipefail
source_dir=$1

skip() {
    echo "SKIP: $*"
    exit 77
}
[[ $(id -u) -eq 0 ]] || skip "needs root to run as the user nobody"
command -v setpriv >/dev/null || skip "setpriv is missing"

work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
chmod a+rx "$work"
hack_dir="$work/elsewhere/libexec"
cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVESKA_BUILD_TESTS=OFF -DCMAKE_INSTALL_DATADIR=lib/data \
    -DCMAKE_INSTALL_LIBEXECDIR="$hack_dir" >"$work/configure.log" 2>&1 ||
    fail "configure: $(tail -n 20 "$work/configure.log")"
cmake --build "$work/build" -j "${VESKA_JOBS:-$(nproc)}" >"$work/build.log" 2>&1 ||
    fail "build: $(tail -n 20 "$work/build.log")"

# install PREFIX HOME: as root whose home is HOME.
install_to() {
    HOME=$2 cmake --install "$work/build" --prefix "$1" >"$work/install.log" 2>&1 ||
        fail "install to $1: $(tail -n 20 "$work/install.log")"
}

prefix="$work/opt/veska"
install_to "$prefix" /root
# The manifest holds exactly what is on disk, files and links alike.
sort "$work/build/install_manifest.txt" >"$work/manifest"
find "$prefix" "$hack_dir" \( -type f -o -type l \) | sort >"$work/on-disk"
diff -u "$work/on-disk" "$work/manifest" || fail "install_manifest.txt is not what was installed"
[[ -f $prefix/lib/data/veska/veska.fon && -f $prefix/lib/data/veska/veska.pms ]] ||
    fail "no data in CMAKE_INSTALL_DATADIR"
[[ ! -e $prefix/share/veska ]] || fail "data in share/veska as well"
[[ -L $hack_dir/xscreensaver/veska && $(readlink -f "$hack_dir/xscreensaver/veska") == "$prefix/bin/veska" ]] ||
    fail "the hack's link does not lead to $prefix/bin/veska: $(ls -l "$hack_dir/xscreensaver/veska")"
[[ $(readlink "$hack_dir/xscreensaver/veska") != /* ]] || fail "the hack's link is not relative"
mate="$prefix/lib/data/applications/screensavers/veska.desktop"
grep -qx "Exec=$hack_dir/xscreensaver/veska --root" "$mate" ||
    fail "MATE's entry: $(grep Exec "$mate")"
unit="$prefix/lib/systemd/user/veska-idle.service"
grep -qx "ExecStart=$prefix/bin/veska --idle 300" "$unit" || fail "no unit in lib/systemd/user"

# A user with nothing of Veska's anywhere else finds the data from both.
chmod -R a-w "$prefix"
home="$work/home"
mkdir -p "$home"
chown nobody:nogroup "$home"
for exe in "$prefix/bin/veska" "$hack_dir/xscreensaver/veska"; do
    rm -f "$home/page.png"
    setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH=/usr/bin:/bin HOME="$home" \
        "$exe" --render "$home/page.png" --size 160x120 >"$work/render.log" 2>&1 ||
        fail "$exe --render: $(cat "$work/render.log")"
    [[ -s $home/page.png ]] || fail "$exe wrote no page"
done

# Installed into the installing user's own ~/.local: the unit goes where
# systemd's user instance reads $XDG_DATA_HOME.
user_home="$work/user"
mkdir -p "$user_home"
install_to "$user_home/.local" "$user_home"
[[ -f $user_home/.local/share/systemd/user/veska-idle.service ]] ||
    fail "the unit is not in ~/.local/share/systemd/user: $(find "$user_home" -name veska-idle.service)"
[[ ! -e $user_home/.local/lib/systemd ]] || fail "a unit in ~/.local/lib/systemd, where systemd does not look"
grep -qx "ExecStart=$user_home/.local/bin/veska --idle 300" \
    "$user_home/.local/share/systemd/user/veska-idle.service" || fail "the user's unit names another binary"
echo "install dirs e2e: 1 passed, 0 failed"
