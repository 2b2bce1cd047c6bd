#!/usr/bin/env bash
# Builds Numora with its tests and runs every test (widget tests on the offscreen platform;
# the window's tests once more on xcb under Xvfb, registered as app.xcb_window).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build=${NUMORA_BUILD_DIR:-$root/build-test}
(cd "$root" && cmake --preset test -B "$build" >/dev/null)
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 300
