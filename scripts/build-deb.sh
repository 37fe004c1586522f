#!/usr/bin/env bash
# Builds the game's Debian package from debian/ with dpkg-buildpackage and
# writes it, with its .buildinfo and .changes, into build/deb/:
# build/deb/ostrel_<version>_<arch>.deb, the version from debian/changelog.
# Installs what is missing first, as the other project commands do. The
# source tree is left as it was (debhelper's leftovers are cleaned after).
set -euo pipefail
source "$(dirname "$0")/setup.sh"
ostrel_setup

out=$OSTREL_ROOT/build/deb
cd "$OSTREL_ROOT"
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
name=ostrel_${version}_${arch}
mkdir -p "$out"
rm -f "$out"/ostrel_*
# -b: the binary package only; no signature for a package built at home.
OSTREL_DEB_DIR=$out dpkg-buildpackage -b --no-sign --post-clean \
  --buildinfo-file="$out/$name.buildinfo" --buildinfo-option=-u"$out" \
  --changes-file="$out/$name.changes" --changes-option=-u"$out"
[ -f "$out/$name.deb" ] || { echo "dpkg-buildpackage wrote no $out/$name.deb" >&2; exit 1; }
echo "Built $out/$name.deb"
