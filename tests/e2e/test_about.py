# SPDX-License-Identifier: GPL-3.0-or-later
"""The About dialog under Xvfb: it opens from "About Numorra", each of its five
ways of closing closes it, the board takes typed digits at once afterwards,
and the main window ignores clicks while the dialog is open, then and later."""

import os
import subprocess
import unittest

from harness import Picture, SELECTED_CELL, _tool, cell_box, count_colour, module_session, poll

session, setUpModule, tearDownModule = module_session()

ABOUT_BUTTON = (440 + 75, 366 + 14)
CLOSE_BUTTON = (490 + 47, 256 + 14)
DIALOG_SIZE = (600, 300)
EMPTY_CELL = 3     # empty in the sample puzzle (row 0: 5 3 _ _ 7 _ _ _ _)
OTHER_CELL = 6     # empty too, in row 0, left of where the dialog opens
TYPED_BLUE = (0, 80, 192)


def logo_picture():
    path = os.path.join(os.environ.get('NUMORRA_SOURCE_DIR', ''), 'assets', 'logo.png')
    if not os.path.exists(path):
        raise unittest.SkipTest('no assets/logo.png (set NUMORRA_SOURCE_DIR)')
    blob = subprocess.run([_tool('convert-im6.q16', 'convert'), path, '-depth', '8', 'ppm:-'],
                          stdout=subprocess.PIPE, check=True, timeout=10).stdout
    return Picture.from_ppm(blob)


