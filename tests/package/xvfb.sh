# An X server of the test's own, for the package tests. Sourced after
# tests/install/install_checks.sh; `work` is the caller's temporary folder.

xvfb_pid=

# start_xvfb: starts Xvfb on the first free display from :140 up (far
# from the numbers people pick by hand) and exports DISPLAY and
# QT_QPA_PLATFORM=xcb. A number another server holds makes Xvfb end at
# once (its lock file), and the next one is tried.
start_xvfb() {
  command -v Xvfb >/dev/null || fail "no Xvfb (Debian package xvfb)"
  local n _
  for n in $(seq 140 199); do
    [ -e "/tmp/.X$n-lock" ] && continue
    : >"$work/xvfb-display"
    Xvfb ":$n" -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/xvfb-display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 200); do
      # Xvfb writes the number once it accepts clients.
      if [ "$(wc -l <"$work/xvfb-display")" -ge 1 ]; then
        export DISPLAY=":$n" QT_QPA_PLATFORM=xcb
        return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    stop_xvfb
  done
  cat "$work/xvfb.log" >&2
  fail "Xvfb did not start on any display from :140 to :199"
}

stop_xvfb() {
  [ -n "$xvfb_pid" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
}

# first_paint PROGRAM DATA_HOME [ARG...]: starts the game (run_game) until
# its title has been painted on the X server, and fails unless it says so.
first_paint() {
  OSTREL_EXIT_AFTER_FIRST_PAINT=1 run_game "$@" >"$work/first-paint.out"
  grep -qx first-paint "$work/first-paint.out" || fail "$1 reported no first paint on $DISPLAY"
}
