# Checks of an installed game, shared by the install test
# (install_test.sh) and the package tests (tests/package/). Sourced; the
# caller sets `work`, a temporary folder it removes.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A PNG's width and height, from its header.
png_size() {
  local b
  read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))x$(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))"
}

# check_layout PREFIX BINDIR DATADIR APP_ID BUILD_DIR: the program, the
# pictures the build rendered (the same names in cg/ and pics/) and every
# icon at its size.
check_layout() {
  local prefix=$1 bindir=$2 datadir=$3 id=$4 build=$5
  local share=$prefix/$datadir folder expected installed size icon
  [ -x "$prefix/$bindir/ostrel" ] || fail "no $bindir/ostrel"
  for folder in cg pics; do
    expected=$(cd "$build/$folder" && ls)
    installed=$(cd "$share/ostrel/$folder" && ls)
    [ -n "$expected" ] || fail "the build has no pictures in $folder/"
    [ "$expected" = "$installed" ] || fail "share/ostrel/$folder/ differs from the build's $folder/"
  done
  for size in 16 22 24 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$icon" ] || fail "no icon $icon"
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon")"
  done
  [ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
}

# check_desktop SHARE APP_ID: the menu entry under Games with the game's
# icon, and the AppStream metadata, both valid.
check_desktop() {
  local share=$1 id=$2
  local desktop=$share/applications/$id.desktop metainfo=$share/metainfo/$id.metainfo.xml
  "${DESKTOP_FILE_VALIDATE:-desktop-file-validate}" "$desktop" || fail "desktop-file-validate $desktop"
  grep -qx 'Categories=Game;RolePlaying;' "$desktop" || fail "the menu entry is not in Game;RolePlaying;"
  grep -qx "Icon=$id" "$desktop" || fail "the menu entry's icon is not $id"
  "${APPSTREAMCLI:-appstreamcli}" validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli validate $metainfo"; }
}

# snapshot DIR: every path under DIR with its kind, size, time and mode.
snapshot() { (cd "$1" && find . -printf '%p %y %s %T@ %m\n' | LC_ALL=C sort); }

# write_play FILE: a script for --script that plays test mode (master.txt
# in the data folder) for the fee, a new hero, the save office, a save, a
# screenshot and Escape back to the town.
write_play() {
  local file=$1
  cat >"$file" <<'PLAY'
click ComTitle1
click ComMake4
PLAY
  for _ in $(seq 20); do echo "click ComTest1" >>"$file"; done
  cat >>"$file" <<'PLAY'
click ComMain03
click ComSave1
key F12
key Esc
quit
PLAY
}

# run_game PROGRAM DATA_HOME [ARG...]: the game with its own home, data,
# config, cache and runtime folders under $work, started in the empty
# folder $work/cwd.
run_game() {
  local program=$1 data_home=$2
  shift 2
  mkdir -p "$work/cwd" "$work/home" "$work/config" "$work/cache" "$work/runtime" "$data_home"
  chmod 700 "$work/runtime"
  (cd "$work/cwd" &&
    HOME=$work/home XDG_DATA_HOME=$data_home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache \
      XDG_RUNTIME_DIR=$work/runtime XDG_DATA_DIRS=/nonexistent timeout 120 "$program" "$@") ||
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
