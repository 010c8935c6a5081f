#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the game needs, builds it, makes the puzzle files when they are
# missing, and starts the game. Its build folder is its own: test.sh builds in
# others, with other options.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

ensure_packages "${build_packages[@]}"
build_dir build/play -DCMAKE_BUILD_TYPE=Release -DNUMORRA_TESTS=OFF -DNUMORRA_BENCH=OFF

game=build/play/numorra
generator=build/play/numorragenerator
made=build/play/puzzles # the build makes them with a fixed seed
for file in makkelijk.nmp gemiddeld.nmp moeilijk.nmp expert.nmp; do
    [ -s "build/play/$file" ] && continue
    if [ -s "$made/$file" ]; then
        # Through a temporary name, so that an interrupted copy leaves no short file.
        cp "$made/$file" "build/play/.$file.tmp" && mv "build/play/.$file.tmp" "build/play/$file"
    else
        echo "Making the puzzle files (once)..."
        "$generator" generate --dir build/play --seed 1
        break
    fi
done
exec "$game" "$@"
