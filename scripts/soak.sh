#!/usr/bin/env bash
# The long soak: 100 000 random keys over every page, the menus and printouts to PDF on
# the offscreen platform (tests/app/soak_ui_test.cpp). It fails when memory grows after the
# warm-up or the register on disk is not the record the last save wrote, and prints the
# figures. The ordinary suite runs the same test with a few thousand keys.
#   NUMORA_SOAK_KEYS   keys (default 100000)
#   NUMORA_BUILD_DIR   build directory (default build-test, as scripts/test.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build=${NUMORA_BUILD_DIR:-$root/build-test}
(cd "$root" && cmake --preset test -B "$build" >/dev/null)
cmake --build "$build" -j"$(nproc)" --target app_tests
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
export NUMORA_SOAK_KEYS=${NUMORA_SOAK_KEYS:-100000}
timeout 2400 "$build/tests/app_tests" --gtest_filter='Soak.*' --gtest_brief=0

# The kill soak: a child process types on the kept tape as the page does and is killed with
# SIGKILL at a random moment, NUMORA_KILL_ROUNDS times (default 200); every start after a
# kill must hold every action the child completed. Prints kills, steps, actions lost (0) and
# tapes refused (0).
cmake --build "$build" -j"$(nproc)" --target tape_tests
NUMORA_KILL_ROUNDS=${NUMORA_KILL_ROUNDS:-200} timeout 1200 "$build/tests/tape_tests" \
  --gtest_filter='KillWhileTyping.*' --gtest_brief=0
