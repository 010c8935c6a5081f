#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puzzle-making speed of numorragenerator beside Debian's qqwing, in one run:
#   - puzzles per second for each level, on one core and on all cores, beside
#     qqwing's rate for its nearest difficulty (simple, easy, intermediate,
#     expert), as ratios;
#   - 4 x 100 puzzles on one core beside qqwing's 100 of each difficulty,
#     by CPU time, ROUNDS (default 3) of each, alternating, so that both meet
#     the same machine load (goal: at least 10x less CPU);
#   - the default set, 4 x 500 on all cores (goal: under 15 s, aim 12 s on a
#     quiet machine), with its CPU time.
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

seconds() { # seconds COMMAND...: wall time of the command, output discarded
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
rate() { awk -v n="$1" -v t="$2" 'BEGIN { printf "%.1f", (t > 0 ? n / t : 0) }'; }

levels=(easy medium hard expert)
peers=(simple easy intermediate expert)
echo "numorragenerator vs qqwing $(qqwing --version 2>&1 | head -1), $count puzzles per level, $cores cores"
printf '%-8s %-13s %12s %12s %12s %10s %10s\n' level qqwing qqwing/s ours-1/s "ours-$cores/s" ratio-1 "ratio-$cores"
for i in 0 1 2 3; do
    peer_time=$(seconds qqwing --generate "$count" --difficulty "${peers[$i]}" --one-line)
    one_time=$(seconds "$generator" generate --dir "$work" --count "$count" --seed 1 --jobs 1 --level "${levels[$i]}")
    all_time=$(seconds "$generator" generate --dir "$work" --count "$count" --seed 1 --jobs "$cores" --level "${levels[$i]}")
    peer_rate=$(rate "$count" "$peer_time")
    one_rate=$(rate "$count" "$one_time")
    all_rate=$(rate "$count" "$all_time")
    printf '%-8s %-13s %12s %12s %12s %9sx %9sx\n' "${levels[$i]}" "${peers[$i]}" "$peer_rate" "$one_rate" "$all_rate" \
        "$(ratio "$one_rate" "$peer_rate")" "$(ratio "$all_rate" "$peer_rate")"
done

/usr/bin/python3 - "${ROUNDS:-3}" "$count" "$generator" "$work" <<'PY'
import resource, statistics, subprocess, sys
rounds, count, generator, work = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
def cpu(command):
    start = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    end = resource.getrusage(resource.RUSAGE_CHILDREN)
    return end.ru_utime - start.ru_utime + end.ru_stime - start.ru_stime
def peer():
    return sum(cpu(["qqwing", "--generate", count, "--difficulty", d, "--one-line"])
               for d in ("simple", "easy", "intermediate", "expert"))
def ours():
    return cpu([generator, "generate", "--dir", work, "--count", count, "--seed", "1", "--jobs", "1"])
seconds = {"ours": [], "qqwing": []}
for round in range(rounds):
    for name, run in ((("ours", ours), ("qqwing", peer)) if round % 2 == 0 else (("qqwing", peer), ("ours", ours))):
        seconds[name].append(run())
ours_cpu, peer_cpu = statistics.median(seconds["ours"]), statistics.median(seconds["qqwing"])
print("4 x %s on one core, CPU, median of %d alternating rounds: numorragenerator %.2f s, qqwing %.2f s: "
      "%.2fx less CPU (goal 10x)" % (count, rounds, ours_cpu, peer_cpu, peer_cpu / ours_cpu))
pairs = sorted(q / o for q, o in zip(seconds["qqwing"], seconds["ours"]))
print("  the rounds' own ratios: %.2fx to %.2fx, median %.2fx" % (pairs[0], pairs[-1], statistics.median(pairs)))
PY
default_cpu=$( { /usr/bin/time -f "%e %U %S" "$generator" generate --dir "$work" --seed 1 --jobs "$cores" >/dev/null; } 2>&1 | tail -1)
echo "Default 4 x 500 on $cores cores: $(echo "$default_cpu" | awk '{ printf "%.1f s, %.1f s of CPU", $1, $2 + $3 }')" \
    "(goal under 15 s, aim 12 s on a quiet machine)"
"$generator" inspect "$work"/*.nmp >/dev/null && echo "The files made pass inspect."
