# SPDX-License-Identifier: GPL-3.0-or-later
"""The About dialog as the accessibility tree shows it: its texts, where each
control stands, and the version in a bold font, while the main window is
disabled."""

import re
import unittest

from harness import module_session, poll

session, setUpModule, tearDownModule = module_session(atspi=True)


class AboutTexts(unittest.TestCase):
    def setUp(self):
        self.game = session.start_game()
        self.addCleanup(self.game.stop)
        self.game.main_window()
        self.game.dismiss_message()  # no puzzle files here: the missing-file warning

    def about_window(self):
        pyatspi = session.atspi()

        def find():
            app = self.game.accessible_app()
            return pyatspi.findDescendant(
                app, lambda a: a.name == 'About' and a.getRoleName() in ('frame', 'dialog', 'window'))
        return poll(find, what='the About window on the accessibility bus')

    def test_texts_places_and_font(self):
        pyatspi = session.atspi()
        self.game.press_button('About Numorra')
        about = self.about_window()
        texts = poll(lambda: (lambda t: t if len(t) == 6 else None)(self.game.label_texts(about)),
                     what='the six labels of the dialog')
        self.assertEqual(texts[0], 'Numorra 1.00')
        self.assertRegex(texts[1], r'\S.* \d{4}$')  # the maker and the year
        self.assertTrue(texts[2] and texts[3])
        self.assertEqual(texts[4], 'Created using:')
        self.assertRegex(texts[5], r'^\S.*\d.* \(Linux-x64\)$')

        labels = pyatspi.findAllDescendants(about, lambda a: a.getRoleName() == 'label')
        places = [tuple(getattr(l.queryComponent().getExtents(pyatspi.WINDOW_COORDS), f)
                        for f in ('x', 'y', 'width', 'height')) for l in labels]
        self.assertEqual(places, [(290, 24, 300, 46), (290, 80, 300, 20), (290, 120, 300, 20),
                                  (290, 142, 300, 20), (290, 182, 300, 20), (290, 204, 300, 20)])

        close = pyatspi.findDescendant(about, lambda a: a.getRoleName() == 'push button')
        self.assertEqual(close.name, 'Close')
        box = close.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        self.assertEqual((box.x, box.y, box.width, box.height), (490, 256, 94, 28))
        image = pyatspi.findDescendant(about, lambda a: a.getRoleName() in ('icon', 'image'))
        self.assertIsNotNone(image)
        box = image.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        self.assertEqual((box.x, box.y, box.width, box.height), (16, 16, 256, 256))

        def font_of(label):
            text = label.queryText().getDefaultAttributes()
            return dict(item.split(':', 1) for item in text.split(';') if ':' in item)
        version_font = font_of(labels[0])
        self.assertEqual((version_font.get('family-name'), version_font.get('size'), version_font.get('weight')),
                         ('Sans', '12', '700'))
        self.assertNotEqual(font_of(labels[1]).get('weight'), '700')  # the others keep the theme's font

        # The main window's controls take no input meanwhile.
        about_button = self.game.find_accessible('push button', 'About Numorra')
        self.assertFalse(about_button.getState().contains(pyatspi.STATE_SENSITIVE))

        session.xdotool('windowfocus', '--sync', self.game.find_window('^About$'))
        self.game.keys('Escape')
        poll(lambda: self.game.find_accessible('push button', 'About Numorra').getState()
             .contains(pyatspi.STATE_SENSITIVE), what='the main window to be enabled again')
        self.game.close_window()
        self.assertEqual(self.game.wait_exit(), 0)


if __name__ == '__main__':
    unittest.main()
