#!/usr/bin/env bash
# The package as a player meets it: installed with apt, started from its
# menu entry and as `ostrel` under Xvfb, played into a temporary home, then
# removed (and purged, were anything kept), after which no file it installed
# may be left and the player's folder must still be there. It installs onto this machine, so it
# runs only as root on Debian and only when ostrel is not installed; the
# packages of the machine are left as it found them, also when a check
# fails (the trap below).
#
#   apt_test.sh DEB_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(cd "$1" && pwd)
id=org.ostrel.ostrel

if [ "$(id -u)" -ne 0 ] || [ ! -r /etc/debian_version ] || ! command -v apt-get >/dev/null; then
  echo "apt step SKIPPED: it installs the package with apt-get, so it runs only as root on Debian"
  exit 0
fi
# What dpkg knows of the package: installed, config-files, not-installed...
state() { dpkg-query -W -f='${db:Status-Status}' ostrel 2>/dev/null || echo not-installed; }
if [ "$(state)" != not-installed ]; then
  echo "apt step SKIPPED: ostrel is on this machine already ($(state)); the test leaves that install alone"
  exit 0
fi
# An ostrel installed into /usr/local by hand comes first on the PATH, so
# `ostrel` would not start the package's program.
for local_ostrel in /usr/local/bin/ostrel /usr/local/games/ostrel; do
  if [ -e "$local_ostrel" ]; then
    echo "apt step SKIPPED: $local_ostrel (an install by hand) would hide the package's ostrel on the PATH"
    exit 0
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/ostrel-apt-XXXXXX")
trap 'rm -rf "$work"' EXIT
source "$root/tests/install/install_checks.sh"
source "$root/tests/package/on_xvfb.sh"
version=$(cd "$root" && dpkg-parsechangelog -S Version)
deb=$out/ostrel_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb"

export DEBIAN_FRONTEND=noninteractive
# Waits for another apt or dpkg to finish rather than failing at once.
apt_get() { apt-get -y -q -o DPkg::Lock::Timeout=600 "$@"; }
installed() { dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null | grep -qx installed; }

# Every path of the package, and whether it was there before the install:
# the shared folders (/usr/share/icons/...) must stay after the removal,
# everything else must go. A file of the package that is already there
# belongs to someone else; dpkg would overwrite it.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\.||; s|/$||' | grep -v '^$' >"$work/paths"
: >"$work/before"
: >"$work/new"
while IFS= read -r p; do
  if [ -e "$p" ] || [ -L "$p" ]; then
    [ -d "$p" ] || { echo "apt step SKIPPED: $p is already there; installing would overwrite it"; exit 0; }
    echo "$p" >>"$work/before"
  else
    echo "$p" >>"$work/new"
  fi
done <"$work/paths"
grep -qx /usr/games/ostrel "$work/new" || fail "the package has no /usr/games/ostrel"
# Anything named after the game in the system's folders, so that what a
# maintainer script might make is found too (dpkg's own records are checked
# at the end).
named_ostrel() {
  find /usr /etc /opt /var/lib /var/cache -xdev -path /var/lib/dpkg -prune -o -iname '*ostrel*' -print 2>/dev/null | LC_ALL=C sort
}
named_ostrel >"$work/named-before"

