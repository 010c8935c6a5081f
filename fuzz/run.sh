#!/usr/bin/env bash
# Builds the puzzle-file fuzzer with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs it for a bounded time from a small
# seed corpus made here.
#   fuzz/run.sh [BUILD_DIR]      FUZZ_SECONDS=N to change the time (60 s)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/fuzz}
seconds=${FUZZ_SECONDS:-60}
mkdir -p "$build"
build=$(cd "$build" && pwd)

clang++ -std=c++20 -g -O1 -Wall -Wextra -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$source_dir" "$source_dir/fuzz/puzzle_file_fuzz.cpp" "$source_dir/puzzles/puzzle_file.cpp" \
    -o "$build/puzzle_file_fuzz"

# Seeds: good files of 1 and 3 records, headers cut short, a count beyond
# the data, damaged digits, a negative count.
rm -rf "$build/seeds" "$build/corpus"
mkdir -p "$build/seeds" "$build/corpus"
/usr/bin/python3 - "$build/seeds" <<'PY'
import struct, sys, os
out = sys.argv[1]
def header(count, level=1, version=1, size=164, magic=b"NMRA"):
    return magic + struct.pack("<BBhi", version, level, size, count) + b"\0" * 4
def record(variant=0, givens=30, technique=8):
    solution = bytes((((r * 3 + r // 3 + c) % 9) + variant) % 9 + 1 for r in range(9) for c in range(9))
    clues = bytes(solution[k] if (k * 37) % 81 < givens else 0 for k in range(81))
    return clues + solution + bytes([givens, technique])
damaged = bytearray(record()); damaged[0] = 200
seeds = {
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
}
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
PY

"$build/puzzle_file_fuzz" -max_total_time="$seconds" -max_len=1024 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/" \
    "$build/corpus" "$build/seeds"
