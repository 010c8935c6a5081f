#!/usr/bin/env bash
# Installs what the game needs, builds it, makes the puzzle files when they are
# missing, and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

ensure_packages "${build_packages[@]}"
build_dir build/release -DCMAKE_BUILD_TYPE=Release -DNUMORRA_TESTS=OFF -DNUMORRA_BENCH=OFF

game=build/release/numorra
generator=build/release/tools/numorragenerator
made=build/release/puzzles # the build makes them with a fixed seed
for file in makkelijk.nmp gemiddeld.nmp moeilijk.nmp expert.nmp; do
    [ -s "build/release/$file" ] && continue
    if [ -s "$made/$file" ]; then
        # Through a temporary name, so that an interrupted copy leaves no short file.
        cp "$made/$file" "build/release/.$file.tmp" && mv "build/release/.$file.tmp" "build/release/$file"
    else
        echo "Making the puzzle files (once)..."
        "$generator" generate --dir build/release --seed 1
        break
    fi
done
exec "$game" "$@"