class AboutDialog(unittest.TestCase):
    def setUp(self):
        self.game = session.sample_game()
        self.addCleanup(self.game.stop)
        self.main = self.game.main_window()
        self.game.click_cell(EMPTY_CELL)
        self.wait_cell_colour(EMPTY_CELL, SELECTED_CELL)

    def tearDown(self):
        if self.game.running():
            self.game.close_window(self.main)
            self.assertEqual(self.game.wait_exit(), 0)

    def wait_cell_colour(self, cell, colour):
        x, y, _, _ = cell_box(cell)
        return self.game.wait_pixel(x + 1, y + 1, colour)

    def open_about(self):
        self.game.click(*ABOUT_BUTTON)
        return self.game.find_window('^About$')

    def wait_closed(self, dialog):
        poll(lambda: dialog not in self.game.windows('.'), what='the About dialog to close')

    def wait_main_window_focused(self):
        """Waits, as a person does, until the main window has the keyboard again."""
        poll(lambda: session.xdotool('getwindowfocus').strip() == str(self.main),
             what='the keyboard focus on the main window')

    def typed_digit_reaches_the_board(self, digit='4'):
        # No click first: the focus went back to the board when the dialog closed.
        self.wait_main_window_focused()
        self.game.keys(digit)

        def digit_drawn():
            return count_colour(self.game.screenshot(), cell_box(EMPTY_CELL), TYPED_BLUE) > 10
        poll(digit_drawn, what='the typed digit on the board')

    def test_each_way_of_closing_closes_it(self):
        def by_key(name):
            def close(dialog):
                session.xdotool('windowfocus', '--sync', dialog)
                self.game.keys(name)
            return close

        def by_button(dialog):
            self.game.click(*CLOSE_BUTTON, wid=dialog)

        ways = [('Escape', by_key('Escape')), ('Return', by_key('Return')),
                ('keypad Enter', by_key('KP_Enter')), ('Close button', by_button),
                ('close request', session.close_window)]
        for digit, (name, close) in zip('12345', ways):
            with self.subTest(way=name):
                dialog = self.open_about()
                close(dialog)
                self.wait_closed(dialog)
                self.assertTrue(self.game.running())
                self.typed_digit_reaches_the_board(digit)
                # The digit typed in the previous round must not linger: clear it.
                self.game.keys('Delete')
                poll(lambda: count_colour(self.game.screenshot(), cell_box(EMPTY_CELL), TYPED_BLUE) == 0,
                     what='the digit to be cleared')

    def test_the_main_window_is_presented_after_the_dialog_is_gone(self):
        # The order of closing: the dialog is destroyed (its window unmapped)
        # before the main window is presented and takes the keyboard focus.
        from Xlib import X
        x11 = session.xlib()
        root = x11.screen().root
        main = x11.create_resource_object('window', self.main)
        dialog = self.open_about()
        root.change_attributes(event_mask=X.SubstructureNotifyMask)
        main.change_attributes(event_mask=X.FocusChangeMask)
        x11.sync()
        while x11.pending_events():
            x11.next_event()
        self.addCleanup(lambda: (root.change_attributes(event_mask=X.NoEventMask),
                                 main.change_attributes(event_mask=X.NoEventMask), x11.sync()))
        session.xdotool('windowfocus', '--sync', dialog)
        self.game.keys('Escape')
        self.wait_closed(dialog)
        self.wait_main_window_focused()
        seen = []

        def drain():
            x11.sync()
            while x11.pending_events():
                event = x11.next_event()
                if event.type == X.UnmapNotify and event.window.id == dialog:
                    seen.append('dialog unmapped')
                elif event.type == X.FocusIn and event.window.id == self.main and event.mode == X.NotifyNormal:
                    seen.append('main window focused')
            return 'dialog unmapped' in seen and 'main window focused' in seen[seen.index('dialog unmapped'):]
        poll(drain, what=lambda: 'the main window focused after the dialog was unmapped (seen: %s)' % seen)

    def test_it_opens_centred_on_the_main_window_with_the_logo(self):
        dialog = self.open_about()
        self.assertEqual(session.window_title(dialog), 'About')
        x, y, width, height = session.geometry(dialog)
        mx, my, mwidth, mheight = session.geometry(self.main)
        self.assertEqual((width, height), DIALOG_SIZE)
        self.assertEqual((x, y), (mx + mwidth // 2 - 300, my + mheight // 2 - 150))

        logo = logo_picture()
        shot = poll(lambda: (lambda s: s if s.pixel(16 + 128, 16 + 128) == logo.pixel(128, 128) else None)(
            session.screenshot(dialog)), what='the logo to be painted')
        mismatched = sum(1 for ly in range(0, 256, 3) for lx in range(0, 256, 3)
                         if shot.pixel(16 + lx, 16 + ly) != logo.pixel(lx, ly))
        self.assertEqual(mismatched, 0)
        session.close_window(dialog)
        self.wait_closed(dialog)

    def test_it_follows_the_main_window_when_moved(self):
        session.xdotool('windowmove', '--sync', self.main, 37, 61)
        poll(lambda: session.geometry(self.main)[:2] == (37, 61), what='the main window to move')
        dialog = self.open_about()
        x, y, _, _ = session.geometry(dialog)
        self.assertEqual((x, y), (37 + 320 - 300, 61 + 220 - 150))
        session.close_window(dialog)
        self.wait_closed(dialog)

    def test_main_window_ignores_clicks_while_it_is_open(self):
        dialog = self.open_about()
        # Cell 6 of the top row lies above the dialog; a click on it and on the
        # main window's close request must be lost, not handled later.
        self.game.click_cell(OTHER_CELL)
        session.close_window(self.main)
        self.game.click(*ABOUT_BUTTON)
        session.xdotool('windowfocus', '--sync', dialog)
        self.game.keys('Escape')
        self.wait_closed(dialog)
        self.assertEqual(self.game.windows('^About$'), [])
        # The digit is handled after anything still queued, so once it shows,
        # a late click would have shown too.
        self.typed_digit_reaches_the_board('7')
        shot = self.game.screenshot()
        x, y, _, _ = cell_box(OTHER_CELL)
        self.assertNotEqual(shot.hex(x + 1, y + 1), SELECTED_CELL)
        x, y, _, _ = cell_box(EMPTY_CELL)
        self.assertEqual(shot.hex(x + 1, y + 1), SELECTED_CELL)
        self.assertTrue(self.game.running())
        self.assertEqual(self.game.windows('^About$'), [])

    def settled_shot(self, wid):
        """A screenshot of the window once two in a row are the same."""
        holder = [None]

        def settled():
            shot = session.screenshot(wid)
            same = holder[0] is not None and shot.data == holder[0].data
            holder[0] = shot
            return shot if same else None
        return poll(settled, what='the window to finish painting')

    def test_opening_twice_shows_the_same(self):
        shots = []
        for _ in range(2):
            dialog = self.open_about()
            shots.append(self.settled_shot(dialog))
            session.close_window(dialog)
            self.wait_closed(dialog)
        self.assertEqual((shots[0].width, shots[0].height), DIALOG_SIZE)
        self.assertEqual(shots[0].data, shots[1].data)
        # Nothing of the theme's background where the logo and the button stand.
        self.assertNotEqual(shots[0].pixel(16 + 128, 16 + 128), shots[0].pixel(280, 290))

if __name__ == '__main__':
    unittest.main()
