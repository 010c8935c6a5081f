# SPDX-License-Identifier: GPL-3.0-or-later
"""Playing a puzzle in the real window: selecting and typing with real mouse
and key events, Check and its message, Show solution, and the congratulation
when the player's own digits complete the grid. The fixture is one puzzle
whose solution the test knows; the board is read from screenshots and the
messages through the accessibility tree."""

import unittest

from harness import (SAMPLE_GIVENS, SELECTED_CELL, cell_point, digit_pixels, module_session, poll, solution,
                     wrong_digit)

session, setUpModule, tearDownModule = module_session(atspi=True)

LIGHT_RED = 'FFC8C8'
GREEN = (32, 128, 32)
BLUE = (0, 80, 192)
OPEN_CELLS = [cell for cell in range(1, 82) if SAMPLE_GIVENS[cell - 1] == '0']


class Play(unittest.TestCase):
    def setUp(self):
        self.game = session.sample_game()
        self.addCleanup(self.game.stop)

    def type_into(self, cell, digit):
        self.game.click_cell(cell)
        self.game.keys(digit)

    def wait_for(self, predicate, what):
        """Polls screenshots until predicate(shot) holds; returns that shot."""
        return poll(lambda: (lambda shot: shot if predicate(shot) else None)(self.game.screenshot()),
                    what=what)

    def test_a_typed_digit_shows_in_the_selected_cell(self):
        cell = OPEN_CELLS[0]
        self.type_into(cell, solution(cell))
        shot = self.wait_for(lambda s: digit_pixels(s, cell, BLUE) > 10, 'the typed digit in blue')
        self.assertEqual(shot.hex(*cell_point(cell)), SELECTED_CELL)

    def test_arrows_move_the_selection_and_the_keypads_keys_do_nothing(self):
        # Each row: the keys pressed, then the cell selected. A keypad key is
        # followed by an arrow, whose move shows that the keypad key came
        # first and moved nothing.
        steps = [
            (('Left',), 40), (('Up',), 31), (('Right',), 32), (('Down',), 41),
            (('KP_Left', 'Right'), 42), (('KP_Up', 'Down'), 51), (('KP_Right', 'Left'), 50),
            (('KP_Down', 'Up'), 41),
        ]
        self.game.click_cell(41)
        self.wait_for(lambda s: s.hex(*cell_point(41)) == SELECTED_CELL, 'cell 41 selected')
        for keys, cell in steps:
            self.game.keys(*keys)
            self.wait_for(lambda s: s.hex(*cell_point(cell)) == SELECTED_CELL,
                          'cell %d selected after %s' % (cell, ' '.join(keys)))
        # The selection wraps within its row or column.
        self.game.click_cell(1)
        for key, cell in (('Left', 9), ('Right', 1), ('Up', 73), ('Down', 1)):
            self.game.keys(key)
            self.wait_for(lambda s: s.hex(*cell_point(cell)) == SELECTED_CELL, 'cell %d selected after %s' % (cell, key))

    def test_backspace_clears_the_selected_cell_and_the_keypads_delete_does_not(self):
        cell = OPEN_CELLS[3]
        self.type_into(cell, wrong_digit(cell))
        self.wait_for(lambda s: digit_pixels(s, cell, BLUE) > 10, 'the typed digit')
        # The click of the next cell shows that KP_Delete came before it.
        self.game.keys('KP_Delete')
        self.game.click_cell(OPEN_CELLS[4])
        shot = self.wait_for(lambda s: s.hex(*cell_point(OPEN_CELLS[4])) == SELECTED_CELL, 'the next cell selected')
        self.assertGreater(digit_pixels(shot, cell, BLUE), 10, 'the keypad Delete cleared the cell')
        self.game.click_cell(cell)
        self.game.keys('BackSpace')
        self.wait_for(lambda s: digit_pixels(s, cell, BLUE) == 0, 'the cell cleared by BackSpace')

    def test_check_marks_a_wrong_digit_and_show_solution_fills_the_board(self):
        wrong, right = OPEN_CELLS[5], OPEN_CELLS[6]
        self.type_into(wrong, wrong_digit(wrong))
        self.type_into(right, solution(right))
        self.wait_for(lambda s: digit_pixels(s, right, BLUE) > 10, 'the second digit')

        self.game.press_button('Check')
        self.assertEqual(self.game.message_text(), '1 cell(s) wrong, marked red.')
        self.game.dismiss_message()
        # The focus is back on the board: an arrow moves the selection on
        # (it was on `right` since the last entry), and the marked cell shows red.
        self.game.keys('Down')
        self.wait_for(lambda s: s.hex(*cell_point(wrong)) == LIGHT_RED, 'the wrong cell in light red')

        self.game.press_button('Show solution')
        shot = self.wait_for(lambda s: digit_pixels(s, OPEN_CELLS[-1], GREEN) > 10, 'green digits')
        for cell in OPEN_CELLS:
            if cell == right:
                self.assertGreater(digit_pixels(shot, cell, BLUE), 10, 'cell %d keeps its blue' % cell)
            else:
                self.assertGreater(digit_pixels(shot, cell, GREEN), 10, 'cell %d' % cell)
        self.assertNotEqual(shot.hex(*cell_point(wrong)), LIGHT_RED)

    def test_show_solution_leaves_the_focus_on_its_button_and_the_cells_editable(self):
        game = self.game
        selected = OPEN_CELLS[0]
        self.type_into(selected, wrong_digit(selected))
        self.wait_for(lambda s: digit_pixels(s, selected, BLUE) > 10, 'the typed digit')
        # From the board: the level in play, New puzzle, Check, Hint, Show solution.
        game.keys(*['Tab'] * 5)
        game.wait_focus('Show solution')
        game.keys('space')
        self.wait_for(lambda s: all(digit_pixels(s, c, GREEN) > 10 for c in OPEN_CELLS), 'the solution in green')
        self.assertEqual(game.focused_control(), 'Show solution')

        # A second Space and a click of the button: the focus stays on it, as
        # Tab, answered after both, goes on to About. On the board that Space
        # would have cleared the selected cell.
        game.keys('space')
        game.press_button('Show solution')
        game.keys('Tab')
        game.wait_focus('About Numorra')
        other = OPEN_CELLS[1]
        game.click_cell(other)
        shot = self.wait_for(lambda s: s.hex(*cell_point(other)) == SELECTED_CELL, 'the clicked cell selected')
        self.assertEqual([c for c in OPEN_CELLS if digit_pixels(shot, c, GREEN) <= 10], [])

        # A revealed cell takes the player's digit (and stays green, as revealed).
        def digit_shape(s):
            x, y = cell_point(other, 6)
            return [s.pixel(x + i, y + j) == GREEN for j in range(28) for i in range(28)]
        revealed = digit_shape(shot)
        game.keys(wrong_digit(other))
        self.wait_for(lambda s: digit_pixels(s, other, GREEN) > 10 and digit_shape(s) != revealed,
                      'the typed digit in place of the revealed one')

    def test_typing_the_whole_solution_congratulates_once(self):
        for cell in OPEN_CELLS:
            self.type_into(cell, solution(cell))
        alert = self.game.find_accessible('alert')
        self.assertEqual(alert.name, 'Information')
        self.assertEqual(self.game.message_text(), 'Congratulations, the puzzle is solved!')
        self.game.dismiss_message()

        # Clear the last cell and type it again: no second congratulation.
        # Check's answer comes next, so a congratulation would show first.
        last = OPEN_CELLS[-1]
        self.game.keys('Delete')
        self.wait_for(lambda s: digit_pixels(s, last, BLUE) == 0, 'the last cell cleared')
        self.game.keys(solution(last))
        self.wait_for(lambda s: digit_pixels(s, last, BLUE) > 10, 'the last digit again')
        self.game.press_button('Check')
        self.assertEqual(self.game.message_text(), 'No mistakes found.')
        self.game.dismiss_message()


if __name__ == '__main__':
    unittest.main()
