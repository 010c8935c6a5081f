#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two builds of numorragenerator solving the same puzzles, alternating run by
# run so that both meet the same machine load; prints the CPU time of each
# (median and fastest of the rounds) and their ratio. For a change suspected
# of slowing the solve path: build the commit before it in a folder of its
# own and compare.
#
#   bench/solve_two_builds.sh NEW_BINARY OLD_BINARY [PUZZLE_FILE]
#
# The default puzzles are the first 16,000 of the 17-clue set in
# $NUMORRA_PUZZLE_DATA (default ../shared/data beside the source tree).
# ROUNDS (default 30) runs of each.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
[ $# -ge 2 ] || { echo "usage: $0 NEW_BINARY OLD_BINARY [PUZZLE_FILE]" >&2; exit 2; }
new=$1 old=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
puzzles=${3:-}
if [ -z "$puzzles" ]; then
    puzzles=$work/puzzles
    awk '!/^#/ && NF && ++n <= 16000' "$data_dir/puzzles2_17_clue" > "$puzzles"
fi
cmp -s <("$new" solve --level 4 "$puzzles") <("$old" solve --level 4 "$puzzles") ||
    echo "note: the two builds answer differently" >&2

/usr/bin/python3 - "${ROUNDS:-30}" "$puzzles" "$new" "$old" <<'PY'
import resource, statistics, subprocess, sys
rounds, puzzles, programs = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
seconds = {program: [] for program in programs}
for round in range(rounds):
    for program in programs if round % 2 == 0 else programs[::-1]:
        start = resource.getrusage(resource.RUSAGE_CHILDREN)
        subprocess.run([program, "solve", "--level", "4", puzzles], stdout=subprocess.DEVNULL, check=True)
        end = resource.getrusage(resource.RUSAGE_CHILDREN)
        seconds[program].append(end.ru_utime - start.ru_utime + end.ru_stime - start.ru_stime)
lines = sum(1 for _ in open(puzzles))
print("%d puzzles, %d rounds each, CPU seconds" % (lines, rounds))
for name, program in zip(("new", "old"), programs):
    print("%-4s median %.4f  fastest %.4f  %s" % (name, statistics.median(seconds[program]), min(seconds[program]), program))
new, old = (statistics.median(seconds[p]) for p in programs)
print("new/old by median: %.3f; by fastest: %.3f" % (new / old, min(seconds[programs[0]]) / min(seconds[programs[1]])))
PY
