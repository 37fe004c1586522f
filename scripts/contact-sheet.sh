#!/usr/bin/env bash
# Renders every picture of the game and lays them out on one sheet for review:
# cg pictures first, then portraits and the other ui pictures, each with its
# file name under it.
#   scripts/contact-sheet.sh [BUILD_DIR]     (default: build/plain)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/plain}"
if [[ ! -f "$build/build.ninja" && ! -f "$build/Makefile" ]]; then
  echo "contact-sheet: $build is not a configured build folder" >&2
  echo "  configure it first: cmake -S $root -B $build -G Ninja -DOSTREL_GUI=ON" >&2
  exit 1
fi
build="$(cd "$build" && pwd)"

cmake --build "$build" --target ostrel_pictures

renderer="$build/content/ostrel-render"
if [[ ! -x "$renderer" ]]; then
  echo "contact-sheet: no renderer at $renderer (was the build configured with -DOSTREL_GUI=ON?)" >&2
  exit 1
fi

shopt -s nullglob
files=("$build"/cg/*.bmp "$build"/pics/*)
if (( ${#files[@]} == 0 )); then
  echo "contact-sheet: no pictures were rendered in $build" >&2
  exit 1
fi

out="$build/contact-sheet.png"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$renderer" --sheet "$out" "${files[@]}"
echo "$out"
