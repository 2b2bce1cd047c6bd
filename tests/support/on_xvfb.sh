#!/usr/bin/env bash
# Starts a private X server and runs a check program on it, on Qt's xcb platform:
#   on_xvfb.sh PROGRAM [ARGS...]
# The server picks a free display itself and names it when it is ready, so that checks
# running side by side never share (and close) one server.
set -euo pipefail
named=$(mktemp)
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$named"' EXIT
for _ in $(seq 100); do [ -s "$named" ] && break; sleep 0.1; done
display=":$(tr -dc 0-9 <"$named")"
[ "$display" != ":" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=$display QT_QPA_PLATFORM=xcb "$@"
