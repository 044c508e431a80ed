#!/usr/bin/env bash
# veska-setup.exe under Wine, run as Wine's unprivileged user (nobody, with
# a prefix of its own, of which it is the administrator):
# - /S puts the saver, its font and poems and the installed copy's marker in
#   System32, the copyright file beside the uninstaller, and the entry of Apps
#   / Add or Remove Programs in the registry, and leaves the user's choice of
#   screen saver alone;
# - the pages (welcome, licence, components, the details of the install,
#   finish), each screenshot with Veska's icon, with the tick box as it
#   comes, make Veska the current saver;
# - veska.scr /s from System32, whether the user may write there (elevated)
#   or not, draws and keeps its settings in %APPDATA%\Veska, writing
#   nothing beside itself;
# - the silent uninstaller leaves nothing behind but the user's files, and
#   takes the current saver away only while it still names Veska.
#   installer.sh BUILD_DIR VERSION
# Exit code 77 (a skip) when this shell cannot become nobody.
source "$(dirname "$0")/lib.sh" "$1"
source "$(dirname "$0")/nobody.sh"
version=$2

cp "$build/veska-setup.exe" "$scratch/"
# One server for the whole test spares every Wine command its start.
as_nobody mkdir "$home/prefix"
as_nobody "$wineserver" -p </dev/null >/dev/null 2>&1 || fail "wineserver as nobody did not start"
boot_nobody

drive="$home/prefix/drive_c"
system32="$drive/windows/system32"
installed="$drive/Program Files/Veska"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Veska'
desktop_key='HKCU\Control Panel\Desktop'
other_saver='C:\windows\system32\other.scr'
veska_saver='C:\windows\system32\veska.scr'

# The values of a registry key as NAME=DATA lines; none when it is missing.
reg_values() {
  as_nobody "$wine" reg query "$1" 2>/dev/null | tr -d '\r' |
    sed -n 's/^    \([^ ].*\)    REG_[A-Z_]*    \(.*\)$/\1=\2/p'
}
# The data of value NAME in the NAME=DATA lines of reg_values.
value_of() {
  awk -v name="$2" 'index($0, name "=") == 1 { print substr($0, length(name) + 2) }' <<<"$1"
}
set_saver() {
  as_nobody "$wine" reg add "$desktop_key" /v SCRNSAVE.EXE /d "$1" /f >/dev/null 2>&1 ||
    fail "could not set SCRNSAVE.EXE"
}
current_saver() {
  value_of "$(reg_values "$desktop_key")" SCRNSAVE.EXE
}
install_silently() {
  local code=0
  (cd "$home" && as_nobody timeout 120 "$wine" "$scratch/veska-setup.exe" /S "$@") || code=$?
  [[ $code == 0 ]] || fail "veska-setup.exe /S $* ended with $code"
}
# The uninstaller that the registry names, run as an administrator's script
# would; it hands over to a copy of itself and returns at once, so the test
# waits until the entry is gone.
uninstall_silently() {
  local quiet
  quiet=$(value_of "$(reg_values "$uninstall_key")" QuietUninstallString)
  [[ "$quiet" == '"C:\Program Files\Veska\uninstall.exe" /S' ]] ||
    fail "QuietUninstallString is '$quiet'"
  (cd "$home" && as_nobody timeout 120 "$wine" 'C:\Program Files\Veska\uninstall.exe' /S) ||
    fail "the uninstaller ended with $?"
  uninstalled() { [[ ! -e "$installed" && -z "$(reg_values "$uninstall_key")" ]]; }
  wait_until 120 uninstalled || fail "the uninstaller left its folder or its registry entry"
  wait_until 60 eval '! pgrep -u nobody -f "~nsu.*\.exe" >/dev/null' ||
    fail "the uninstaller's copy did not end"
}
# What Windows is to delete at its next start (the uninstaller's copy of
# itself in Temp, which cannot delete itself), as paths under drive C:.
deleted_at_restart() {
  value_of "$(reg_values 'HKLM\System\CurrentControlSet\Control\Session Manager')" \
    PendingFileRenameOperations | sed 's/\\0/\n/g' | sed -n 's/^\\??\\C:\\//p' | tr '\\' / |
    sed "s|^|$drive/|"
}
# Every path under drive C: but the user's own Veska folder.
drive_listing() {
  find "$drive" -path '*/AppData/Roaming/Veska' -prune -o -print | sort
}

