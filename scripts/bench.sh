#!/usr/bin/env bash
# Builds and runs every benchmark (bench/*_bench.cpp), then the start-up comparison.
#   scripts/bench.sh            all of them
#   scripts/bench.sh tape       only bench_tape (any bench/<name>_bench.cpp)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build=$root/build-bench
(cd "$root" && cmake --preset bench >/dev/null)
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in "$root"/bench/*_bench.cpp; do n=$(basename "$f" _bench.cpp); names+=("$n"); done
fi
export QT_QPA_PLATFORM=offscreen
for n in "${names[@]}"; do
  cmake --build "$build" -j"$(nproc)" --target "bench_$n"
  "$build/bench/bench_$n" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
done
[ $# -eq 0 ] && "$root/bench/startup.sh"
exit 0
