# SPDX-License-Identifier: GPL-3.0-or-later
# What the bench scripts share; sourced by them, never run on its own.
#
#   source "$(dirname "$0")/lib.sh"
#
# sets source_dir (the source tree) and data_dir (the puzzle sets: from
# $NUMORRA_PUZZLE_DATA, by default ../shared/data beside the source tree).
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
data_dir=${NUMORRA_PUZZLE_DATA:-$source_dir/../shared/data}

# generator_binary [PATH]: prints PATH when given; otherwise makes a release
# build of numorragenerator in build/bench-release and prints its path.
generator_binary() {
    if [ -n "${1:-}" ]; then
        echo "$1"
        return
    fi
    local build=$source_dir/build/bench-release
    cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j2 --target numorragenerator >/dev/null
    echo "$build/numorragenerator"
}

# ensure_qqwing: installs Debian's qqwing, the peer of several scripts, when
# it is missing (as scripts/setup.sh installs the project's packages).
ensure_qqwing() {
    source "$source_dir/scripts/setup.sh"
    ensure_packages qqwing
}
