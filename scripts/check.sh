#!/usr/bin/env bash
# Builds and runs the whole test suite twice: a normal build, then one under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the thread tests
# under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
run() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}
run build
# The sanitizer builds take over the vocabulary import of the first one
# when its inputs are unchanged.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run build-asan -DQX_SANITIZE=ON -DQX_BENCH=OFF \
  -DQX_VOCAB_FROM="$PWD/build/vocab"
# ThreadSanitizer over the multi-threaded session tests only, to keep the
# run short: eight sessions translating at once while the shared data loads.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQX_TSAN=ON -DQX_BENCH=OFF \
  -DQX_VOCAB_FROM="$PWD/build/vocab" >/dev/null
cmake --build build-tsan -j "$jobs" --target test_api_esen test_api_enes
# Run from the compiled data, as ctest does.
for v in esen enes; do
  (cd build-tsan/data && TSAN_OPTIONS=halt_on_error=1 ../tests/test_api_$v --gtest_filter='Threads.*')
done
# Reached only when every stage above succeeded (set -e).
echo "stages: 3 passed, 0 failed"
