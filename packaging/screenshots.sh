#!/usr/bin/env bash
# Takes the README's screenshots from the installed program: starts it through its launcher
# on a private Xvfb display with a scratch HOME, types an example into every page and
# saves each page, cropped to the window, as a PNG.
#
# usage: packaging/screenshots.sh LAUNCHER OUT_DIR
#   LAUNCHER  numora-start of an installed or unpacked package, e.g. /usr/bin/numora-start
# Needs xvfb, xdotool and imagemagick.
set -euo pipefail
launcher=$(readlink -f -- "$1")
out=$(mkdir -p -- "$2" && cd -- "$2" && pwd)
work=$(mktemp -d)
xvfb_pid="" app_pid=""
finish() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf -- "$work"
}
trap finish EXIT

# -displayfd picks a display nobody else is using.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$work/display")
export DISPLAY

mkdir -p "$work/home"
HOME=$work/home LC_ALL=C.UTF-8 "$launcher" >"$work/app.log" 2>&1 &
app_pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name "räknehjälp" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { cat "$work/app.log" >&2; echo "the window did not come up" >&2; exit 1; }
sleep 1
xdotool windowfocus --sync "$window"

# Arguments are text to type, or @Key for a key press.
keys() {
  local k
  for k in "$@"; do
    case $k in
      @*) xdotool key --clearmodifiers "${k#@}" ;;
      *) xdotool type --delay 60 "$k" ;;
    esac
    sleep 0.3
  done
}

shot() {
  sleep 0.8
  import -window root "$work/screen.png"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$1.png"
  echo "$out/$1.png"
}

# The tab strip has the focus at start; Enter goes into the page's first field, Esc back,
# Right to the next page.
keys @Return 1250 @Return 380 @Return 99,50 @KP_Subtract 2400 @Return 1000 @Return
shot rakna
keys @Escape @Right @Return 1000 @Return
shot valutor
keys @Escape @Right @Return 100000 @Return 5,5 @Return 20260101 @Return 20260630 @Return
shot rantor
keys @Escape @Right @Return 12000 @Return 20260101 @Return 20261231 @Return 20260630 @Return
shot periodisering
keys @Escape @Right @Return 250000 @Return 25000 @Return 10 @Return 6 @Return 36 @Return 12 @Return
shot leasing
keys @Escape @Right @Return 200000 @Return 5 @Return 10 @Return 12 @Return
shot annuitet
keys @Escape @Right
shot instruktioner
