#!/bin/bash
# Puts the Windows program together for its installer, in the directory given:
#   numora.exe, numora-start.exe, the icon, qt.conf
#   the DLLs they import, found by walking the imports (objdump -p) from the programs and
#   the plugins: Qt's from Qt's bin/, MinGW's C++ library, unwinder and threads
#   platforms\qwindows.dll (and qoffscreen.dll, for a start without a display),
#   styles\qwindowsvistastyle.dll, tls\qschannelbackend.dll when the program uses Qt Network
#   qt_sv.qm (Qt's own Swedish texts), fonts\ (the Liberation fonts the window and the
#   printouts are laid out with), Valutor.dta and the manual with its pictures
# and beside it <dir>.files.nsh: the uninstaller's list of exactly these files.
set -euo pipefail
[ $# -eq 9 ] || { echo "usage: stage.sh DIR NUMORA.EXE NUMORA-START.EXE QT_PREFIX VALUTOR.DTA MANUAL_DIR FONT_DIR QT_SV.QM MINGW_DLL:MINGW_DLL:..." >&2; exit 2; }
stage=$1 program=$2 launcher=$3 qt=$4 register=$5 manual=$6 fonts=$7 qm=$8
IFS=':' read -r -a mingw_dlls <<<"$9"
here=$(cd "$(dirname "$0")" && pwd)
objdump=x86_64-w64-mingw32-objdump

rm -rf "$stage"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/fonts"
cp "$program" "$launcher" "$here/numora.ico" "$register" "$qm" "$stage/"
cp "$manual/numora.html" "$manual"/numora-*.png "$stage/"
cp "$fonts"/*.ttf "$stage/fonts/"
cp "$qt/plugins/platforms/qwindows.dll" "$qt/plugins/platforms/qoffscreen.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
# Relative to qt.conf: plugins, Qt's catalogue and the offscreen platform's fonts beside the program.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = .\r\nLibraries = .\r\n' >"$stage/qt.conf"

# Where an imported DLL may come from; anything else is Windows' own.
find_dll() {
  local name=$1 dll
  [ -f "$qt/bin/$name" ] && { echo "$qt/bin/$name"; return; }
  for dll in "${mingw_dlls[@]}"; do
    [ "$(basename "$dll")" = "$name" ] && { echo "$dll"; return; }
  done
  return 0
}

imports() { "$objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p'; }

queue=("$stage/numora.exe" "$stage/numora-start.exe" "$stage"/platforms/*.dll "$stage"/styles/*.dll)
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r name; do
    [ -f "$stage/$name" ] && continue
    found=$(find_dll "$name")
    [ -n "$found" ] || continue
    cp "$found" "$stage/$name"
    queue+=("$stage/$name")
    if [ "$name" = Qt6Network.dll ]; then
      mkdir -p "$stage/tls"
      cp "$qt/plugins/tls/qschannelbackend.dll" "$stage/tls/"
      queue+=("$stage/tls/qschannelbackend.dll")
    fi
  done < <(imports "$file" | tr -d '\r')
done

# The uninstaller's list: every file, then the folders, deepest first.
{
  (cd "$stage" && find . -type f | sort) | sed 's|^\./||; s|/|\\|g; s|^|  Delete "$INSTDIR\\|; s|$|"|'
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | sed 's|^\./||; s|/|\\|g; s|^|  RMDir "$INSTDIR\\|; s|$|"|'
} >"$stage.files.nsh"
