#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The attack of a hostile neighbour, repeated: per round generate resets a folder, three imports
# run at once while a print reads; one import stops before its rename (its temporary complete)
# and is killed there (SIGKILL or SIGTERM) while the others wait on its lock; one print in three
# is killed. After each round: no puzzle lost, every file sound, nothing left after the next run.
#
#   bench/hostile_attack.sh path/to/numorragenerator [rounds]
#
# The pause comes from the test hooks built beside the program
# (libnumorra_test_hooks.so, or NUMORRA_TEST_HOOKS).
set -u
T=$1; rounds=${2:-30}
hooks=${NUMORRA_TEST_HOOKS:-$(dirname "$T")/libnumorra_test_hooks.so}
[ -f "$hooks" ] || { echo "no test hooks at $hooks (build with the tests)" >&2; exit 2; }
export PYTHONPATH=$(cd "$(dirname "$0")/../tests/support" && pwd) # puzzle_files.py: the file format
w=$(mktemp -d); trap 'rm -rf "$w"' EXIT
"$T" generate --dir "$w/src" --count 60 --seed 77 >/dev/null
python3 - "$w" <<'PY'
import sys
from puzzle_files import FILES, raw_records, read_file
w = sys.argv[1]
lines = []
for n in FILES:
    lines += ["".join(str(x) if x else "." for x in r[:81]) for r in raw_records(read_file(f"{w}/src/{n}"))]
for k in range(4):
    open(f"{w}/list{k}.txt", "w").write("\n".join(lines[k::4]) + "\n")
PY
mkdir "$w/d"; "$T" generate --dir "$w/d" --count 5 --seed 1 >/dev/null
imports=0; prints=0; kills=0; bad=0
count() { python3 -c "
import sys,os
from puzzle_files import FILES, count_of, offset, read_file
t=0
for n in FILES:
    p=os.path.join(sys.argv[1],n); d=read_file(p); c=count_of(d)
    assert len(d)==offset(c), p
    t+=c
print(t)" "$1"; }
for r in $(seq 1 "$rounds"); do
  "$T" generate --dir "$w/d" --count 5 --seed "$r" >/dev/null; before=$(count "$w/d") || { bad=$((bad+1)); break; }
  pids=()
  # One import of three stops while writing (its temporary complete) and is
  # killed there; the two others wait for its lock meanwhile.
  v=$((RANDOM % 3)); rm -f "$w/paused"
  for k in 0 1 2; do
    if [ $k = $v ]; then LD_PRELOAD=$hooks NUMORRA_TEST_PAUSE_BEFORE_REPLACING='*' "$T" import "$w/list$(( (r+k) % 4 )).txt" --dir "$w/d" >/dev/null 2>"$w/paused" &
    else "$T" import "$w/list$(( (r+k) % 4 )).txt" --dir "$w/d" >/dev/null 2>&1 & fi
    pids+=($!); imports=$((imports+1))
  done
  "$T" print --count 2 --out "$w/p.pdf" "$w/d" >/dev/null 2>&1 & ppid=$!; prints=$((prints+1))
  for i in $(seq 1 200); do grep -q paused "$w/paused" 2>/dev/null && break; sleep 0.05; done
  victim=${pids[$v]}
  if [ $((RANDOM % 2)) = 0 ]; then kill -KILL "$victim" 2>/dev/null && kills=$((kills+1)); else kill -TERM "$victim" 2>/dev/null && kills=$((kills+1)); fi
  [ $((RANDOM % 3)) = 0 ] && kill -KILL "$ppid" 2>/dev/null
  wait
  after=$(count "$w/d") || { echo "round $r: a file is damaged"; bad=$((bad+1)); continue; }
  [ "$after" -ge "$before" ] || { echo "round $r: lost puzzles ($before -> $after)"; bad=$((bad+1)); }
  left=$(ls -A "$w/d" | grep -v '^\(makkelijk\|gemiddeld\|moeilijk\|expert\)\.nmp$' | grep -v '^\.numorragenerator-tmp\.p\.pdf\.' || true)
  # a killed import's temporary is removed by the next run on the folder; count what is left before it
  "$T" import /dev/null --dir "$w/d" >/dev/null 2>&1
  left=$(ls -A "$w/d" | grep -v '^\(makkelijk\|gemiddeld\|moeilijk\|expert\)\.nmp$' || true)
  [ -z "$left" ] || { echo "round $r: left behind: $left"; bad=$((bad+1)); }
done
"$T" print --count 1 --out "$w/p.pdf" "$w/d" >/dev/null 2>&1
stale=$(ls -A "$w" | grep '^\.numorragenerator-tmp\.p\.pdf\.' || true)
final=$(count "$w/d")
"$T" inspect "$w"/d/*.nmp > "$w/inspect.txt"; clean=$(grep -c "  clean" "$w/inspect.txt")
echo "rounds $rounds: $imports imports, $prints prints, $kills kills; problems $bad; puzzles at the end $final ; inspect clean files $clean of 4; print temporaries left after the next print: ${stale:-none}"
