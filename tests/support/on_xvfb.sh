#!/usr/bin/env bash
# Starts a private X server and runs a check program on it, on Qt's xcb platform:
#   on_xvfb.sh PROGRAM [ARGS...]
# The server picks a free display itself (-displayfd), so that checks run side by side
# never share or stop each other's server. NUMORA_XVFB_SCREEN gives another screen than
# 640x480x24 (a check of where a window opens on a 1024x768 screen).
set -euo pipefail
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${NUMORA_XVFB_SCREEN:-640x480x24}" -nolisten tcp 3>"$number" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$number"' EXIT
for _ in $(seq 100); do [ -s "$number" ] && break; sleep 0.1; done
[ -s "$number" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$number")" QT_QPA_PLATFORM=xcb "$@"
