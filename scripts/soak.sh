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
