#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How the levels of a freshly made default set climb, beside Debian's qqwing,
# in one run. For each level of ours (4 x 500, --seed 1 unless SEED is set)
# and for qqwing's puzzles of its nearest difficulty (simple, easy,
# intermediate, expert; QQWING_COUNT of each, 100 by default), graded by the
# game's ladder: the share with at least 2 steps of their own level's
# techniques, the median number of steps that are not singles, the median
# number of cells a player can fill by a single at the start (and the means
# of those two, which show a shift the whole-number medians hide), the share
# of clue patterns with each symmetry, the median clue count, and how many
# different solution grids the puzzles stand on (up to the Sudoku symmetries)
# with the largest family on one grid. qqwing's puzzles that the ladder cannot
# finish are counted apart (column "unfinished") and left out of the
# step and singles figures. Ends with the goals and whether they are met.
# Usage: bench/puzzle_quality.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

build=${1:-build/release}
seed=${SEED:-1}
peer_count=${QQWING_COUNT:-100}
ensure_packages qqwing
if [ ! -x "$build/numorragenerator" ] || [ ! -x "$build/bench/puzzle_figures" ] || [ "${REBUILD:-1}" = 1 ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j "$(nproc)" --target numorragenerator puzzle_figures >/dev/null
fi
generator=$build/numorragenerator
figures=$build/bench/puzzle_figures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

levels=(Easy Medium Hard Expert)
files=(makkelijk gemiddeld moeilijk expert)
peers=(simple easy intermediate expert)

echo "Default set: 4 x 500, --seed $seed, $(nproc) cores; qqwing $(qqwing --version 2>&1 | head -1): $peer_count per difficulty"
start=$(date +%s.%N)
"$generator" generate --dir "$work" --seed "$seed" >"$work/generate.txt"
seconds=$(awk -v start="$start" -v end="$(date +%s.%N)" 'BEGIN { printf "%.1f", end - start }')
for i in 0 1 2 3; do
    qqwing --generate "$peer_count" --difficulty "${peers[$i]}" --one-line >"$work/${peers[$i]}.txt"
done
args=()
for i in 0 1 2 3; do
    args+=("ours ${levels[$i]}=$work/${files[$i]}.nmp" "qqwing ${peers[$i]}=$work/${peers[$i]}.txt")
done
"$figures" "${args[@]}" | tee "$work/figures.txt"

echo "Ours: $(grep '^All files: grids:' "$work/generate.txt") (made in ${seconds} s, load $(cut -d' ' -f1-3 /proc/loadavg))"
# The goals over our files (fields of the lines "ours LEVEL ...": 5 is 2+own, 6 non-single steps,
# 7 singles at the start, 8 rotate180, 12 median clues, 13 distinct grids).
awk -v count=500 '
    /^ours / { n++; own[n] = $5 + 0; non[n] = $6; sing[n] = $7; rot[n] = $8 + 0; clues[n] = $12; grids[n] = $13 }
    END {
        climb = non[1] < non[2] && non[2] < non[3] && non[3] + 1 <= non[4]
        fall = sing[1] > sing[2] && sing[2] > sing[3] && sing[3] >= sing[4] + 1
        fewer = clues[1] > clues[2] && clues[2] > clues[3] && clues[3] > clues[4]
        own_grids = grids[1] == count && grids[2] == count && grids[3] == count && grids[4] == count
        printf "Goals: 2+ own-level steps Medium %.1f%% (>= 75), Hard %.1f%% and Expert %.1f%% (>= 90): %s\n",
            own[2], own[3], own[4], (own[2] >= 75 && own[3] >= 90 && own[4] >= 90) ? "met" : "NOT met"
        printf "       median non-single steps %s < %s < %s < %s (Expert at least Hard + 1): %s\n", non[1], non[2],
            non[3], non[4], climb ? "met" : "NOT met"
        printf "       median singles at start %s > %s > %s > %s (Hard at least Expert + 1): %s\n", sing[1], sing[2],
            sing[3], sing[4], fall ? "met" : "NOT met"
        printf "       median clues %s > %s > %s > %s: %s\n", clues[1], clues[2], clues[3], clues[4],
            fewer ? "met" : "NOT met"
        printf "       distinct grids %s %s %s %s (all %d): %s\n", grids[1], grids[2], grids[3], grids[4], count,
            own_grids ? "met" : "NOT met"
        printf "       half-turn symmetric %.1f%% %.1f%% %.1f%% %.1f%% (all 100): %s\n", rot[1], rot[2], rot[3], rot[4],
            (rot[1] == 100 && rot[2] == 100 && rot[3] == 100 && rot[4] == 100) ? "met" : "NOT met"
    }' "$work/figures.txt"
