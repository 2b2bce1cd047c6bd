#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the core instrumented for coverage, with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each for a bounded time on its
# committed seed corpus in fuzz/corpus/<target>/. A crash, a failed check, a leak or a
# timeout fails the run; the input that did it is left in <build>/artifacts/ to be fixed
# and then kept in the corpus.
#   NUMORA_FUZZ_SECONDS  seconds per target (default 60)
#   NUMORA_FUZZ_BUILD_DIR build directory (default build-fuzz)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build=${NUMORA_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${NUMORA_FUZZ_SECONDS:-60}
targets=(register entry tape report tape_file tape_journal settings riksbank kept_rates)
(cd "$root" && cmake --preset fuzz -B "$build" >/dev/null)
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
mkdir -p "$build/artifacts"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  # New inputs go to a scratch corpus so that the committed seeds stay small.
  scratch="$build/corpus/$t"
  mkdir -p "$scratch"
  log="$build/fuzz_$t.log"
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/${t}-" "$scratch" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz_$t: $runs executions in ${seconds} s, no failure"
  else
    echo "fuzz_$t: FAILED (see $log)"
    grep -E "ERROR|SUMMARY|Test unit written|==[0-9]+==" "$log" | head -20 || true
    status=1
  fi
done
exit $status
