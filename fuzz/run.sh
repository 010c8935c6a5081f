#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) through CMake (NUMORRA_FUZZ=ON) and runs each
# for a bounded time from a small seed corpus made here. A build folder that
# is already configured with NUMORRA_FUZZ (test.sh's sanitizer build) is used
# as it is; a new one is configured here with the fuzz targets alone.
#   fuzz/run.sh [BUILD_DIR] [TARGET...]
#   FUZZ_SECONDS=N  seconds per target (25); FUZZ_RUNS=N  stop each after N runs
#   FUZZ_KEEP=1     keep each target's corpus between runs
#   FUZZ_JOBS=N     targets run at once (the number of processors), each on a
#                   processor of its own for its whole time
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/fuzz}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(puzzle_file_fuzz line_reader_fuzz inspect_fuzz record_install_fuzz)
seconds=${FUZZ_SECONDS:-25}
mkdir -p "$build"
build=$(cd "$build" && pwd)

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$source_dir" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMORRA_FUZZ=ON -DNUMORRA_TESTS=OFF -DNUMORRA_BENCH=OFF
elif ! grep -qx 'NUMORRA_FUZZ:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "$build is configured without NUMORRA_FUZZ=ON: give the fuzz targets a build folder of their own" >&2
    exit 2
fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

# Seeds. Puzzle files: good files of 1 and 3 records, headers cut short, a
# count beyond the data, damaged digits, a negative count. Lists: puzzles in
# both notations, comments, white space, a character beyond ASCII, a long
# line. Records to install: a valid grid with its clues and a few actions.
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds"/{files,lists,records}
PYTHONPATH=$source_dir/tests/support /usr/bin/python3 - "$seeds" "$source_dir/tests/cli/data/solve_puzzles.txt" <<'PY'
import sys, os
import puzzle_files
out, puzzles = sys.argv[1], sys.argv[2]
def header(count, level=1):
    return puzzle_files.header(level, count)
def grid(variant=0):
    return bytes((((r * 3 + r // 3 + c) % 9) + variant) % 9 + 1 for r in range(9) for c in range(9))
def record(variant=0, givens=30, technique=8):
    solution = grid(variant)
    clues = bytes(solution[k] if (k * 37) % 81 < givens else 0 for k in range(81))
    return puzzle_files.record(clues, solution, givens, technique)
damaged = bytearray(record()); damaged[0] = 200
files = {
    "one": header(1) + record(),
    "three": header(3, level=4) + record(0) + record(1, 25, 3) + record(2, 81, 11),
    "short-header": header(1)[:7],
    "eight": header(1)[:8],
    "ten": header(1)[:10],
    "beyond": header(5) + record() + record(1),
    "cut": header(1) + record()[:100],
    "damaged": header(1) + bytes(damaged),
    "negative": header(-1) + record(),
    "empty-file": header(0),
    "trailing": header(1) + record() + b"\xff" * 40,
    "duplicates": header(3) + record() * 3,
}
for name, data in files.items():
    open(os.path.join(out, "files", name), "wb").write(data)
lines = [l for l in open(puzzles).read().splitlines() if l.strip()]
lists = {
    "puzzles": "\n".join(lines) + "\n",
    "mixed": "# comment\n\n  " + lines[0] + "  trailing words\n" + lines[-1].replace(".", "0") + "\r\n1234\n",
    "unicode": "\u00e9" * 81 + "\n" + lines[0][:40] + "\u2460" + lines[0][41:] + "\n",
    "long": "1" * 5000 + "\n" + lines[0] + "\n",
}
for name, text in lists.items():
    open(os.path.join(out, "lists", name), "wb").write(b"\x01" + text.encode())
for variant in range(3):
    solution = grid(variant)
    data = bytes(d - 1 for d in solution) + bytes((k * 7 + variant) % 2 for k in range(81)) + bytes([30, 3 + variant, variant])
    open(os.path.join(out, "records", "grid%d" % variant), "wb").write(data + bytes(range(0, 64, 3)))
PY

run_target() { # run_target NAME SEEDS MAX_LEN [libFuzzer options...]
    local name=$1 seed_dir=$2 max_len=$3
    shift 3
    local corpus=$build/corpus/$name
    [ "${FUZZ_KEEP:-0}" = 1 ] || rm -rf "$corpus"
    mkdir -p "$corpus"
    local limit=(-max_total_time="$seconds")
    [ -z "${FUZZ_RUNS:-}" ] || limit=(-runs="$FUZZ_RUNS")
    # fontconfig's caches (reached by the board drawing) live until exit.
    LSAN_OPTIONS=suppressions=$source_dir/tests/lsan.supp "$build/fuzz/$name" "${limit[@]}" -max_len="$max_len" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/$name-" "$@" "$corpus" "$seed_dir"
}
run_named() { # run_named TARGET: the target with its seeds and input size
    case $1 in
    puzzle_file_fuzz) run_target puzzle_file_fuzz "$seeds/files" 1024 ;;
    inspect_fuzz) run_target inspect_fuzz "$seeds/files" 2048 -close_fd_mask=2 ;;
    line_reader_fuzz) run_target line_reader_fuzz "$seeds/lists" 12000 -close_fd_mask=2 ;;
    record_install_fuzz) run_target record_install_fuzz "$seeds/records" 512 ;;
    *) echo "unknown fuzz target $1" >&2; return 2 ;;
    esac
}

# FUZZ_JOBS targets at a time, each writing to a log of its own that is shown
# when it ends; any target that fails fails the run.
jobs=${FUZZ_JOBS:-$(nproc)}
failed=0
for ((first = 0; first < ${#targets[@]}; first += jobs)); do
    batch=("${targets[@]:first:jobs}")
    pids=()
    for target in "${batch[@]}"; do
        run_named "$target" > "$build/$target.log" 2>&1 &
        pids+=($!)
    done
    for i in "${!batch[@]}"; do
        status=0
        wait "${pids[$i]}" || status=$?
        echo "== ${batch[$i]}"
        cat "$build/${batch[$i]}.log"
        [ "$status" -eq 0 ] || { echo "== ${batch[$i]} failed ($status)"; failed=1; }
    done
done
exit $failed
