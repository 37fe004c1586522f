#!/usr/bin/env bash
# Install what is missing, then build and run every test twice: once plain,
# once with AddressSanitizer and UndefinedBehaviorSanitizer; then build the
# Debian package and check it (and, as root on Debian, install it with apt,
# start it and remove it). Fails if any of them fails.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
ostrel_setup

jobs=$(nproc 2>/dev/null || echo 2)
status=0
run_suite() {
  local name=$1 dir=$2
  shift 2
  echo "== $name build =="
  if ! ostrel_build "$dir" "$@"; then
    echo "== $name build FAILED ==" >&2
    status=1
    return
  fi
  echo "== $name tests =="
  if ! (cd "$dir" && ctest --output-on-failure -j "$jobs"); then
    echo "== $name tests FAILED ==" >&2
    status=1
  fi
}

export QT_QPA_PLATFORM=offscreen
# Memory errors, leaks and undefined behaviour all fail the run.
export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The plain build also compiles the benchmarks (bench/), which no test runs:
# they keep compiling as the game changes.
run_suite plain "$OSTREL_ROOT/build/plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_BENCH=ON
run_suite sanitized "$OSTREL_ROOT/build/asan" -DCMAKE_BUILD_TYPE=Debug -DOSTREL_SANITIZE=ON

# The package is checked against what the plain build installs.
echo "== package build =="
if ! "$OSTREL_ROOT/scripts/build-deb.sh"; then
  echo "== package build FAILED ==" >&2
  status=1
else
  echo "== package tests =="
  if ! bash "$OSTREL_ROOT/tests/package/package_test.sh" "$OSTREL_ROOT/build/deb" "$OSTREL_ROOT/build/plain" ||
    ! bash "$OSTREL_ROOT/tests/package/apt_test.sh" "$OSTREL_ROOT/build/deb"; then
    echo "== package tests FAILED ==" >&2
    status=1
  fi
fi
exit $status