before_install=$(drive_listing)
set_saver "$other_saver"

# Silent: the files and the entry, the user's saver kept.
install_silently
for file in veska.scr veska.fon veska.pms; do
  cmp -s "$system32/$file" "$build/bin/$file" || fail "System32\\$file is not the build's"
done
texts="$build/platform/win32/texts"
cmp -s "$system32/veska.installed" "$texts/veska.installed" || fail "no marker beside veska.scr"
cmp -s "$installed/COPYRIGHT.txt" "$texts/COPYRIGHT.txt" || fail "no COPYRIGHT.txt beside the uninstaller"
grep -q 'The Hershey Fonts were originally created by Dr.' "$installed/COPYRIGHT.txt" ||
  fail "COPYRIGHT.txt lacks the font's notice"
entry=$(reg_values "$uninstall_key")
expected="DisplayName=Veska Screen Saver
DisplayVersion=$version
Publisher=Quorvan
DisplayIcon=C:\\Program Files\\Veska\\uninstall.exe,0
UninstallString=\"C:\\Program Files\\Veska\\uninstall.exe\"
NoModify=0x1
NoRepair=0x1"
while IFS='=' read -r name data; do
  [[ "$(value_of "$entry" "$name")" == "$data" ]] ||
    fail "$name is '$(value_of "$entry" "$name")', not '$data'"
done <<<"$expected"
[[ -f "$installed/uninstall.exe" ]] || fail "no uninstall.exe in Program Files\\Veska"
size_kib=$(($(value_of "$entry" EstimatedSize)))
files_kib=$((($(cat "$build/bin/veska."{scr,fon,pms} "$texts/"{veska.installed,COPYRIGHT.txt} | wc -c) + 1023) / 1024))
((size_kib >= files_kib && size_kib <= files_kib + 5)) ||
  fail "EstimatedSize $size_kib KiB for $files_kib KiB of files"
[[ "$(current_saver)" == "$other_saver" ]] || fail "/S changed the screen saver to '$(current_saver)'"

# The pages, Next on each: the tick box comes ticked.
screenshot windows-installer-before
(cd "$home" && exec "${nobody[@]}" "$wine" "$scratch/veska-setup.exe") &
pid=$!
started_pids+=("$pid")
wait_until 60 probe_nobody --class '#32770' || fail "the installer's window did not open"
# Whether at most LIMIT pixels differ between two screenshots.
alike() {
  local pixels
  pixels=$(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1) || true
  awk -v n="$pixels" -v limit="$3" 'BEGIN { exit !(n + 0 <= limit) }'
}
# A page is shown once two screenshots a moment apart agree and differ from
# the page before.
page_after() {
  local previous=$1 name=$2
  shown() {
    screenshot "$name"
    sleep 0.5
    screenshot "$name-again"
    alike "$name" "$name-again" 0 && ! alike "$previous" "$name" 1000
  }
  wait_until 60 shown || fail "no page after $previous"
  rm -f "$shots/$name-again.png"
}
# The page's default button (Next, Install, Finish), clicked: a click needs
# no focus, which no window manager gives here. It sits 136 and 21 pixels
# from the right and the bottom of the window, a dialog whose caption
# changes with the page.
press_next() {
  local left top width height
  read -r left top width height < <(probe_nobody --class '#32770') || return 1
  click_at "$left" "$top" $((width - 136)) $((height - 21))
}
next_page() {
  press_next || fail "no installer window to click in"
}
page_after windows-installer-before windows-installer-welcome
next_page
# The licence page; its "I Agree" sits where Next does.
page_after windows-installer-welcome windows-installer-licence
next_page
page_after windows-installer-licence windows-installer-components
# Install: the uninstaller written anew marks the end of the copying; the
# details then stay until Next.
next_page
wait_until 120 eval '[[ "$installed/uninstall.exe" -nt "$shots/windows-installer-components.png" ]]' ||
  fail "the install did not finish"
