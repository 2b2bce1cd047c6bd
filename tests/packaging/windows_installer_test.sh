#!/bin/bash
# The Windows installer under Wine, as a user meets it: a silent install (/S) into Program
# Files of a fresh Wine prefix (a fresh user, a fresh %APPDATA%), the Start menu entry and
# the .remsa file type in place; the installed program started through the Start menu's
# program with nothing but the installed DLLs, on Qt's Windows platform under a private
# Xvfb server, which makes %APPDATA%\Numora with the shipped register and manual, then
# asked to close as Windows asks a program to (WM_CLOSE) and ending cleanly; a silent
# uninstall that removes the program and keeps the user's data.
#
#   windows_installer_test.sh INSTALLER WINE_RUN WORK_DIR
set -uo pipefail
installer=$1 wine_run=$2 work=$3
[ -f "$installer" ] || { echo "no installer: $installer (scripts/windows.sh package makes it)"; exit 1; }

failures=0
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}

rm -rf "$work"
mkdir -p "$work"
export NUMORA_WINE_PREFIX=$work/prefix
export NUMORA_WINE_PATH=  # only the installed DLLs
export NUMORA_WINE_TIMEOUT=300
wine() { "$wine_run" "$@"; }

program_files="$NUMORA_WINE_PREFIX/drive_c/Program Files/Numora"
start_menu="$NUMORA_WINE_PREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"

wine "$installer" /S
check "the silent install ends with 0" [ $? -eq 0 ]
for f in numora.exe numora-start.exe avinstallera.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll \
  libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
  qt.conf qt_sv.qm fonts/LiberationSans-Regular.ttf fonts/LiberationMono-Regular.ttf Valutor.dta numora.html numora.ico; do
  check "installed: $f" [ -f "$program_files/$f" ]
done
check "no Qt DLL that nothing uses (Qt6Test.dll)" [ ! -e "$program_files/Qt6Test.dll" ]
check "the Start menu entry Numora" [ -f "$start_menu/Numora.lnk" ]
check "the .remsa type is Numora's" bash -c "'$wine_run' reg query 'HKLM\\Software\\Classes\\.remsa' | grep -q Numora.Remsa"
check ".remsa files open with numora-start.exe" bash -c \
  "'$wine_run' reg query 'HKLM\\Software\\Classes\\Numora.Remsa\\shell\\open\\command' | grep -q 'numora-start.exe\" \"%1\"'"

appdata="$NUMORA_WINE_PREFIX/drive_c/users/$(id -un)/AppData/Roaming/Numora"
check "no data directory before the first start" [ ! -e "$appdata" ]

# The program from the Start menu's program, on a private X server: the Windows platform.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 2
DISPLAY=$display wine "C:\\Program Files\\Numora\\numora-start.exe" >"$work/program.log" 2>&1 &
launcher=$!
# Up and running once the window keeps the tape: its lock file is there.
for _ in $(seq 1 240); do
  [ -f "$appdata/Remsa.las" ] && break
  sleep 0.5
done
check "the program made its data directory with the shipped register" cmp -s "$appdata/Valutor.dta" "$program_files/Valutor.dta"
check "and the manual" cmp -s "$appdata/numora.html" "$program_files/numora.html"
check "and RPD and Export" [ -d "$appdata/RPD" -a -d "$appdata/Export" ]
check "the window started (it holds the kept tape's lock)" [ -f "$appdata/Remsa.las" ]
# WM_CLOSE reaches only windows already made: the lock comes before the window shows, so
# the question is put again until the program has ended (a second WM_CLOSE finds none).
for _ in $(seq 1 30); do
  sleep 2
  kill -0 $launcher 2>/dev/null || break
  DISPLAY=$display wine taskkill /IM numora.exe >>"$work/taskkill.log" 2>&1
done
wait $launcher
status=$?
check "asked to close, the program ends with 0 (status $status)" [ $status -eq 0 ]
kill $xvfb 2>/dev/null

printf 'the user changed this\r\n' >>"$appdata/Valutor.dta"
cp "$appdata/Valutor.dta" "$work/register-before"
# As Windows runs it: the uninstaller copies itself to the temporary folder, starts the copy
# and ends at once; the copy removes the program. Wait for that, a minute at most.
wine "$program_files/avinstallera.exe" /S
check "the silent uninstall ends with 0" [ $? -eq 0 ]
for _ in $(seq 1 120); do
  [ -e "$program_files" ] || [ -e "$start_menu/Numora.lnk" ] || break
  sleep 0.5
done
sleep 1
check "the program is gone" [ ! -e "$program_files/numora.exe" ]
check "no file of the program is left" bash -c "[ ! -d '$program_files' ] || [ -z \"\$(find '$program_files' -type f ! -name avinstallera.exe)\" ]"
check "the Start menu entry is gone" [ ! -e "$start_menu/Numora.lnk" ]
check "the .remsa type is gone" bash -c "! '$wine_run' reg query 'HKLM\\Software\\Classes\\.remsa' >/dev/null 2>&1"
check "the user's data stays, register and all" cmp -s "$appdata/Valutor.dta" "$work/register-before"

WINEPREFIX=$NUMORA_WINE_PREFIX /usr/lib/wine/wineserver -k 2>/dev/null  # nothing of the test's Wine stays behind
[ $failures -eq 0 ] && echo "the installer test passed" || echo "$failures checks failed"
[ $failures -eq 0 ]
