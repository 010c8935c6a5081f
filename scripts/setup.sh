# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by play.sh and test.sh: installs what is missing with apt-get.

build_packages=(g++ cmake make pkg-config libgtk-3-dev libmimalloc-dev libpng-dev libx11-dev libcli11-dev
                adwaita-icon-theme)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick
               python3 python3-gi python3-pyatspi python3-xlib at-spi2-core dbus-bin dbus-daemon dbus-x11
               clang libclang-rt-dev desktop-file-utils appstream valgrind qqwing poppler-utils
               dpkg-dev file lintian man-db yelp-tools orca openbox)

ensure_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_dir() { # build_dir DIR [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" "$@"
    cmake --build "$dir" -j "$(nproc)"
}
