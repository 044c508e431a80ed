#!/usr/bin/env bash
# The Linux packages as a distribution builds and a user gets them:
# scripts/package builds the product with Debian's hardening flags and makes
# the .deb and the RPM, and fails on a lintian error or warning or an
# rpmlint error but the missing signature. Then each package is read as its
# users' tools read it: the contents are exactly the installed layout and
# the same in both, the fields name the configured maintainer, web page and
# licences, the binary carries the hardening, the copyright file has a
# paragraph for every part's terms, the changelog, man page, desktop
# entries, icons, metainfo and unit fit together, the RPM owns no folder but
# its own; and unpacked into a scratch root that nobody may write, its
# veska renders a page for an unprivileged user.
#   package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source_dir=$2

work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# The identity the developer build was given, handed to the package build.
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
maintainer=$(cache VESKA_MAINTAINER)
web_page=$(cache VESKA_WEB_PAGE)
identity=(-DVESKA_MAINTAINER="$maintainer" -DVESKA_WEB_PAGE="$web_page"
    -DVESKA_SUPPORT_EMAIL="$(cache VESKA_SUPPORT_EMAIL)" -DVESKA_VENDOR="$(cache VESKA_VENDOR)")
app_id=org.example.veska

"$source_dir/scripts/package" "$work/pkg" "${identity[@]}" >"$work/package.log" 2>&1 || {
    tail -n 40 "$work/package.log"
    fail "scripts/package"
}
deb=$(ls "$work"/pkg/veska_*.deb)
rpm=$(ls "$work"/pkg/veska-*.rpm)
echo "lintian: $(grep -c '^[A-Z]: ' "$work/pkg/lintian.txt" || true) tags"
grep -E ': [EW]: ' "$work/pkg/rpmlint.txt" | sed 's/^/rpmlint /' || true

# Files and links only; the folders follow from them.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' |
    sort >"$work/contents"
{
    cat <<LIST
./usr/bin/veska
./usr/lib/systemd/user/veska-idle.service
./usr/libexec/xscreensaver/veska -> ../../bin/veska
./usr/share/applications/$app_id.desktop
./usr/share/applications/screensavers/veska.desktop
./usr/share/doc/veska/changelog.gz
./usr/share/doc/veska/copyright
./usr/share/icons/hicolor/scalable/apps/$app_id.svg
./usr/share/man/man1/veska.1.gz
./usr/share/metainfo/$app_id.metainfo.xml
./usr/share/veska/veska.fon
./usr/share/veska/veska.pms
./usr/share/xscreensaver/config/veska.xml
LIST
    for size in 16 22 24 32 48 64 128 256; do
        echo "./usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
    done
} | sort >"$work/expected"
diff -u "$work/expected" "$work/contents" || fail "the package's contents"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Maintainer) == "$maintainer" ]] || fail "Maintainer is '$(field Maintainer)'"
[[ $(field Homepage) == "$web_page" ]] || fail "Homepage is '$(field Homepage)'"
depends=$(field Depends)
[[ $depends == *libqt6widgets6* && $depends == *libx11-6* ]] ||
    fail "Depends lacks the libraries veska links: $depends"
description=$(field Description)
(($(wc -l <<<"$description") >= 4)) || fail "no long description: $description"
awk 'length > 80 { bad = 1 } END { exit bad }' <<<"$description" ||
    fail "a description line longer than 80 characters"

dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"
# Debian's hardening: the fortified functions and an immediately bound,
# read-only GOT.
# (Read whole first: grep -q would end readelf early, which pipefail counts.)
elf() { readelf "$@" "$usr/bin/veska"; }
grep -q 'FLAGS.*BIND_NOW' <<<"$(elf -d)" || fail "veska is not linked with -z now"
grep -q GNU_RELRO <<<"$(elf -lW)" || fail "veska has no RELRO"
grep -qE '__(snprintf|fprintf|memcpy|sprintf|vsnprintf)_chk' <<<"$(elf --dyn-syms -W)" ||
    fail "veska calls no fortified function"
