#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Scale of the tool's input paths, timed in one run:
#  - import of 10^6 lines holding 50 distinct puzzles (each graded once,
#    every other line a duplicate found by its fingerprint), against
#    `sort -u` of the same list as the peer that does the least a
#    de-duplicating reader must do;
#  - inspect of a file of 10^6 distinct records (every one solved and graded)
#    and of a sparse file of 10^6 records of zeros, against `sha256sum` of
#    the same distinct file as the peer that only reads it.
# Prints seconds, rates and the ratios.
#
#   bench/hostile_scale.sh [path/to/numorragenerator]
#
# Without an argument a release build is made in build/bench-release.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
binary=$(generator_binary "${1:-}")
lines=${LINES_COUNT:-1000000}
records=${RECORDS_COUNT:-1000000}
sparse=${SPARSE_COUNT:-1000000}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$binary" generate --dir "$work/made" --count 13 --seed 1 >/dev/null
PYTHONPATH=$source_dir/tests/support python3 - "$work" "$lines" "$records" "$sparse" <<'PY'
import itertools, os, sys
from puzzle_files import FILES, header, offset, raw_records, read_file
work, lines, records, sparse = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
made = []
for name in FILES:
    made += raw_records(read_file(os.path.join(work, "made", name)))
distinct = ["".join(str(d) if d else "." for d in r[:81]) for r in made[:50]]
with open(os.path.join(work, "list.txt"), "w") as f:
    f.write("".join(distinct[i % 50] + "\n" for i in range(lines)))
# Distinct records: the made puzzles with their digits renamed, each puzzle
# by each renaming in turn (13 x 9! of them, enough for any count asked).
with open(os.path.join(work, "many.nmp"), "wb") as f:
    f.write(header(1, records))
    easy = made[:13]
    renamings = itertools.permutations(range(1, 10))
    for i in range(records):
        if i % len(easy) == 0:
            table = bytes([0]) + bytes(next(renamings)) + bytes(range(10, 256))
        r = easy[i % len(easy)]
        f.write(r[:162].translate(table) + r[162:])
with open(os.path.join(work, "sparse.nmp"), "wb") as f:
    f.write(header(1, sparse))
    f.truncate(offset(sparse))
PY

seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null 2>&1 || true; end=$(date +%s.%N); echo "$end - $start" | bc -l; }

mkdir "$work/dir"
import_s=$(seconds "$binary" import "$work/list.txt" --dir "$work/dir")
sort_s=$(seconds sort -u "$work/list.txt")
inspect_s=$(seconds "$binary" inspect "$work/many.nmp")
sparse_s=$(seconds "$binary" inspect "$work/sparse.nmp")
sha_s=$(seconds sha256sum "$work/many.nmp")

printf 'import of %d lines, 50 distinct: %.2f s (%.0f lines/s); sort -u of it: %.2f s; ratio %.1f\n' \
    "$lines" "$import_s" "$(echo "$lines / $import_s" | bc -l)" "$sort_s" "$(echo "$import_s / $sort_s" | bc -l)"
printf 'inspect of %d distinct records: %.2f s (%.0f records/s); sha256sum of it: %.2f s; ratio %.1f\n' \
    "$records" "$inspect_s" "$(echo "$records / $inspect_s" | bc -l)" "$sha_s" "$(echo "$inspect_s / $sha_s" | bc -l)"
printf 'inspect of a sparse file of %d records of zeros: %.2f s (%.0f records/s)\n' \
    "$sparse" "$sparse_s" "$(echo "$sparse / $sparse_s" | bc -l)"