# The packages this install would add beside ostrel (its dependencies not
# yet installed), so that the clean-up removes exactly those.
apt-get -s install "$deb" | awk '$1 == "Inst" { print $2 }' | grep -vx ostrel >"$work/added" || true
# From here on, whatever ends the step purges what it installed.
cleanup() {
  local rc=$?
  if [ "$(state)" != not-installed ]; then
    echo "apt step: purging ostrel" >&2
    apt_get purge ostrel >"$work/cleanup.log" 2>&1 || { cat "$work/cleanup.log" >&2; rc=1; }
  fi
  local added=() p
  while IFS= read -r p; do installed "$p" && added+=("$p"); done <"$work/added"
  if [ ${#added[@]} -gt 0 ]; then
    echo "apt step: removing what the install added: ${added[*]}"
    apt_get purge "${added[@]}" >"$work/cleanup.log" 2>&1 || { cat "$work/cleanup.log" >&2; rc=1; }
  fi
  rm -rf "$work"
  exit $rc
}
trap cleanup EXIT

# --- install as a player does ---
apt_get install "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "apt-get install $deb"; }
[ "$(state)" = installed ] || fail "after apt-get install, ostrel is $(state)"
dpkg -L ostrel | grep -v '^/\.$' | LC_ALL=C sort >"$work/listed"
LC_ALL=C sort "$work/paths" | diff - "$work/listed" >&2 || fail "dpkg -L ostrel differs from the package's files"
[ -z "$(dpkg --verify ostrel)" ] || fail "installed files differ from the package: $(dpkg --verify ostrel)"

# --- the menu entry: valid, under Games, with an icon the theme has ---
desktop=/usr/share/applications/$id.desktop
check_desktop /usr/share "$id"
ls /usr/share/icons/hicolor/*/apps/"$id".* >/dev/null 2>&1 || fail "no icon $id in the hicolor theme"

# --- started from the menu entry and as `ostrel`, with the PATH Debian
# gives every user but root (/etc/profile), which holds /usr/games ---
player_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | head -n 1)
read -r -a words <<<"${exec_line//%[a-zA-Z]/}"
[ ${#words[@]} -gt 0 ] || fail "the menu entry has no Exec line"
program=$(PATH=$player_path command -v "${words[0]}") || fail "the menu entry's ${words[0]} is not on a player's PATH"
[ "$program" = /usr/games/ostrel ] || fail "the menu entry starts $program, not /usr/games/ostrel"
first_paint "$program" "$work/data" "${words[@]:1}"
[ -d "$work/data/ostrel/dat" ] || fail "the game did not take \$XDG_DATA_HOME/ostrel as its data folder"

printf 'PlumOrchid\r\n' >"$work/data/ostrel/master.txt"
write_play "$work/play.txt"
[ "$(PATH=$player_path command -v ostrel)" = /usr/games/ostrel ] || fail "ostrel on a player's PATH is not /usr/games/ostrel"
PATH=$player_path play_on_xvfb ostrel "$work/data" --script "$work/play.txt"
check_saved "$work/data/ostrel"
# It wrote the player's data folder and its settings, nothing else: not the
# package's files, not the folder it was started in, nothing more at home.
[ -z "$(dpkg --verify ostrel)" ] || fail "the game changed installed files: $(dpkg --verify ostrel)"
[ -z "$(ls -A "$work/cwd")" ] || fail "the game wrote into the folder it was started in: $(ls -A "$work/cwd")"
(cd "$work" && find home config cache runtime data ! -type d) | grep -v -e '^data/ostrel/' -e '^config/ostrel/ostrel\.conf$' >&2 &&
  fail "the game wrote outside its data folder and its settings (above)"
saved=$(cd "$work/data/ostrel" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum)

# --- remove (and purge): every file of the package goes, the folders other
# packages share stay, the player's folder is not touched ---
check_removed() {
  local p
  while IFS= read -r p; do
    if [ -e "$p" ] || [ -L "$p" ]; then fail "$1 left $p"; fi
  done <"$work/new"
  while IFS= read -r p; do
    [ -d "$p" ] || fail "$1 took $p, which was there before the install"
  done <"$work/before"
  [ "$(cd "$work/data/ostrel" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum)" = "$saved" ] ||
    fail "$1 changed the player's folder"
  named_ostrel | diff "$work/named-before" - >&2 || fail "$1 left files named after the game (> above)"
}
apt_get remove ostrel >"$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "apt-get remove ostrel"; }
check_removed "apt-get remove ostrel"
# With no configuration file to keep, the removal leaves dpkg nothing to
# purge; a package that keeps some (config-files) is purged and checked again.
case $(state) in
  not-installed) ;;
  config-files)
    apt_get purge ostrel >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "apt-get purge ostrel"; }
    [ "$(state)" = not-installed ] || fail "after apt-get purge, ostrel is $(state)"
    check_removed "apt-get purge ostrel" ;;
  *) fail "after apt-get remove, ostrel is $(state)" ;;
esac
ls /var/lib/dpkg/info/ostrel.* /var/lib/dpkg/info/ostrel:* >&2 2>/dev/null && fail "dpkg still keeps files of ostrel"
echo "apt step passed: installed with apt, started from the menu entry and as ostrel, removed with nothing left"
