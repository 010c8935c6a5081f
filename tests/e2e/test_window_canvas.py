# SPDX-License-Identifier: GPL-3.0-or-later
"""Input on the board canvas of the real game: clicks reach it in canvas
pixels, only the left button selects, arrow keys arrive as key presses and
typed digits through the input method, and the board keeps the focus."""

import unittest

from harness import BOARD_ORIGIN, SELECTED_CELL, cell_box, cell_point, module_session, poll

session, setUpModule, tearDownModule = module_session()

TYPED_DIGIT = (0, 80, 192)


class CanvasInput(unittest.TestCase):
    def setUp(self):
        # One puzzle in the Easy file, so the sample puzzle is the one in play.
        self.game = session.sample_game()
        self.addCleanup(self.game.stop)

    def wait_selected(self, cell):
        return self.game.wait_pixel(*cell_point(cell, 6), SELECTED_CELL)

    def test_clicks_select_and_keys_move_and_type(self):
        self.game.click_cell(41)
        shot = self.wait_selected(41)
        self.assertNotEqual(shot.hex(*cell_point(1, 6)), SELECTED_CELL)

        # A right click selects nothing: two steps right go from 41 to 43,
        # where they would go from 81 to 74 had the click been taken.
        self.game.click_cell(81, button=3)
        self.game.keys('Right', 'Right')
        self.wait_selected(43)

        # Cell 43 is open in the sample puzzle: the digit shows in the player's blue.
        self.game.keys('7')

        def typed_digit_shown():
            shot = self.game.screenshot()
            x, y, w, h = cell_box(43, 4)
            return any(shot.pixel(xx, yy) == TYPED_DIGIT
                       for yy in range(y, y + h) for xx in range(x, x + w))
        poll(typed_digit_shown, what='a blue 7 in cell 43')

        # Arrows kept the focus on the board; BackSpace clears the cell again.
        self.game.keys('Left', 'Right', 'BackSpace')
        poll(lambda: self.game.screenshot().dark_share(*cell_box(43, 4)) == 0,
             what='cell 43 to be empty again')
        self.assertEqual(self.game.screenshot().hex(*cell_point(43, 6)), SELECTED_CELL)

    def test_double_click_selects_the_cell(self):
        x, y = cell_point(23, 6)
        session.xdotool('mousemove', '--window', self.game.main_window(), x, y,
                        'click', '--repeat', '2', '--delay', '30', '1')
        self.wait_selected(23)
        self.game.keys('Down')
        self.wait_selected(32)

    def test_clicks_outside_the_grid_keep_the_selection(self):
        self.game.click_cell(41)
        self.wait_selected(41)
        # The canvas margin (canvas pixel 1) and the window beside the board.
        self.game.click(BOARD_ORIGIN[0] + 1, BOARD_ORIGIN[1] + 100)
        self.game.click(BOARD_ORIGIN[0] + 100, BOARD_ORIGIN[1] + 363)
        self.game.click(415, 200)
        self.game.keys('Up')
        self.wait_selected(32)


if __name__ == '__main__':
    unittest.main()
