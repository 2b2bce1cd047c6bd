#!/usr/bin/env bash
# Line and branch coverage of src/ per layer: builds the tests with --coverage in their own
# build directory, runs the suite on the offscreen platform and sums gcovr's figures by
# folder. A map of what no test runs, not a gate: a failing test is reported and the figures
# are still printed. Branches that only throw, and those gcov marks unreachable, are left
# out: they are the compiler's, not the program's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build=${NUMORA_COVERAGE_BUILD_DIR:-$root/build-coverage}
(cd "$root" && cmake --preset coverage -B "$build" >/dev/null)
cmake --build "$build" -j"$(nproc)"
find "$build" -name '*.gcda' -delete
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest -j"$(nproc)" --timeout 600 -LE 'calc|installer' >"$build/coverage-ctest.log" 2>&1) ||
  echo "Some tests failed (see $build/coverage-ctest.log); the figures below are what ran."
gcovr --root "$root" --filter "$root/src/" --exclude-throw-branches --exclude-unreachable-branches \
  --json-summary "$build/coverage.json" "$build" >/dev/null
python3 - "$build/coverage.json" <<'PY'
import json, sys
layers = {}
for f in json.load(open(sys.argv[1]))["files"]:
    parts = f["filename"].split("/")
    layer = "/".join(parts[1:3] if len(parts) > 3 and parts[2] == "ui" else parts[1:2])
    sums = layers.setdefault(layer, [0, 0, 0, 0])
    for i, key in enumerate(("line_covered", "line_total", "branch_covered", "branch_total")):
        sums[i] += f[key]
def pct(a, b):
    return f"{100.0 * a / b:5.1f} %" if b else "    –  "
print(f"| layer | lines | | branches | |")
print(f"|---|---|---|---|---|")
total = [0, 0, 0, 0]
for layer in sorted(layers):
    lc, lt, bc, bt = layers[layer]
    total = [t + v for t, v in zip(total, layers[layer])]
    print(f"| `src/{layer}` | {pct(lc, lt)} | {lc}/{lt} | {pct(bc, bt)} | {bc}/{bt} |")
lc, lt, bc, bt = total
print(f"| all | {pct(lc, lt)} | {lc}/{lt} | {pct(bc, bt)} | {bc}/{bt} |")
PY
