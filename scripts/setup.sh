# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by play.sh and test.sh: installs what is missing with apt-get.

# fonts-dejavu-core: the board's digits where Arial Black is missing, the same in every language.
build_packages=(g++ cmake make pkg-config libgtk-3-dev libmimalloc-dev libpng-dev libx11-dev libcli11-dev
                adwaita-icon-theme gettext appstream itstool po4a fonts-dejavu-core)
# fonts-ipafont-gothic: the Japanese window's and PDF's glyphs (IPAGothic, a font a Japanese Debian
# desktop has through fonts-ipafont).
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick
               python3 python3-gi python3-pyatspi python3-xlib at-spi2-core dbus-bin dbus-daemon dbus-x11
               clang libclang-rt-dev desktop-file-utils appstream valgrind qqwing poppler-utils
               dpkg-dev file lintian man-db yelp-tools orca openbox locales bash-completion acl
               fonts-ipafont-gothic)
# The languages the tests play in, besides C.
test_locales=(nl_NL.UTF-8 de_DE.UTF-8 es_ES.UTF-8 fr_FR.UTF-8 it_IT.UTF-8 ja_JP.UTF-8 pt_BR.UTF-8)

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

ensure_locales() { # ensure_locales NAME... (from the locales package)
    local locale sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    for locale in "$@"; do
        # locale -a writes nl_NL.utf8 for nl_NL.UTF-8.
        locale -a 2>/dev/null | grep -qx "${locale%%.*}.utf8" && continue
        echo "Making the locale $locale"
        "${sudo[@]}" localedef -i "${locale%%.*}" -c -f UTF-8 -A /usr/share/locale/locale.alias "$locale"
    done
}

build_dir() { # build_dir DIR [cmake options...] [-- targets...]: all targets unless named
    local dir=$1 options=()
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        options+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift # the --
    cmake -S . -B "$dir" "${options[@]}"
    if [ $# -gt 0 ]; then
        cmake --build "$dir" -j "$(nproc)" --target "$@"
    else
        cmake --build "$dir" -j "$(nproc)"
    fi
}
