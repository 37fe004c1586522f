# The game on an X server of its own, for the package tests: each run gets
# its own Xvfb from tests/pad/under_xvfb.sh. Sourced after
# tests/install/install_checks.sh; `root` is the repository.

# play_on_xvfb PROGRAM DATA_HOME [ARG...]: run_game under Xvfb.
play_on_xvfb() {
  local program=$1 data_home=$2
  shift 2
  run_game "$root/tests/pad/under_xvfb.sh" "$data_home" "$program" "$@"
}

# first_paint PROGRAM DATA_HOME [ARG...]: the game until its title has been
# painted on the X server; fails unless it says so.
first_paint() {
  OSTREL_EXIT_AFTER_FIRST_PAINT=1 play_on_xvfb "$@" >"$work/first-paint.out"
  grep -qx first-paint "$work/first-paint.out" || fail "$1 reported no first paint under Xvfb"
}
