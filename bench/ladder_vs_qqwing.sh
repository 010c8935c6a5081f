#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Ladder throughput: `numorragenerator solve` (every puzzle stepped through the
# technique ladder at level 4 until no step helps) against Debian's
# `qqwing --solve --stats` (its own techniques plus guessing) on the same
# mixed puzzles, timed in the same run. Prints puzzles per second and the ratio.
#
#   bench/ladder_vs_qqwing.sh [path/to/numorragenerator]
#
# Without an argument a release build is made in build/bench-release. The
# puzzle sets are read from $NUMORRA_PUZZLE_DATA (default ../shared/data beside
# the source tree). ROUNDS (default 5) runs of each; the fastest counts.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
rounds=${ROUNDS:-5}

binary=$(generator_binary "${1:-}")

ensure_qqwing

for set in puzzles2_17_clue puzzles3_magictour_top1465 puzzles6_forum_hardest_1106 \
           "puzzles5_forum_hardest_1905_11+"; do
    [ -r "$data_dir/$set" ] || { echo "missing puzzle set: $data_dir/$set" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Mixed difficulty: 17-clue puzzles (mostly solved by the ladder), and three
# lists of hard ones (mostly stuck after some progress).
grep -v '^#' "$data_dir/puzzles2_17_clue" | awk 'NR % 49 == 1' | head -1000 | grep . > "$work/17_clue" || true
grep -v '^#' "$data_dir/puzzles3_magictour_top1465" | grep . > "$work/top1465" || true
grep -v '^#' "$data_dir/puzzles6_forum_hardest_1106" | grep . > "$work/hardest_1106" || true
grep -v '^#' "$data_dir/puzzles5_forum_hardest_1905_11+" | awk 'NR % 97 == 1' | head -500 | grep . \
    > "$work/hardest_1905" || true
parts=(17_clue top1465 hardest_1106 hardest_1905)
(cd "$work" && cat "${parts[@]}") > "$work/mixed"

# best_nanoseconds FILE COMMAND...: the fastest of the rounds, stdin from FILE.
best_nanoseconds() {
    local file=$1 best=""
    shift
    for _ in $(seq "$rounds"); do
        local start end
        start=$(date +%s%N)
        "$@" < "$file" > "$work/out.txt"
        end=$(date +%s%N)
        local elapsed=$((end - start))
        if [ -z "$best" ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
    done
    echo "$best"
}

printf '%-14s %8s %14s %14s %8s  %s\n' set puzzles "ours/s" "qqwing/s" ratio "our results"
for part in "${parts[@]}" mixed; do
    file=$work/$part
    count=$(wc -l < "$file")
    ours=$(best_nanoseconds "$file" "$binary" solve --level 4)
    summary=$(awk '{print $2}' "$work/out.txt" | sort | uniq -c | awk '{printf "%s %s ", $1, $2}')
    digest=$(md5sum < "$work/out.txt" | cut -c1-12)
    theirs=$(best_nanoseconds "$file" qqwing --solve --stats)
    awk -v part="$part" -v n="$count" -v ours="$ours" -v theirs="$theirs" -v summary="$summary" \
        -v digest="$digest" 'BEGIN {
        a = n / (ours / 1e9); b = n / (theirs / 1e9)
        printf "%-14s %8d %14.0f %14.0f %8.2f  %s(md5 %s)\n", part, n, a, b, a / b, summary, digest
    }'
done
