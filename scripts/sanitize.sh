#!/usr/bin/env bash
# Builds the test programs with AddressSanitizer and UndefinedBehaviorSanitizer in their own
# build directory and runs them. By default these are the core test programs (everything
# that computes, without Qt); NUMORA_SANITIZE_UI=1 adds the widget test programs, which take
# a long time to build under the sanitizers and have not yet had a complete run here. Any sanitizer report ends the test process
# with an error, and so fails the run. The core test programs also run LeakSanitizer; the
# widget test programs do not, because Qt's platform and font libraries keep allocations
# until exit that LeakSanitizer cannot tell from ours (their memory is watched by the soak's
# flat-memory check instead). scripts/lsan.supp lists fontconfig's caches only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build=${NUMORA_SANITIZE_BUILD_DIR:-$root/build-sanitize}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMORA_TESTS=ON -DNUMORA_SANITIZE=ON >/dev/null
if [ "${NUMORA_SANITIZE_UI:-0}" = 1 ]; then
  cmake --build "$build" -j"$(nproc)"
else
  targets=()
  for dir in core app tape currency finance report links; do
    for f in "$root/tests/$dir"/*_test.cpp; do
      case "$f" in
        *_page_test.cpp | *_form_test.cpp | *_ui_test.cpp | *'*'*) ;;
        *) targets+=("${dir}_core_tests"); break ;;
      esac
    done
  done
  cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
  rm -f "$build"/tests/*_ui_tests  # stale widget programs of an earlier full build
fi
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