if grep -qE ' \.(comment|symtab|debug_info) ' <<<"$(elf -SW)"; then
    fail "veska keeps sections only a debugger reads"
fi

# The copyright file: the machine-readable format, a paragraph for the
# project, the font's Hershey notice (its acknowledgement to the letter) and
# the poems, each licence with its text.
copyright="$usr/share/doc/veska/copyright"
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
for line in 'Files: \*' 'Files: data/font/\*' 'Files: data/poems/\*' 'License: Expat' \
    'License: hershey-license' 'License: public-domain' "Upstream-Contact: $maintainer" \
    ' Permission is hereby granted.*' ' *- The Hershey Fonts were originally created by Dr\.' \
    ' *James Hurt' ' *А\. С\. Пушкин' ' *William Shakespeare'; do
    grep -qx -- "$line" "$copyright" || fail "the copyright file lacks '$line'"
done
# The changelog: Debian's format, maximally compressed without a name or a
# time, naming this version and the maintainer.
changelog="$usr/share/doc/veska/changelog.gz"
[[ $(od -An -tx1 -j3 -N6 "$changelog" | tr -d ' ') == 000000000002 ]] ||
    fail "changelog.gz keeps a name or a time, or is not gzip -9"
version=$(field Version)
zcat "$changelog" >"$work/changelog"
[[ $(dpkg-parsechangelog -l "$work/changelog" -S Version) == "$version" ]] ||
    fail "the changelog's version is not $version"
[[ $(dpkg-parsechangelog -l "$work/changelog" -S Maintainer) == "$maintainer" ]] ||
    fail "the changelog's maintainer is not $maintainer"

# The settings dialog's entry: its icon is Veska's, in the package.
entry="$usr/share/applications/$app_id.desktop"
for line in 'Exec=veska /c' "Icon=$app_id" 'Name[ru]=Настройка заставки Veska' \
    'Comment[ru]=Стихи, шрифт, цвета и скорости заставки Veska'; do
    grep -qxF "$line" "$entry" || fail "the desktop entry lacks $line"
done
for size in 16 48 256; do
    [[ $(identify -format '%wx%h' "$usr/share/icons/hicolor/${size}x$size/apps/$app_id.png") == "${size}x$size" ]] ||
        fail "the ${size}px icon is not ${size}px"
done
grep -q '<path fill="#00FFFF"' "$usr/share/icons/hicolor/scalable/apps/$app_id.svg" ||
    fail "the SVG icon has no ink"
# MATE's entry runs the hack the package ships, as XScreenSaver's do.
mate="$usr/share/applications/screensavers/veska.desktop"
grep -qx 'Exec=/usr/libexec/xscreensaver/veska --root' "$mate" &&
    grep -qx 'TryExec=/usr/libexec/xscreensaver/veska' "$mate" &&
    grep -qx 'OnlyShowIn=MATE;' "$mate" || fail "MATE's entry: $(cat "$mate")"
# The metainfo: the desktop entry's id, the icon, the licences, the page.
metainfo="$usr/share/metainfo/$app_id.metainfo.xml"
for line in "<id>$app_id</id>" "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    "<icon type=\"stock\">$app_id</icon>" \
    "<project_license>MIT AND LicenseRef-Hershey AND LicenseRef-public-domain</project_license>" \
    "<url type=\"homepage\">$web_page</url>"; do
    grep -qF "$line" "$metainfo" || fail "the metainfo lacks $line"
done
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.txt" 2>&1 ||
    fail "the metainfo: $(cat "$work/appstream.txt")"
for file in "$entry" "$mate"; do
    # MATE's entry, like XScreenSaver's own, has no main category: a hint.
    desktop-file-validate "$file" 2>&1 | grep -v ': hint: ' >"$work/desktop.txt" || true
    [[ ! -s $work/desktop.txt ]] || fail "$file: $(cat "$work/desktop.txt")"
done
unit="$usr/lib/systemd/user/veska-idle.service"
grep -qx 'ExecStart=/usr/bin/veska --idle 300' "$unit" ||
    fail "the idle watch's unit does not start the packaged binary: $(grep ExecStart "$unit")"