page_after windows-installer-components windows-installer-details
sleep 2
screenshot windows-installer-details-later
alike windows-installer-details windows-installer-details-later 0 ||
  fail "the details page did not stay"
rm -f "$shots/windows-installer-details-later.png"
next_page
page_after windows-installer-details windows-installer-finish
# Finish, with "Open the Screen Saver Settings" left unticked.
finished() {
  press_next || true
  wait_exit "$pid" 2
  [[ "$exit_code" != running ]]
}
wait_until 60 finished || fail "the installer did not end after Finish"
[[ "$exit_code" == 0 ]] || fail "the installer ended with $exit_code"
desktop=$(reg_values "$desktop_key")
[[ "$(value_of "$desktop" SCRNSAVE.EXE)" == "$veska_saver" ]] ||
  fail "SCRNSAVE.EXE is '$(value_of "$desktop" SCRNSAVE.EXE)' after the pages"
[[ "$(value_of "$desktop" ScreenSaveActive)" == 1 ]] || fail "ScreenSaveActive is not 1"

# The saver as a user runs it, elevated (Wine's user owns the prefix, so
# System32 is theirs to write) and not (the test takes the right away): it
# keeps to %APPDATA%\Veska and leaves System32 as the installer left it.
system32_files() { find "$system32" -maxdepth 1 -iname 'veska*' -printf '%f %s %T@\n' | sort; }
installed_files=$(system32_files)
drawn() {
  screenshot windows-installed-saver
  (($(ink_off_page windows-installed-saver 000063) > 200))
}
for writable in yes no; do
  [[ $writable == yes ]] || chmod a-w "$system32"
  (cd "$home" && exec "${nobody[@]}" "$wine" "$veska_saver" /s) &
  pid=$!
  started_pids+=("$pid")
  wait_until 60 probe_nobody SaverForm || fail "no saver window"
  wait_until 30 drawn || fail "the installed saver drew nothing"
  xdotool mousemove 512 384 click 1
  wait_exit "$pid" 20
  [[ "$exit_code" == 0 ]] || fail "/s ended with $exit_code, not 0"
  chmod u+w "$system32"
  [[ "$(system32_files)" == "$installed_files" ]] ||
    fail "the saver wrote beside itself (System32 writable: $writable): $(diff <(echo "$installed_files") <(system32_files))"
done
cfg=$(find "$drive/users/nobody" -ipath '*/AppData/Roaming/Veska/veska.cfg')
[[ -n "$cfg" && $(stat -c %s "$cfg") == 68 ]] || fail "no settings in %APPDATA%\\Veska"
user_files=$(cd "$(dirname "$cfg")" && sha1sum ./*)

# Uninstalled: nothing of it left, the user's files kept, and the current
# saver gone, since it named Veska.
uninstall_silently
after_uninstall=$(drive_listing | grep -vxF -f <(deleted_at_restart) || true)
[[ "$after_uninstall" == "$before_install" ]] ||
  fail "left behind: $(diff <(echo "$before_install") <(echo "$after_uninstall") | grep '^>' | head)"
[[ -z "$(current_saver)" ]] || fail "SCRNSAVE.EXE still '$(current_saver)'"
[[ "$(cd "$(dirname "$cfg")" && sha1sum ./*)" == "$user_files" ]] || fail "the user's files changed"

# /CURRENT makes a silent install choose Veska; a user who has since chosen
# another saver keeps it through the uninstall.
install_silently /CURRENT
[[ "$(current_saver)" == "$veska_saver" ]] || fail "/S /CURRENT left SCRNSAVE.EXE '$(current_saver)'"
set_saver "$other_saver"
uninstall_silently
[[ "$(current_saver)" == "$other_saver" ]] || fail "the uninstaller took away another saver"
echo "installer: 1 passed, 0 failed"
