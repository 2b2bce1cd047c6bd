#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer in its own
# build directory and runs every test program. Any sanitizer report ends the test process
# with an error, and so fails the run. The core test programs also run LeakSanitizer; the
# widget test programs do not, because Qt's platform and font libraries keep allocations
# until exit that LeakSanitizer cannot tell from ours (their memory is watched by the soak's
# flat-memory check instead). scripts/lsan.supp lists fontconfig's caches only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build=${NUMORA_SANITIZE_BUILD_DIR:-$root/build-sanitize}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMORA_TESTS=ON -DNUMORA_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
asan=abort_on_error=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
status=0
for program in "$build"/tests/*_tests; do
  case "$program" in
    *_ui_tests) leaks=0 ;;
    *) leaks=1 ;;
  esac
  # The soak's long run is scripts/soak.sh; here it runs its short session.
  if (cd "$build/tests" && ASAN_OPTIONS=$asan:detect_leaks=$leaks "$program" --gtest_brief=1 >"$program.sanitize.log" 2>&1); then
    echo "$(basename "$program"): $(grep -Eo '[0-9]+ tests? from [0-9]+ test suites? ran' "$program.sanitize.log" | tail -1), no sanitizer report"
  else
    echo "$(basename "$program"): FAILED"
    tail -60 "$program.sanitize.log"
    status=1
  fi
done
exit $status
