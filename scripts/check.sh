#!/usr/bin/env bash
# Builds and runs the whole test suite twice: a normal build, then one under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the thread tests
# under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
# Line tables only: sanitizer reports keep file and line, and the three build
# trees stay small enough for a machine with little free disk.
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
run() {
  local dir=$1; shift
  cmake -S . -B "$dir" "${flags[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}
run build
# The sanitizer builds take over the vocabulary import of the first one
# when its inputs are unchanged.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run build-asan -DQX_SANITIZE=ON -DQX_BENCH=OFF \
  -DQX_VOCAB_FROM="$PWD/build/vocab"
# A passed sanitizer tree is not needed again; free its space for the next.
rm -rf build-asan
# ThreadSanitizer over the multi-threaded session tests only, to keep the
# run short: eight sessions translating at once while the shared data loads.
cmake -S . -B build-tsan "${flags[@]}" -DQX_TSAN=ON -DQX_BENCH=OFF \
  -DQX_VOCAB_FROM="$PWD/build/vocab" >/dev/null
cmake --build build-tsan -j "$jobs" --target test_api_esen test_api_enes
# Run from the compiled data, as ctest does.
for v in esen enes; do
  (cd build-tsan/data && TSAN_OPTIONS=halt_on_error=1 ../tests/test_api_$v --gtest_filter='Threads.*')
done
rm -rf build-tsan
# Reached only when every stage above succeeded (set -e).
echo "stages: 3 passed, 0 failed"
