#!/usr/bin/env bash
# Installs what the build and the tests need, then runs every test: unit and
# rendering tests under AddressSanitizer and UndefinedBehaviorSanitizer, the
# fuzz targets for a bounded time, and finally the whole suite (unit,
# rendering, command line, end-to-end under Xvfb) on the release build.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

ensure_packages "${build_packages[@]}" "${test_packages[@]}"
jobs=$(nproc)

echo "== Sanitizer build: unit and rendering tests"
build_dir build/sanitize -DCMAKE_BUILD_TYPE=Debug -DNUMORRA_SANITIZE=ON -DNUMORRA_TESTS=ON -DNUMORRA_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/sanitize -L 'unit|render' -j "$jobs" --output-on-failure --no-tests=error

if [ -x fuzz/run.sh ]; then
    echo "== Fuzzing: the puzzle-file reader, the tool's line input and inspect, records installed in the game"
    fuzz/run.sh build/fuzz # 25 s a target
fi

echo "== Release build: every test"
# play.sh configures the same directory without tests: every option is set here
# again, and a run that finds no test fails instead of passing.
build_dir build/release -DCMAKE_BUILD_TYPE=Release -DNUMORRA_TESTS=ON -DNUMORRA_BENCH=ON
ctest --test-dir build/release -j "$jobs" --output-on-failure --no-tests=error
