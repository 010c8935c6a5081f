#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puzzle-making speed of numorragenerator beside Debian's qqwing, in one run,
# by CPU time on one core, ROUNDS (default 3) rounds in which the two take
# turns at going first, so that both meet the same machine load:
#   - each level beside qqwing's nearest difficulty (Easy simple, Medium easy,
#     Hard intermediate, Expert expert), COUNT (default 100) puzzles each:
#     milliseconds a puzzle and the ratio, with the lowest and highest ratio
#     of a single round (goals: Hard at most 7 ms and at least 4x qqwing's
#     intermediate, Expert at most 3 ms);
#   - the four together, and the three without Easy and simple (qqwing's
#     simple level is most of its time, so that total alone would hide the
#     others) (goal: at least 10x less CPU in all);
#   - the default set, 4 x 500 on all cores (goal: under 4 s on two cores),
#     with its CPU time.
#
#   bench/generator_vs_qqwing.sh [path/to/numorragenerator]
#
# Without an argument a release build is made in build/bench-release.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
count=${COUNT:-100}

generator=$(generator_binary "${1:-}")

ensure_qqwing
cores=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "numorragenerator vs qqwing $(qqwing --version 2>&1 | head -1)"
/usr/bin/python3 - "${ROUNDS:-3}" "$count" "$generator" "$work" <<'PY'
import resource, statistics, subprocess, sys
rounds, count, generator, work = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
levels = (("easy", "simple"), ("medium", "easy"), ("hard", "intermediate"), ("expert", "expert"))
def cpu(command):
    start = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    end = resource.getrusage(resource.RUSAGE_CHILDREN)
    return end.ru_utime - start.ru_utime + end.ru_stime - start.ru_stime
def ours(level):
    return cpu([generator, "generate", "--dir", work, "--count", count, "--seed", "1", "--jobs", "1", "--level", level])
def peer(difficulty):
    return cpu(["qqwing", "--generate", count, "--difficulty", difficulty, "--one-line"])
# seconds[side][level][round]
seconds = {"ours": {l: [] for l, _ in levels}, "qqwing": {l: [] for l, _ in levels}}
for round in range(rounds):
    for level, difficulty in levels:
        runs = (("ours", lambda: ours(level)), ("qqwing", lambda: peer(difficulty)))
        for side, run in (runs if round % 2 == 0 else runs[::-1]):
            seconds[side][level].append(run())
n = int(count)
def line(name, peer_name, chosen):
    mine = [sum(seconds["ours"][l][r] for l in chosen) for r in range(rounds)]
    theirs = [sum(seconds["qqwing"][l][r] for l in chosen) for r in range(rounds)]
    ratios = sorted(t / m for t, m in zip(theirs, mine))
    puzzles = n * len(chosen)
    print("%-22s %-26s %9.2f %9.2f %8.2fx %6.2f-%.2fx" % (name, peer_name, 1000 * statistics.median(mine) / puzzles,
          1000 * statistics.median(theirs) / puzzles, statistics.median(theirs) / statistics.median(mine),
          ratios[0], ratios[-1]))
print("one core, CPU, %d puzzles a level, median of %d alternating rounds (ratio: qqwing's CPU / ours)" % (n, rounds))
print("%-22s %-26s %9s %9s %9s %s" % ("level", "qqwing", "ms ours", "ms qqwing", "ratio", "rounds' ratios"))
for level, difficulty in levels:
    line(level, difficulty, [level])
line("all four", "all four", [l for l, _ in levels])
line("without easy", "without simple", [l for l, _ in levels[1:]])
PY
default_cpu=$( { /usr/bin/time -f "%e %U %S" "$generator" generate --dir "$work" --seed 1 --jobs "$cores" >/dev/null; } 2>&1 | tail -1)
echo "Default 4 x 500 on $cores cores: $(echo "$default_cpu" | awk '{ printf "%.1f s, %.1f s of CPU", $1, $2 + $3 }')" \
    "(goal: under 4 s on two cores)"
"$generator" inspect "$work"/*.nmp >/dev/null && echo "The files made pass inspect."
