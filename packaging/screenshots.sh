#!/usr/bin/env bash
# Takes the screenshots of the README and of the handbook from the installed program:
# starts it through its launcher on a private Xvfb display with a scratch HOME, types the
# handbook's worked example into every page and saves each page, cropped to the window,
# as a PNG.
#
# usage: packaging/screenshots.sh LAUNCHER OUT_DIR [MANUAL_DIR]
#   LAUNCHER    numora-start of an installed or unpacked package, e.g. /usr/bin/numora-start
#   OUT_DIR     gets one shot a page: rakna, valutor, rantor, periodisering, leasing,
#               annuitet, instruktioner (.png), and plan.png (the plan window);
#               docs/screenshots holds these
#   MANUAL_DIR  if given, gets the handbook's pictures: the same shots as numora-<page>.png
#               and three more, numora-rattning.png (a tape line being corrected),
#               numora-leasing-sok.png (the rate search) and numora-annuitet-plan.png (the
#               amortisation plan in the print preview), and numora-plan.png (the plan
#               window with its buttons and status line), numora-sok.png (find on the tape),
#               numora-textstorlek.png (the text size menu), numora-dagskurs.png (the
#               rate of one day); data/manual holds these
# The keys typed are the same with or without MANUAL_DIR, so both sets show one session.
# Needs xvfb, xdotool and imagemagick.
set -euo pipefail
[ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: $0 LAUNCHER OUT_DIR [MANUAL_DIR]" >&2; exit 2; }
launcher=$(readlink -f -- "$1")
out=$(mkdir -p -- "$2" && cd -- "$2" && pwd)
manual=""
[ $# -eq 3 ] && manual=$(mkdir -p -- "$3" && cd -- "$3" && pwd)

# ImageMagick from the system's own directories, never a tool of the same name earlier in
# PATH: some machines put a stand-in called convert or import in /usr/local/bin.
capture=() crop=()
for dir in /usr/bin /bin; do
  if [ -x "$dir/import" ] && [ -x "$dir/convert" ]; then
    capture=("$dir/import") crop=("$dir/convert")
    break
  fi
  if [ -x "$dir/magick" ]; then
    capture=("$dir/magick" import) crop=("$dir/magick")
    break
  fi
done
if [ ${#crop[@]} -eq 0 ] || ! "${crop[@]}" -version 2>/dev/null | grep -q ImageMagick; then
  echo "ImageMagick's import and convert are not in /usr/bin (apt-get install imagemagick)" >&2
  exit 1
fi
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (apt-get install xvfb xdotool)" >&2; exit 1; }
done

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

# The window $1 as it is on the screen, cropped to itself, into the file $2: a palette PNG
# without time stamps, half the size of a full-colour one and the same to the eye.
grab() {
  # shellcheck disable=SC2034  # --shell sets all six; the crop needs four
  local WIDTH HEIGHT X Y SCREEN WINDOW
  sleep 0.8
  "${capture[@]}" -window root "$work/screen.png"
  eval "$(xdotool getwindowgeometry --shell "$1")"
  "${crop[@]}" "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -strip -colors 256 "PNG8:$2"
  echo "$2"
}

# The id of the shown window whose title matches $1 (a regular expression), once it is up;
# $2 names it in the failure.
window_titled() {
  local id=""
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ] && break
    sleep 0.2
  done
  [ -n "$id" ] || { cat "$work/app.log" >&2; echo "$2 did not come up" >&2; exit 1; }
  echo "$id"
}

# A page of the main window: OUT_DIR/<name>.png, and MANUAL_DIR/numora-<name>.png.
shot() {
  grab "$window" "$out/$1.png"
  if [ -n "$manual" ]; then cp -- "$out/$1.png" "$manual/numora-$1.png" && echo "$manual/numora-$1.png"; fi
}

# A picture for the handbook only: MANUAL_DIR/numora-<name>.png (of the window $2).
manual_shot() {
  if [ -n "$manual" ]; then grab "${2:-$window}" "$manual/numora-$1.png"; else sleep 0.8; fi
}

# The tab strip has the focus at start; Enter goes into the page's first field, Esc back,
# Right to the next page.

# Räkna: three invoice rows and a credit note; 959 was a slip for 995 and is corrected in
# the tape (Page Down, Down to the line, Enter, the right amount, Enter); then VAT rate 1
# (25 %) is added, the total fetched back with M and its VAT taken out again.
keys @Return 1250 @Return 380 @Return 959 @Return 125 @KP_Subtract
keys @Next @Down @Down @Return 995
manual_shot rattning
keys @Return @Escape 1 M @Return M 1 M @KP_Subtract
shot rakna

# Valutor: 1 000 kronor in euro, and 1 000 euro in kronor.
keys @Escape @Right @Return 1000 @Return
shot valutor

# Räntor: 100 000 kr at 5,5 % over the first half of 2026.
keys @Escape @Right @Return 100000 @Return 5,5 @Return 20260101 @Return 20260630 @Return
shot rantor

# Periodisering: 12 000 kr for 2026, split at 30 June.
keys @Escape @Right @Return 12000 @Return 20260101 @Return 20261231 @Return 20260630 @Return
shot periodisering

# Leasing: 250 000 kr including VAT, a raised first rent of 25 000, 10 % residual value,
# 6 % over 36 monthly periods. Then "Sök Ränta på Leasing" in the Leasing menu (Alt+L, S)
# and the same contract with the fee it gave, 6 178,75 kr including VAT.
keys @Escape @Right @Return 250000 @Return 25000 @Return 10 @Return 6 @Return 36 @Return 12 @Return
shot leasing
keys @alt+l s 250000 @Return 25000 @Return 10 @Return 6178,75 @Return 36 @Return 12 @Return
manual_shot leasing-sok

# Annuitet: the monthly payment of 200 000 kr at 5 % over 10 years; then its amortisation
# plan on the screen (U, Enter on "Bildskärm"), closed again with Esc.
keys @Escape @Right @Return 200000 @Return 5 @Return 10 @Return 12 @Return
shot annuitet
keys U @Return
preview=$(window_titled "^Annuitet$" "the print preview")
sleep 1
manual_shot annuitet-plan "$preview"
keys @Escape
xdotool windowfocus --sync "$window"

# The same plan in its own window ("Visa plan", F4 in the page's fields): the chart above
# the plan by year, the first year opened to its payments, its first three payments
# selected and copied (Shift+Down, Ctrl+C), so that the buttons and the status line at the
# foot say what the window does; closed again with Esc.
keys @Return @F4
plan=$(window_titled "^Amorteringsplan$" "the plan window")
xdotool windowfocus --sync "$plan"
keys @Right @Down @shift+Down @shift+Down @ctrl+c
grab "$plan" "$out/plan.png"
if [ -n "$manual" ]; then cp -- "$out/plan.png" "$manual/numora-plan.png" && echo "$manual/numora-plan.png"; fi
keys @Escape
xdotool windowfocus --sync "$window"

keys @Escape @Right
shot instruktioner

# Räkna again, for the handbook's find: Ctrl+F in the tape's field, 2 500 and Enter select
# the first of the two lines that show it, above the find field, and the line under the
# tape counts them ("1 av 2"); Esc closes the field, Esc leaves the tape, Esc the field.
keys @Left @Left @Left @Left @Left @Left @Return @ctrl+f 2500 @Return
manual_shot sok
keys @Escape @Escape @Escape

# Arkiv → Textstorlek (Alt+A, T): the four sizes, 100 % ticked; closed again with Esc.
keys @alt+a t
manual_shot textstorlek
keys @Escape @Escape @Escape

# Kurs för en dag: an invoice of 1 000 euro dated 2025-04-30, booked at that day's rate
# (Valuta, Aktivera, then Ctrl+D; the date, EUR, the amount, Enter). The bank is never
# asked for a picture: the day is put into Kurser.txt in the data directory first, which
# the panel answers from (the rate is the handbook's example, not a published one).
case ${XDG_DATA_HOME-} in
  /*) rates_dir=$XDG_DATA_HOME/numora ;;
  *) rates_dir=$work/home/.local/share/numora ;;
esac
printf 'Numora kurser 1\n2025-04-30;SEKEURPMI;10.9525\n' >"$rates_dir/Kurser.txt"
keys @alt+v a @ctrl+d 20250430 @Return EUR @Return 1000 @Return
manual_shot dagskurs
keys @Escape
