# SPDX-License-Identifier: GPL-3.0-or-later
"""Puzzles from real files: the game started from a directory that holds it and
puzzle files written here, its title, the clues on the board, changing the
level, and the warnings when the Easy file is missing or a file gives no
puzzle."""

import os
import re
import unittest

from harness import (SAMPLE_GIVENS, SAMPLE_SOLUTION, SELECTED_CELL, cell_point, module_session, poll,
                     puzzle_file, puzzle_record)

session, setUpModule, tearDownModule = module_session(atspi=True)

LIGHT_GREY = 'E6E6E6'
WHITE = 'FFFFFF'
OPTION = {level: (440 + 10, 32 + 26 * (level - 1) + 10) for level in range(1, 5)}
MISSING_EASY = 'Puzzle file makkelijk.nmp not found.\nRun numorragenerator first.'
DAMAGED_MEDIUM = 'Puzzle file gemiddeld.nmp is empty or damaged.\nMove it away and run numorragenerator again.'


def renamed(grid, shift):
    """The grid with its digits renamed (d -> d + shift, mod 9): another valid puzzle."""
    return ''.join(ch if ch == '0' else str((int(ch) - 1 + shift) % 9 + 1) for ch in grid)


def record(shift=0, technique=3):
    return puzzle_record(renamed(SAMPLE_GIVENS, shift), renamed(SAMPLE_SOLUTION, shift), technique)


def installed_easy_file():
    # The game's built-in fallback directory: a file installed there would
    # stand in for the missing one.
    return any(os.path.exists(os.path.join(prefix, 'share/numorra/makkelijk.nmp'))
               for prefix in ('/usr/local', '/usr'))


class PuzzleFiles(unittest.TestCase):
    def start(self, files, in_play=True):
        game = session.game_in_play(files) if in_play else session.start_game(files=files)
        self.addCleanup(game.stop)
        return game

    def number_in_title(self, game, level_name):
        title = game.title()
        match = re.fullmatch(r'Numorra - %s #(\d+)' % level_name, title)
        self.assertIsNotNone(match, title)
        return int(match.group(1))

    def test_an_easy_puzzle_starts_with_its_clues_on_the_board(self):
        game = self.start({'makkelijk.nmp': puzzle_file(1, [record(shift) for shift in range(5)])})
        number = self.number_in_title(game, 'Easy')
        self.assertIn(number, range(1, 6))
        self.assertEqual(game.label_texts(), ['30 given digits\nHardest technique:\nPointing / box-line'])

        # Cell 1 (a clue) is selected; every other clue is light grey.
        shot = game.wait_pixel(*cell_point(1), SELECTED_CELL)
        for cell in range(2, 82):
            if SAMPLE_GIVENS[cell - 1] != '0':
                self.assertEqual(shot.hex(*cell_point(cell)), LIGHT_GREY, 'cell %d' % cell)
        # An empty cell away from the selection is white and holds no digit.
        self.assertEqual(shot.hex(*cell_point(41)), WHITE)
        self.assertEqual(shot.dark_share(*cell_point(41, 6), 30, 30), 0)
        # The clue of cell 5 of the chosen record is drawn there in black.
        self.assertGreater(shot.dark_share(*cell_point(5, 6), 30, 30), 0.03)

    def test_choosing_medium_loads_a_medium_puzzle(self):
        game = self.start({'makkelijk.nmp': puzzle_file(1, [record(0)]),
                           'gemiddeld.nmp': puzzle_file(2, [record(1), record(2), record(3)])})
        self.assertEqual(self.number_in_title(game, 'Easy'), 1)
        game.click(*OPTION[2])
        title = game.wait_title(lambda t: t.startswith('Numorra - Medium'))
        self.assertRegex(title, r'^Numorra - Medium #[123]$')

    def test_the_option_already_in_play_changes_nothing(self):
        game = self.start({'makkelijk.nmp': puzzle_file(1, [record(0)]),
                           'gemiddeld.nmp': puzzle_file(2, [record(4)])})
        self.number_in_title(game, 'Easy')
        game.click(*OPTION[2])
        game.wait_title(lambda t: t == 'Numorra - Medium #1')
        # An entry of the player's in cell 3 would be gone with a new puzzle.
        game.click_cell(3)
        game.keys('4')
        digit_area = (*cell_point(3, 6), 30, 30)
        poll(lambda: game.screenshot().dark_share(*digit_area) > 0.03, what='the typed digit')

        game.click(*OPTION[2])
        # Events are handled in order: once the selection has moved on, the
        # click on the option has been handled too.
        game.click_cell(41)
        shot = game.wait_pixel(*cell_point(41), SELECTED_CELL)
        self.assertGreater(shot.dark_share(*digit_area), 0.03)
        self.assertEqual(game.title(), 'Numorra - Medium #1')

    @unittest.skipIf(installed_easy_file(), 'an installed Easy file would be found')
    def test_without_an_easy_file_one_warning_then_an_empty_board(self):
        game = self.start({'gemiddeld.nmp': puzzle_file(2, [record(0)])}, in_play=False)
        warning = game.find_accessible('alert')
        self.assertEqual(warning.name, 'Warning')
        self.assertEqual(game.message_text(), MISSING_EASY)
        game.dismiss_message()

        # The game goes on: an empty board without selection, the plain title.
        shot = game.wait_pixel(*cell_point(1), WHITE)
        for cell in (1, 5, 41, 81):
            self.assertEqual(shot.hex(*cell_point(cell)), WHITE, 'cell %d' % cell)
        self.assertEqual(game.title(), 'Numorra')
        self.assertEqual(game.label_texts(), [''])

        # A second warning would come before anything else; Medium loads instead.
        game.click(*OPTION[2])
        game.wait_title(lambda t: t == 'Numorra - Medium #1')
        self.assertEqual(game.accessibles('alert'), [])
        self.assertTrue(game.running())

    def test_a_file_cut_short_warns_and_the_puzzle_in_play_stays(self):
        # The header and 100 bytes of the record of 164 it promises.
        game = self.start({'makkelijk.nmp': puzzle_file(1, [record(0)]),
                           'gemiddeld.nmp': puzzle_file(2, [record(1)])[:16 + 100]})
        self.assertEqual(game.title(), 'Numorra - Easy #1')
        info = game.label_texts()
        game.click(*OPTION[2])
        warning = game.find_accessible('alert')
        self.assertEqual(warning.name, 'Warning')
        self.assertEqual(game.message_text(), DAMAGED_MEDIUM)
        game.dismiss_message()

        # The Easy puzzle plays on: its title, its text, its clues.
        game.click_cell(41)
        shot = game.wait_pixel(*cell_point(41), SELECTED_CELL)
        self.assertEqual(game.title(), 'Numorra - Easy #1')
        self.assertEqual(game.label_texts(), info)
        self.assertEqual(shot.hex(*cell_point(1)), LIGHT_GREY)


if __name__ == '__main__':
    unittest.main()
