#!/usr/bin/env bash
# Starts a private X server and runs a check program on it, on Qt's xcb platform:
#   on_xvfb.sh PROGRAM [ARGS...]
# NUMORA_XVFB_SCREEN sets the screen (default 640x480x24). The server does not reset when
# its last client leaves, so that a check may start programs one after another.
# The server picks a free display itself (-displayfd), so that checks run side by side
# never share or stop each other's server.
set -euo pipefail
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${NUMORA_XVFB_SCREEN:-640x480x24}" -nolisten tcp -noreset 3>"$number" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$number"' EXIT
for _ in $(seq 100); do [ -s "$number" ] && break; sleep 0.1; done
[ -s "$number" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$number")" QT_QPA_PLATFORM=xcb "$@"
