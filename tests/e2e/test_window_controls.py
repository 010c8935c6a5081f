# SPDX-License-Identifier: GPL-3.0-or-later
"""The controls of the main window as the accessibility tree shows them: their
places, the level options and the events they deliver, the message boxes, and
the keyboard focus going back to the board after a message."""

import unittest

from harness import BOARD_ORIGIN, module_session, poll

session, setUpModule, tearDownModule = module_session(atspi=True)


def missing_text(name):
    return 'Puzzle file %s not found.\nRun numorragenerator first.' % name


class WithoutPuzzleFiles(unittest.TestCase):
    def setUp(self):
        self.game = session.start_game()
        self.addCleanup(self.game.stop)
        self.game.main_window()

    def dismiss_expecting(self, text):
        self.assertEqual(self.game.message_text(), text)
        self.game.dismiss_message()

    def test_controls_stand_where_they_belong(self):
        self.game.dismiss_message()
        pyatspi = session.atspi()

        def place(role, name=None):
            box = self.game.find_accessible(role, name).queryComponent().getExtents(pyatspi.WINDOW_COORDS)
            return (box.x, box.y, box.width, box.height)

        expected = [
            ('table', 'Sudoku board', (30, 30, 364, 364)),  # the board canvas
            ('push button', 'New puzzle', (440, 150, 150, 28)),
            ('push button', 'Check', (440, 186, 150, 28)),
            ('push button', 'Hint', (440, 222, 150, 28)),
            ('push button', 'Show solution', (440, 258, 150, 28)),
            ('label', '', (440, 302, 180, 60)),
            ('push button', 'About Numorra', (440, 366, 150, 28)),
        ]
        for role, name, want in expected:
            with self.subTest(control=name or role):
                self.assertEqual(place(role, name), want)
        for i, name in enumerate(('Easy', 'Medium', 'Hard', 'Expert')):
            with self.subTest(option=name):
                x, y, width, height = place('radio button', name)
                # The theme may make an option a little taller than asked, never shorter.
                self.assertEqual((x, y, width), (440, 32 + 26 * i, 120))
                self.assertIn(height, range(20, 27))

    def test_start_shows_one_warning_and_easy_is_selected(self):
        warning = self.game.find_accessible('alert')
        self.assertEqual(warning.name, 'Warning')
        self.dismiss_expecting(missing_text('makkelijk.nmp'))
        self.assertEqual(self.game.radio_states(),
                         {'Easy': True, 'Medium': False, 'Hard': False, 'Expert': False})
        self.assertEqual(self.game.label_texts(), [''])
        self.assertEqual(self.game.title(), 'Numorra')

    def test_a_level_option_speaks_once_when_it_becomes_active(self):
        self.game.dismiss_message()
        medium = (440 + 10, 58 + 10)
        hard = (440 + 10, 84 + 10)
        self.game.click(*medium)
        self.dismiss_expecting(missing_text('gemiddeld.nmp'))
        # Medium again posts nothing; Hard posts one event. Events are handled
        # in order, so a second event of Medium, or one of Easy switching off,
        # would show its warning before Hard's.
        self.game.click(*medium)
        self.game.click(*hard)
        self.dismiss_expecting(missing_text('moeilijk.nmp'))
        self.assertEqual(self.game.radio_states(),
                         {'Easy': False, 'Medium': False, 'Hard': True, 'Expert': False})
        # New puzzle tries the level that is selected.
        self.game.press_button('New puzzle')
        self.dismiss_expecting(missing_text('moeilijk.nmp'))

    def test_a_message_box_blocks_the_window_until_dismissed(self):
        self.game.message_window()
        # Neither a close request nor a click on Medium is taken while it is up.
        self.game.close_window()
        self.game.click(440 + 10, 58 + 10)
        self.game.dismiss_message()
        # Had either been queued, the game would have ended, or shown Medium's
        # warning, before answering New puzzle.
        self.game.press_button('New puzzle')
        self.dismiss_expecting(missing_text('makkelijk.nmp'))
        self.assertTrue(self.game.running())
        self.assertEqual(self.game.radio_states()['Easy'], True)
        self.game.close_window()
        self.assertEqual(self.game.wait_exit(), 0)


class WithAPuzzle(unittest.TestCase):
    def test_typing_reaches_the_board_after_a_check_message(self):
        game = session.sample_game()
        self.addCleanup(game.stop)
        game.click_cell(3)  # an open cell of the sample puzzle
        game.press_button('Check')
        self.assertEqual(game.message_text(), 'No mistakes found.')
        game.dismiss_message()
        # No click on the board: the focus went back to it with the message.
        game.keys('4')
        cell_3 = (BOARD_ORIGIN[0] + 2 + 80 + 4, BOARD_ORIGIN[1] + 2 + 4, 32, 32)

        def digit_shown():
            return game.screenshot().dark_share(*cell_3) > 0.03
        poll(digit_shown, what='the typed digit in cell 3')


if __name__ == '__main__':
    unittest.main()
