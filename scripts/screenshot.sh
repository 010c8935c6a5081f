#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's picture of the game (docs/screenshot.png): the real game
# under Xvfb, a known puzzle half played (typed digits, a wrong one marked red
# by Check, a hint), the main window captured as it shows.
#
#   scripts/screenshot.sh [path/to/numorra] [output.png]
#
# Needs what the end-to-end tests need (xvfb, xdotool, imagemagick, python3-xlib,
# dbus and python3-pyatspi).
set -euo pipefail
cd "$(dirname "$0")/.."

game=${1:-${NUMORRA_BIN:-build/release/numorra}}
out=${2:-docs/screenshot.png}
[ -x "$game" ] || { echo "no game binary at $game (build it first)" >&2; exit 1; }

NUMORRA_BIN=$(realpath "$game") PYTHONPATH=tests/e2e PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 - "$out" <<'PYEOF'
import os, sys
from harness import SAMPLE_GIVENS, SAMPLE_SOLUTION, SELECTED_CELL, Session, cell_point

out = os.path.abspath(sys.argv[1])
# With the accessibility bus the buttons are found by their labels, where the
# window's layout put them: no place is written out here.
session = Session(atspi=True)
try:
    game = session.sample_game({'LC_ALL': 'C.UTF-8', 'LANGUAGE': ''})  # the README's English window
    open_cells = [c for c in range(1, 82) if SAMPLE_GIVENS[c - 1] == '0']
    for cell in open_cells[:9]:
        game.click_cell(cell)
        game.keys(SAMPLE_SOLUTION[cell - 1])
    wrong = open_cells[12]
    game.click_cell(wrong)
    game.keys(str(int(SAMPLE_SOLUTION[wrong - 1]) % 9 + 1))
    game.press_button('Check')
    game.dismiss_message()
    game.click_cell(open_cells[20])
    game.press_button('Hint')
    game.click_cell(open_cells[30])
    # The last click selected that cell: wait until the board shows it, then
    # move the pointer off the buttons (no tooltip in the picture).
    game.wait_pixel(*cell_point(open_cells[30]), SELECTED_CELL)
    session.xdotool('mousemove', 0, 0)
    tmp = out + '.tmp.png'
    session.save_screenshot(game.main_window(), tmp)
    os.replace(tmp, out)
    print('wrote', out)
finally:
    session.close()
PYEOF
