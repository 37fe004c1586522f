#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a desktop and
# a player would: every file in its place, the menu entry and the AppStream
# metadata valid, the installed game saving into $XDG_DATA_HOME/ostrel with
# nothing under the prefix changed, and the same game unpacked into one
# folder keeping its files beside itself.
#
#   install_test.sh BUILD_DIR BINDIR DATADIR APP_ID
set -euo pipefail
build=$1 bindir=$2 datadir=$3 id=$4
cmake=${CMAKE_COMMAND:-cmake}
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrel-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/install_checks.sh"

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/$datadir

# --- the layout and the validators ---
check_layout "$prefix" "$bindir" "$datadir" "$id" "$build"
[ -f "$share/man/man6/ostrel.6" ] || fail "no manual page share/man/man6/ostrel.6"
check_desktop "$share" "$id"

# --- the installed game ---
snapshot "$prefix" >"$work/before"
write_play "$work/play.txt"
mkdir -p "$work/data/ostrel"
printf 'PlumOrchid\r\n' >"$work/data/ostrel/master.txt"
run_game "$prefix/$bindir/ostrel" "$work/data" --script "$work/play.txt"
check_saved "$work/data/ostrel"
grep -q '^zoom=' "$work/config/ostrel/ostrel.conf" || fail "the zoom is not remembered in ostrel.conf"
snapshot "$prefix" >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the game changed files under the install prefix"
[ -z "$(ls -A "$work/cwd")" ] || fail "the game wrote into the folder it was started in: $(ls -A "$work/cwd")"

# --- the same game unpacked into one folder stays portable ---
unpacked=$work/unpacked
mkdir -p "$unpacked"
cp "$prefix/$bindir/ostrel" "$unpacked/"
cp -r "$share/ostrel/cg" "$share/ostrel/pics" "$unpacked/"
printf 'PlumOrchid\r\n' >"$unpacked/master.txt"
run_game "$unpacked/ostrel" "$work/data2" --script "$work/play.txt"
check_saved "$unpacked"
[ ! -e "$work/data2/ostrel" ] || fail "the unpacked game wrote into XDG_DATA_HOME"
echo "install test passed"
