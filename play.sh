#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the game needs, builds it (the build makes the puzzle files
# beside the game, once, with a fixed seed) and starts the game. Its build
# folder is its own: test.sh builds in others, with other options.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

ensure_packages "${build_packages[@]}"
build_dir build/play -DCMAKE_BUILD_TYPE=Release -DNUMORRA_TESTS=OFF -DNUMORRA_BENCH=OFF
exec build/play/numorra "$@"
