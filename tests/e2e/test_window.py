# SPDX-License-Identifier: GPL-3.0-or-later
"""The main window of the real game under Xvfb: place, size, title, the empty
board as drawn on screen, and closing it as a window manager would."""

import unittest

from harness import BOARD_ORIGIN, module_session

session, setUpModule, tearDownModule = module_session()

BLACK, GREY, WHITE = '000000', 'A0A0A0', 'FFFFFF'


def expected_line_colour(p):
    """Colour of board pixel p (0-363) on a line through the empty board, away from other lines."""
    if any(start <= p <= start + 2 for start in (1, 121, 241, 361)):
        return BLACK
    if p in (42, 82, 162, 202, 282, 322):
        return GREY
    return WHITE


class StartWithoutPuzzleFiles(unittest.TestCase):
    """Started where no puzzle file exists: the warning, then an empty board titled "Numorra"."""

    def setUp(self):
        self.game = session.start_game()
        self.addCleanup(self.game.stop)
        self.wid = self.game.main_window()

    def test_window_place_size_and_title(self):
        self.assertEqual(self.game.geometry(), (100, 100, 640, 440))
        self.assertEqual(self.game.title(), 'Numorra')

    def test_window_manager_may_move_minimise_and_close_only(self):
        # Motif hints: flags (functions and decorations given), functions, decorations.
        hints = session.window_property(self.wid, '_MOTIF_WM_HINTS')
        functions = 4 | 8 | 32           # move, minimise, close
        decorations = 2 | 8 | 16 | 32    # border, title, menu, minimise button
        self.assertEqual(list(hints[:3]), [3, functions, decorations])
        # Not resizable: the smallest and the largest size are both 640 x 440.
        self.assertEqual(session.size_hints(self.wid), ((640, 440), (640, 440)))

    def test_missing_file_warning_then_empty_board(self):
        self.game.dismiss_message()
        self.assertEqual(self.game.title(), 'Numorra')
        # The first drawing is on screen once the outer frame is black.
        shot = self.game.wait_pixel(BOARD_ORIGIN[0] + 2, BOARD_ORIGIN[1] + 100, BLACK)

        across = [self.game.board_pixel(x, 20, shot) for x in range(364)]
        down = [self.game.board_pixel(20, y, shot) for y in range(364)]
        self.assertEqual(across, [expected_line_colour(x) for x in range(364)])
        self.assertEqual(down, [expected_line_colour(y) for y in range(364)])
        # The top-left cell is selected but nothing is highlighted before a puzzle.
        for x, y in ((4, 4), (20, 20), (41, 41), (300, 300)):
            self.assertEqual(self.game.board_pixel(x, y, shot), WHITE, (x, y))

    def test_window_background_is_white(self):
        self.game.dismiss_message()
        shot = self.game.wait_pixel(BOARD_ORIGIN[0] + 2, BOARD_ORIGIN[1] + 100, BLACK)
        # Margins, the gap between board and controls, and the information text's box.
        for x, y in ((5, 5), (15, 420), (635, 435), (415, 200), (630, 20), (530, 330), (445, 355)):
            self.assertEqual(shot.hex(x, y), WHITE, (x, y))

    def test_close_ends_the_game_with_status_zero(self):
        self.game.dismiss_message()
        self.game.close_window()
        self.assertEqual(self.game.wait_exit(), 0)


class CloseAfterPlaying(unittest.TestCase):
    def test_close_while_a_puzzle_is_in_play(self):
        game = session.sample_game()
        self.addCleanup(game.stop)
        game.click_cell(3)
        game.keys('4')
        game.close_window()
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(game.windows('.'), [])


if __name__ == '__main__':
    unittest.main()
