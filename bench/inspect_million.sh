#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# inspect of 10^6 distinct made records, by CPU time (user + system): an
# Easy file of 700,000 records and a Medium one of 300,000, made by
# `generate` with seeds 1-7 and 1-3, 100,000 a seed. The files are kept in
# $INSPECT_DATA (default build/bench-inspect) for later runs; making them
# takes several minutes. With a second binary the rounds alternate between
# the two, and their reports are compared byte for byte. Prints each
# round's seconds and the medians.
#
#   bench/inspect_million.sh [NUMORRAGENERATOR [OTHER]]
#   ROUNDS=N  rounds (3); PER_SEED=N  records a seed (100000)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
binary=$(generator_binary "${1:-}")
other=${2:-}
rounds=${ROUNDS:-3}
per_seed=${PER_SEED:-100000}
data=${INSPECT_DATA:-$source_dir/build/bench-inspect}/$per_seed
mkdir -p "$data"

if [ ! -f "$data/easy.nmp" ] || [ ! -f "$data/medium.nmp" ]; then
    for seed in 1 2 3 4 5 6 7; do
        "$binary" generate --dir "$data/made/easy$seed" --level easy --count "$per_seed" --seed "$seed" >/dev/null
    done
    for seed in 1 2 3; do
        "$binary" generate --dir "$data/made/medium$seed" --level medium --count "$per_seed" --seed "$seed" >/dev/null
    done
    PYTHONPATH=$source_dir/tests/support python3 - "$data" <<'PY'
import glob, os, sys
from puzzle_files import FILES, header, raw_records, read_file
data = sys.argv[1]
for level, name, pattern in ((1, "easy.nmp", "easy*"), (2, "medium.nmp", "medium*")):
    records = []
    for folder in sorted(glob.glob(os.path.join(data, "made", pattern))):
        records += raw_records(read_file(os.path.join(folder, FILES[level - 1])))
    with open(os.path.join(data, name), "wb") as f:
        f.write(header(level, len(records)))
        f.writelines(records)
PY
    rm -rf "$data/made"
fi

PYTHONPATH=$source_dir/tests/support python3 - "$rounds" "$data" "$binary" ${other:+"$other"} <<'PY'
import os, resource, statistics, subprocess, sys
rounds, data, binaries = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
files = [os.path.join(data, "easy.nmp"), os.path.join(data, "medium.nmp")]
seconds = {b: [] for b in binaries}
reports = {}
for round in range(1, rounds + 1):
    for binary in binaries:
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        result = subprocess.run([binary, "inspect", *files], capture_output=True)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        seconds[binary].append(cpu)
        reports.setdefault(binary, result.stdout)
        print(f"round {round}: {binary}: {cpu:.2f} s of CPU")
for binary in binaries:
    print(f"{binary}: median {statistics.median(seconds[binary]):.2f} s, "
          f"{min(seconds[binary]):.2f}-{max(seconds[binary]):.2f} s over {rounds} rounds")
if len(binaries) == 2:
    first, second = binaries
    print(f"ratio {statistics.median(seconds[first]) / statistics.median(seconds[second]):.2f}")
    if reports[first] != reports[second]:
        print("the reports differ")
        sys.exit(1)
    print("the reports are the same")
PY
