#!/usr/bin/env bash
# Builds the game's Debian package, build/deb/ostrel_<version>_<arch>.deb
# (the version from debian/changelog), with dpkg-buildpackage from debian/.
# Installs what is missing first, as the other project commands do.
#
# The package is built from a copy of the source files (the ones git tracks
# or would track, as they are now) in build/deb/ostrel-<version>/, so that
# nothing of a build folder gets in and debhelper's cleaning, which deletes
# *.orig, *.rej, *.bak and *~ files anywhere in the tree, never touches the
# checkout. dpkg-buildpackage writes the package beside that copy.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
ostrel_setup

cd "$OSTREL_ROOT"
out=$OSTREL_ROOT/build/deb
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
src=$out/ostrel-$version
rm -rf "$out"
mkdir -p "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -xf - -C "$src"
else
  tar --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$src"
fi
# -b: the binary package only; no signature for a package built at home.
(cd "$src" && dpkg-buildpackage -b --no-sign)
deb=$out/ostrel_${version}_${arch}.deb
[ -f "$deb" ] || { echo "dpkg-buildpackage wrote no $deb" >&2; exit 1; }
echo "Built $deb"
