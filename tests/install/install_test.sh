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
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/$datadir

# --- the layout ---
[ -x "$prefix/$bindir/ostrel" ] || fail "no $bindir/ostrel"
for folder in cg pics; do
  expected=$(cd "$build/$folder" && ls)
  installed=$(cd "$share/ostrel/$folder" && ls)
  [ -n "$expected" ] || fail "the build has no pictures in $folder/"
  [ "$expected" = "$installed" ] || fail "share/ostrel/$folder/ differs from the build's $folder/"
done
# A PNG's width and height, from its header.
png_size() {
  local b
  read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))x$(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))"
}
for size in 16 22 24 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no icon $icon"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon")"
done
[ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"

# --- the validators ---
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
"${DESKTOP_FILE_VALIDATE:-desktop-file-validate}" "$desktop" || fail "desktop-file-validate $desktop"
grep -qx 'Categories=Game;RolePlaying;' "$desktop" || fail "the menu entry is not in Game;RolePlaying;"
grep -qx "Icon=$id" "$desktop" || fail "the menu entry's icon is not $id"
"${APPSTREAMCLI:-appstreamcli}" validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli validate $metainfo"; }

# --- the installed game ---
snapshot() { (cd "$prefix" && find . -printf '%p %y %s %T@ %m\n' | LC_ALL=C sort); }
snapshot >"$work/before"

# Plays: test mode (master.txt in the data folder) for the fee, a new hero,
# the save office, a save, a screenshot, Escape back to the town.
cat >"$work/play.txt" <<'PLAY'
click ComTitle1
click ComMake4
PLAY
for _ in $(seq 20); do echo "click ComTest1" >>"$work/play.txt"; done
cat >>"$work/play.txt" <<'PLAY'
click ComMain03
click ComSave1
key F12
key Esc
quit
PLAY

# run_game PROGRAM DATA_HOME: the game with its own home, data and config
# folders, started in an empty folder.
run_game() {
  local program=$1 data_home=$2
  mkdir -p "$work/cwd" "$work/home" "$work/config" "$work/cache" "$work/runtime" "$data_home"
  chmod 700 "$work/runtime"
  (cd "$work/cwd" &&
    HOME=$work/home XDG_DATA_HOME=$data_home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache \
      XDG_RUNTIME_DIR=$work/runtime XDG_DATA_DIRS=/nonexistent timeout 120 "$program" --script "$work/play.txt") ||
    fail "$program ended with status $?"
}

# check_saved FOLDER: what the play leaves in the player's folder.
check_saved() {
  local folder=$1
  [ -d "$folder/dat" ] || fail "no dat/ in $folder"
  [ "$(stat -c %s "$folder/save.dat" 2>/dev/null)" = 40919 ] || fail "no save.dat of 40919 bytes in $folder"
  [ -f "$folder/レポート.txt" ] || fail "no report in $folder"
  local shots=("$folder"/screenshots/ostrel-*.png)
  [ -f "${shots[0]}" ] || fail "no screenshot in $folder/screenshots"
  [ "$(od -An -c -j1 -N3 "${shots[0]}" | tr -d ' ')" = PNG ] || fail "${shots[0]} is not a PNG"
}

mkdir -p "$work/data/ostrel"
printf 'PlumOrchid\r\n' >"$work/data/ostrel/master.txt"
run_game "$prefix/$bindir/ostrel" "$work/data"
check_saved "$work/data/ostrel"
grep -q '^zoom=' "$work/config/ostrel/ostrel.conf" || fail "the zoom is not remembered in ostrel.conf"
snapshot >"$work/after"
diff "$work/before" "$work/after" >&2 || fail "the game changed files under the install prefix"
[ -z "$(ls -A "$work/cwd")" ] || fail "the game wrote into the folder it was started in: $(ls -A "$work/cwd")"

# --- the same game unpacked into one folder stays portable ---
unpacked=$work/unpacked
mkdir -p "$unpacked"
cp "$prefix/$bindir/ostrel" "$unpacked/"
cp -r "$share/ostrel/cg" "$share/ostrel/pics" "$unpacked/"
printf 'PlumOrchid\r\n' >"$unpacked/master.txt"
run_game "$unpacked/ostrel" "$work/data2"
check_saved "$unpacked"
[ ! -e "$work/data2/ostrel" ] || fail "the unpacked game wrote into XDG_DATA_HOME"
echo "install test passed"
