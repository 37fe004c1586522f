#!/usr/bin/env bash
# Install what is missing, build the game and start it.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
ostrel_setup
ostrel_build "$OSTREL_ROOT/build/plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display to open the game's window on (DISPLAY is not set)." >&2
  echo "Under a virtual display: xvfb-run -s '-screen 0 1024x768x24' $OSTREL_ROOT/build/plain/ostrel" >&2
  exit 1
fi
exec "$OSTREL_ROOT/build/plain/ostrel" "$@"
