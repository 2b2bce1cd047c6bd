#!/usr/bin/env bash
# Builds Numora and starts it in a ready data directory (run/ beside the sources):
# the shipped register, the manual, RPD/ and Export/. An existing register there is kept,
# and so is the tape the program keeps there between runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
(cd "$root" && cmake --preset release >/dev/null)
cmake --build "$root/build-release" -j"$(nproc)" --target numora default_register
data=${NUMORA_DATA_DIR:-$root/run}
mkdir -p "$data/RPD" "$data/Export"
[ -e "$data/Valutor.dta" ] || cp "$root/build-release/data/Valutor.dta" "$data/Valutor.dta"
for f in "$root"/data/manual/*; do [ -e "$f" ] && cp -f "$f" "$data/"; done
# A tape file to open (scripts/run.sh FILE) is named from where the script was started.
if [ $# -gt 0 ] && [ "${1#/}" = "$1" ]; then
  file=$PWD/$1
  shift
  set -- "$file" "$@"
fi
cd "$data"
exec "$root/build-release/src/numora" "$@"
