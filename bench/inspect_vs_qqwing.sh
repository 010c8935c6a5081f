#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# inspect beside Debian's qqwing on the same records, by CPU time (user +
# system), ROUNDS (default 5) rounds in which the two take turns at going
# first: `numorragenerator inspect` on the four files of a default set (4 x
# COUNT, default 500, --seed 1), and `qqwing --solve --count-solutions` on
# the same puzzles as lines. Both read every puzzle and prove its solution
# unique; inspect also grades each by the ladder and counts its grid. Prints
# each round, the medians, the ratio (qqwing's CPU / inspect's) with the
# lowest and highest of a single round, and the goal (at least 10x).
#
#   bench/inspect_vs_qqwing.sh [path/to/numorragenerator]
#
# Without an argument a release build is made in build/bench-release.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
generator=$(generator_binary "${1:-}")
ensure_qqwing
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$generator" generate --dir "$work" --count "${COUNT:-500}" --seed 1 >/dev/null
PYTHONPATH=$source_dir/tests/support python3 - "$work" <<'PY'
import os, sys
from puzzle_files import FILES, raw_records, read_file
work = sys.argv[1]
with open(os.path.join(work, "lines.txt"), "w") as out:
    for name in FILES:
        for record in raw_records(read_file(os.path.join(work, name))):
            out.write("".join(str(d) if d else "." for d in record[:81]) + "\n")
PY

python3 - "${ROUNDS:-5}" "$generator" "$work" <<'PY'
import os, resource, statistics, subprocess, sys
rounds, generator, work = int(sys.argv[1]), sys.argv[2], sys.argv[3]
files = sorted(os.path.join(work, f) for f in os.listdir(work) if f.endswith(".nmp"))
lines = os.path.join(work, "lines.txt")
count = sum(1 for _ in open(lines))
def cpu(command, stdin=None):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(stdin) if stdin else open(os.devnull) as source:
        subprocess.run(command, stdin=source, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
runs = {"inspect": lambda: cpu([generator, "inspect", *files]),
        "qqwing": lambda: cpu(["qqwing", "--solve", "--count-solutions"], lines)}
seconds = {name: [] for name in runs}
for round in range(rounds):
    for name in (list(runs) if round % 2 == 0 else list(runs)[::-1]):
        seconds[name].append(runs[name]())
    print("round %d: inspect %.3f s, qqwing %.3f s" % (round + 1, seconds["inspect"][-1], seconds["qqwing"][-1]))
ratios = sorted(q / i for q, i in zip(seconds["qqwing"], seconds["inspect"]))
ours, theirs = statistics.median(seconds["inspect"]), statistics.median(seconds["qqwing"])
print("%d records: inspect %.1f us a record, qqwing %.1f us; ratio %.2fx (rounds %.2f-%.2fx; goal at least 10x)"
      % (count, 1e6 * ours / count, 1e6 * theirs / count, theirs / ours, ratios[0], ratios[-1]))
PY
