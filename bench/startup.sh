#!/usr/bin/env bash
# Start-up time of Numora to its first shown window, beside a bare Qt 6 window with one
# QTabWidget (the floor), measured alternately under a private X server by the shared
# perf tools. Prints both medians and their ratio (goal: within 1.5 times the floor).
#   bench/startup.sh [ROUNDS]      (default 11)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
perf=${NUMORA_PERF_DIR:-$root/../shared/perf}
rounds=${1:-11}
build=$root/build-release
(cd "$root" && cmake --preset release >/dev/null)
cmake --build "$build" -j"$(nproc)" --target numora default_register >/dev/null
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/RPD" "$data/Export"
cp "$build/data/Valutor.dta" "$data/"
floor=$("$perf/build_floor.sh")
"$perf/compare.sh" -n "$rounds" "floor=$floor" "numora=env --chdir=$data $build/src/numora"
