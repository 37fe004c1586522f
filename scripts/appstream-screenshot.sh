#!/usr/bin/env bash
# Makes desktop/screenshots/duel.png, the screenshot software centres show
# (desktop/ostrel.metainfo.xml.in), with the game itself: the built game,
# unpacked into a temporary folder, runs on Qt's offscreen platform (a
# screen of 1920 x 1080, no display needed) at x2, rolls a new hero, starts
# a free fight, reads on with Enter, attacks once and presses F12.
#
#   scripts/appstream-screenshot.sh [BUILD_DIR]     (default build/plain)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/plain}
[ -x "$build/ostrel" ] || { echo "no game in $build: build it first (./play.sh or ninja -C $build ostrel)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/ostrel-shot-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game" "$work/config/ostrel" "$work/runtime"
chmod 700 "$work/runtime"
cp "$build/ostrel" "$work/game/"
cp -r "$build/cg" "$build/pics" "$work/game/"
printf '[view]\nzoom=2\nfullScreen=false\n' >"$work/config/ostrel/ostrel.conf"
printf '{"screens": [{"name": "shot", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}\n' \
  >"$work/screens.json"
cat >"$work/play.txt" <<'PLAY'
click ComTitle1
click ComMake4
click ComMain06
key Return
key Return
key Return
key Return
key Return
click ComBattle2
key Return
wait 100
key F12
quit
PLAY
(cd "$work" && XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime \
  QT_QPA_PLATFORM="offscreen:configfile=$work/screens.json" "$work/game/ostrel" --script "$work/play.txt")
shots=("$work"/game/screenshots/ostrel-*.png)
[ -f "${shots[0]}" ] || { echo "the game wrote no screenshot" >&2; exit 1; }
mkdir -p "$root/desktop/screenshots"
cp "${shots[0]}" "$root/desktop/screenshots/duel.png"
echo "desktop/screenshots/duel.png"
