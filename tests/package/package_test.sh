#!/usr/bin/env bash
# Checks the Debian package scripts/build-deb.sh wrote, without installing
# it: its name, its control fields and dependencies, its files against what
# `cmake --install` of a build of the same tree installs, lintian, and the
# game unpacked from it reaching its first paint under Xvfb and playing
# there with nothing of the package changed.
#
#   package_test.sh DEB_DIR REFERENCE_BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$1 reference=$2
id=org.ostrel.ostrel
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrel-package-XXXXXX")
source "$root/tests/install/install_checks.sh"
source "$root/tests/package/on_xvfb.sh"
trap 'rm -rf "$work"' EXIT

# --- the name: ostrel_<version from debian/changelog>_<arch> ---
version=$(cd "$root" && dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
deb=$out/ostrel_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $deb"

# --- the control fields ---
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = ostrel ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', debian/changelog says $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)', not $arch"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)', not games"
grep -Eq '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' <<<"$(field Maintainer)" || fail "Maintainer is '$(field Maintainer)'"
description=$(field Description)
synopsis=$(head -n 1 <<<"$description")
long=$(tail -n +2 <<<"$description")
[ -n "$synopsis" ] && [ "${#synopsis}" -le 80 ] || fail "the short description is '$synopsis'"
[ "$(wc -w <<<"$long")" -ge 20 ] || fail "the long description is missing or too short: '$long'"
# In English: plain ASCII, no Japanese.
! LC_ALL=C grep -q '[^ -~]' <<<"$description" || fail "the description is not plain English text"

# --- the dependencies: the shared libraries the shipped program links,
# computed again from it, the Qt platform plugins and the two Japanese
# faces; nothing else ---
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/games/ostrel
shlibs=$(cd "$root" && dpkg-shlibdeps -O -e"$program" 2>"$work/shlibdeps.log") ||
  { cat "$work/shlibdeps.log" >&2; fail "dpkg-shlibdeps failed on the shipped program"; }
shlibs=${shlibs#shlibs:Depends=}
[ -n "$shlibs" ] || fail "dpkg-shlibdeps found no library the program links"
clauses() { tr ',' '\n' | sed 's/^ *//; s/ *$//' | grep -v '^$' | LC_ALL=C sort; }
{ clauses <<<"$shlibs"; printf '%s\n' qt6-qpa-plugins fonts-ipafont-gothic fonts-ipafont-mincho; } |
  LC_ALL=C sort >"$work/depends.expected"
field Depends | clauses >"$work/depends.actual"
diff "$work/depends.expected" "$work/depends.actual" >&2 || fail "Depends differs from what the program needs (< expected, > in the package)"
! grep -Eq -- '-dev( |$)' "$work/depends.actual" || fail "the package depends on a development package"
for other in Pre-Depends Recommends Suggests Conflicts Breaks Replaces Provides; do
  [ -z "$(field "$other")" ] || fail "unexpected $other: $(field "$other")"
done

# --- the files: what `cmake --install` installs under /usr (the program in
# /usr/games, the manual page and long documents compressed) and the
# Debian copyright and changelog; nothing of the build, nothing else ---
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./||; s|/$||' | grep -v '^$' | LC_ALL=C sort >"$work/paths"
grep -v '^usr\(/\|$\)' "$work/paths" >&2 && fail "the package holds files outside /usr"
grep '^usr/local\(/\|$\)' "$work/paths" >&2 && fail "the package holds files under /usr/local"
grep -Ei '(^|/)(CMakeFiles|obj-[^/]*|build|tests?)(/|$)|\.(o|a|ninja|cmake)$|CMakeCache|ostrel-(play|render)' "$work/paths" >&2 &&
  fail "the package holds files of the build"
(cd "$work/root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$work/files.actual"
DESTDIR=$work/reference ${CMAKE_COMMAND:-cmake} --install "$reference" --prefix /usr >/dev/null
(cd "$work/reference" && find . ! -type d | sed 's|^\./||') |
  sed 's|^usr/bin/ostrel$|usr/games/ostrel|' >"$work/files.reference"
{
  while IFS= read -r f; do
    case $f in
      usr/share/man/*) echo "$f.gz" ;;
      usr/share/doc/*) if [ -e "$work/root/$f.gz" ]; then echo "$f.gz"; else echo "$f"; fi ;;
      *) echo "$f" ;;
    esac
  done <"$work/files.reference"
  echo usr/share/doc/ostrel/copyright
  echo usr/share/doc/ostrel/changelog.gz
} | LC_ALL=C sort >"$work/files.expected"
diff "$work/files.expected" "$work/files.actual" >&2 || fail "the package's files differ from the install (< expected, > in the package)"
grep -q 'License: CC0-1.0' "$work/root/usr/share/doc/ostrel/copyright" || fail "the copyright file names no licence"
grep -q '^Files: content/pictures/' "$work/root/usr/share/doc/ostrel/copyright" || fail "the copyright file says nothing of the pictures"
# A stripped program, built where no path of the build tree stays in it.
sections=$(readelf -S --wide "$program")
grep -Eq '\.(symtab|debug_info) ' <<<"$sections" && fail "$program is not stripped"
grep -aqF "$root" "$program" && fail "$program holds the build tree's path $root"
check_layout "$work/root/usr" games share "$id" "$reference"
check_desktop "$work/root/usr/share" "$id"

# --- lintian: no error, and every warning explained in docs/packaging.md ---
lintian --display-info "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian failed"; }
cat "$work/lintian.log"
grep -q '^E: ' "$work/lintian.log" && fail "lintian reports errors"
for tag in $(awk '$1 == "W:" { print $3 }' "$work/lintian.log" | sort -u); do
  grep -qF "\`$tag\`" "$root/docs/packaging.md" || fail "lintian warns $tag, which docs/packaging.md does not explain"
done

# --- the unpacked game: first paint under Xvfb, then a played game saved
# into $XDG_DATA_HOME/ostrel with nothing of the package changed ---
snapshot "$work/root" >"$work/before"
first_paint "$program" "$work/data"
[ -d "$work/data/ostrel/dat" ] || fail "the game did not take \$XDG_DATA_HOME/ostrel as its data folder"
printf 'PlumOrchid\r\n' >"$work/data/ostrel/master.txt"
write_play "$work/play.txt"
play_on_xvfb "$program" "$work/data" --script "$work/play.txt"
check_saved "$work/data/ostrel"
snapshot "$work/root" >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the game changed files of the unpacked package"
[ -z "$(ls -A "$work/cwd")" ] || fail "the game wrote into the folder it was started in: $(ls -A "$work/cwd")"
echo "package test passed: $deb"
