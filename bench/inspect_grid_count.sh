#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# inspect's grid count on the 49,158 17-clue puzzles as records, their
# solutions from puzzles2_17_clue.solved.txt: the canonical form must tell
# apart exactly the 46,301 grids an independent count finds (a grid with
# several 17-clue puzzles counts once). Prints inspect's grid line, its time,
# and whether the count is the expected one (exit 1 when not).
#
#   bench/inspect_grid_count.sh [path/to/numorragenerator]
#
# The puzzle sets are read from $NUMORRA_PUZZLE_DATA (default ../shared/data
# beside the source tree). Without an argument a release build is made in
# build/bench-release.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
expected=${EXPECTED_GRIDS:-46301}
binary=$(generator_binary "${1:-}")
solved=$data_dir/puzzles2_17_clue.solved.txt
if [ ! -f "$solved" ]; then
    echo "not found: $solved" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each line "puzzle solution" becomes a record: givens, solution, 17 clues,
# and a hardest technique (inspect reports what the ladder makes of each,
# which does not change the grid count).
python3 - "$solved" "$work/clue17.nmp" <<'PY'
import struct, sys
records = []
for line in open(sys.argv[1]):
    puzzle, solution = line.split()
    records.append(bytes(int(c) for c in puzzle) + bytes(int(c) for c in solution) + bytes([17, 11]))
with open(sys.argv[2], "wb") as f:
    f.write(struct.pack("<4sBBhi4s", b"NMRA", 1, 4, 164, len(records), bytes(4)))
    f.writelines(records)
PY

start=$(date +%s.%N)
grids=$("$binary" inspect "$work/clue17.nmp" 2>/dev/null | grep '^  grids:' || true)
end=$(date +%s.%N)
printf 'inspect of the 49,158 17-clue puzzles: %.2f s\n%s\n' "$(echo "$end - $start" | bc -l)" "$grids"
found=$(echo "$grids" | sed -n 's/^  grids: \([0-9]*\) distinct.*/\1/p')
if [ "$found" = "$expected" ]; then
    echo "distinct grids: $found, as expected"
else
    echo "distinct grids: ${found:-none reported}, expected $expected"
    exit 1
fi
