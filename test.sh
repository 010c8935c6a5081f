#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the build and the tests need, then builds twice, each time
# with warnings as errors: with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer what runs there, the unit and rendering tests
# and the fuzz targets (which run for a bounded time), with line tables for
# the sanitizers' reports; and with gcc the whole suite as a release build,
# where every test runs (unit, rendering, command line, end-to-end under
# Xvfb). Each build has a folder of its own, apart from play.sh's. (The
# compilers are those of a folder's first configuration.)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

ensure_packages "${build_packages[@]}" "${test_packages[@]}"
ensure_locales "${test_locales[@]}"
jobs=$(nproc)

echo "== Clang build with the sanitizers: unit and rendering tests"
CC=clang CXX=clang++ build_dir build/clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMORRA_FUZZ=ON -DNUMORRA_TESTS=ON \
    -DNUMORRA_BENCH=OFF -DNUMORRA_WERROR=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
    -- unit_and_render_tests fuzzers
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/clang -L 'unit|render' -j "$jobs" --output-on-failure --no-tests=error

echo "== Fuzzing: the puzzle-file reader, the tool's line input and inspect, records installed in the game"
fuzz/run.sh build/clang # 25 s a target

echo "== GCC release build: every test"
CC=gcc CXX=g++ build_dir build/release -DCMAKE_BUILD_TYPE=Release -DNUMORRA_TESTS=ON -DNUMORRA_BENCH=ON \
    -DNUMORRA_WERROR=ON
ctest --test-dir build/release -j "$jobs" --output-on-failure --no-tests=error
