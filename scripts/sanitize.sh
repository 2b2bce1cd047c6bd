#!/usr/bin/env bash
# Builds every test program with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer in its own build directory and runs them all, the widget programs on the
# offscreen platform. Any sanitizer report ends the test process with an error, and so fails
# the run. scripts/lsan.supp lists fontconfig's caches, which live until the process ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build=${NUMORA_SANITIZE_BUILD_DIR:-$root/build-sanitize}
(cd "$root" && cmake --preset sanitize -B "$build" >/dev/null)
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
asan=abort_on_error=1:detect_stack_use_after_return=1:detect_leaks=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
status=0
for program in "$build"/tests/*_tests; do
  # The soak's long run is scripts/soak.sh; here it runs its short session.
  if (cd "$build/tests" && ASAN_OPTIONS=$asan "$program" --gtest_brief=1 >"$program.sanitize.log" 2>&1); then
    echo "$(basename "$program"): $(grep -Eo '[0-9]+ tests? from [0-9]+ test suites? ran' "$program.sanitize.log" | tail -1), no sanitizer report"
  else
    echo "$(basename "$program"): FAILED"
    tail -60 "$program.sanitize.log"
    status=1
  fi
done
exit $status