grep -qx 'PartOf=graphical-session.target' "$unit" && grep -qx 'WantedBy=graphical-session.target' "$unit" ||
    fail "the idle watch's unit is not part of the graphical session"

man_page="$usr/share/man/man1/veska.1.gz"
warnings=$(MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "the man page: $warnings"
# The man page lists every mode and option the binary's usage names, tells
# the programs: line and where it goes, and carries the font's notice.
LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$man_page" 2>/dev/null >"$work/man.txt"
for option in $("$usr/bin/veska" --help | grep -oE -- '(^|[ [])(--?[a-z][a-z-]*|/[a-z])' | tr -d '[' | sort -u); do
    grep -qF -- "$option" "$work/man.txt" || fail "the man page lacks $option"
done
for text in '"Veska"  veska --root \n\' '~/.xscreensaver' '/etc/X11/app-defaults/XScreenSaver' \
    'share/applications/screensavers/veska.desktop' 'A. V. Hershey' 'James Hurt' \
    '/usr/share/doc/veska/copyright'; do
    grep -qF -- "$text" "$work/man.txt" || fail "the man page lacks '$text'"
done

# The RPM: its fields, the same files as the .deb, its own folders only,
# the copyright file marked as its licence.
query() { rpm -qp --qf "$1" "$rpm" 2>/dev/null; }
[[ $(query '%{LICENSE}') == 'MIT AND LicenseRef-Hershey AND LicenseRef-public-domain' ]] ||
    fail "the RPM's License is '$(query '%{LICENSE}')'"
[[ $(query '%{URL}') == "$web_page" && $(query '%{PACKAGER}') == "$maintainer" ]] ||
    fail "the RPM's URL or Packager: $(query '%{URL} %{PACKAGER}')"
[[ $(query '%{GROUP}') == Amusements/Graphics && $(query '%{SUMMARY}') == 'Screen saver that writes poems by hand' ]] ||
    fail "the RPM's Group or Summary: $(query '%{GROUP} / %{SUMMARY}')"
(($(query '%{DESCRIPTION}' | wc -l) >= 4)) || fail "the RPM has no long description"
query '[%{FILEMODES:perms} %{FILENAMES}\n]' >"$work/rpm-files"
awk '$1 !~ /^d/ { print "." $2 }' "$work/rpm-files" | grep -v '^\./usr/lib/\.build-id/' | sort >"$work/rpm-contents"
diff -u <(sed 's/ -> .*//' "$work/contents") "$work/rpm-contents" || fail "the RPM's files differ from the .deb's"
awk '$1 ~ /^d/ { print $2 }' "$work/rpm-files" | grep -v '^/usr/lib/\.build-id' >"$work/rpm-dirs" || true
diff -u <(printf '%s\n' /usr/share/doc/veska /usr/share/veska) "$work/rpm-dirs" ||
    fail "the RPM owns folders that are not its own"
rpm -qpL "$rpm" 2>/dev/null | grep -qx /usr/share/doc/veska/copyright ||
    fail "the RPM does not mark the copyright file as its licence"
grep -E '^[^ ]+: E: ' "$work/pkg/rpmlint.txt" | grep -qv 'no-signature' && fail "rpmlint errors"

# As installed: a system folder nobody may write, a user with a home of
# their own and the package's data in the system's data folders.
chmod -R a-w "$work/root"
chmod a+rx "$work"
home="$work/home"
mkdir "$home"
chown nobody:nogroup "$home"
as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups
    env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_DIRS="$work/root/usr/share")
"${as_user[@]}" "$usr/bin/veska" --render "$home/page.png" --size 200x150 ||
    fail "the packaged veska could not render a page"
[[ -s $home/page.png ]] || fail "no page was written"
"${as_user[@]}" "$usr/libexec/xscreensaver/veska" --version | grep -q '^veska ' ||
    fail "the hack's link does not run veska"
echo "package test passed: $(basename "$deb") $(basename "$rpm")"
