#!/usr/bin/env bash
# The kept text size as the real program draws it on a real X display: started in a data
# directory whose settings file keeps a size, its window is that much larger than the
# 404 by 489 it is laid out for; a QT_SCALE_FACTOR of the user's own wins over the kept
# size. Run by support/on_xvfb.sh on a screen of 1280 by 1024 (no window manager: the
# window is its client area).
#
#   x11_text_size_check.sh PROGRAM REGISTER
set -uo pipefail
program=$1 register=$2
failures=0

# The size of the program's main window, as the X server has it: "606x734".
window_size() {
  xwininfo -root -tree 2>/dev/null | grep '"Numora - r' | grep -o '[0-9]*x[0-9]*+' | head -n1 | tr -d '+'
}

# check NAME KEPT WIDTH HEIGHT [VAR=VALUE...]: KEPT is the settings file's size (empty: no file).
check() {
  local name=$1 kept=$2 width=$3 height=$4
  shift 4
  local dir size="" pid
  dir=$(mktemp -d)
  cp "$register" "$dir/Valutor.dta"
  [ -n "$kept" ] && printf 'Numora inst\303\244llningar 1\ntextstorlek=%s\n' "$kept" >"$dir/Installningar.txt"
  (cd "$dir" && exec env "$@" "$program") >"$dir/out.log" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    size=$(window_size)
    [ -n "$size" ] && break
    sleep 0.1
  done
  sleep 0.5  # the size the window keeps once shown
  size=$(window_size)
  kill -TERM $pid 2>/dev/null
  wait $pid
  local w=${size%x*} h=${size#*x}
  # A size of a fractional scale may round either way.
  if [ -n "$size" ] && [ $((w - width)) -ge -1 ] && [ $((w - width)) -le 1 ] &&
    [ $((h - height)) -ge -1 ] && [ $((h - height)) -le 1 ]; then
    echo "ok: $name: ${size}"
  else
    echo "FAILED: $name: the window is '${size}', not ${width}x${height}"
    cat "$dir/out.log"
    failures=$((failures + 1))
  fi
  rm -rf "$dir"
}

check "no settings file" "" 404 489
check "100 %" 100 404 489
check "125 %" 125 505 611
check "150 %" 150 606 734
check "200 %" 200 808 978
check "the user's own QT_SCALE_FACTOR wins" 150 404 489 QT_SCALE_FACTOR=1
[ $failures -eq 0 ]
