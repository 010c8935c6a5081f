# SPDX-License-Identifier: GPL-3.0-or-later
"""The German window under GNOME's Large Text (text scale 1.25, which GTK
takes as GDK_DPI_SCALE): a Hard and an Expert puzzle show their three lines
of information whole, inside the text's 180 x 60 box at (440, 302), nothing
cut and nothing run under the About button below it (at y 366). Read through
AT-SPI (the label's place and every character's) and from the window's
pixels. With NUMORRA_SCREENSHOT_DIR set, the windows are saved there."""

import os
import unittest

from harness import module_session, puzzle_file, puzzle_record

session, setUpModule, tearDownModule = module_session(atspi=True)

INFO_BOX = (440, 302, 180, 60)
ABOUT_TOP = 366
GERMAN = {'LC_ALL': 'de_DE.UTF-8', 'LANGUAGE': '', 'GDK_DPI_SCALE': '1.25'}
# Each level's puzzle with its longest technique name in German.
CASES = [
    ('Schwer', 3, 'moeilijk.nmp', 7, '30 Vorgaben\nSchwerste Technik:\nVersteckter Drilling'),
    ('Experte', 4, 'expert.nmp', 11, '30 Vorgaben\nSchwerste Technik:\nXYZ-Wing'),
]


class GermanLargeText(unittest.TestCase):
    def test_hard_and_expert_information_is_whole_inside_its_box(self):
        pyatspi = session.atspi()
        files = {'makkelijk.nmp': puzzle_file(1, [puzzle_record(technique=1)])}
        for _, level, name, technique, _ in CASES:
            files[name] = puzzle_file(level, [puzzle_record(technique=technique)])
        game = session.game_in_play(files, GERMAN)
        self.addCleanup(game.stop)
        self.assertEqual(game.title(), 'Numorra - Leicht #1')
        for option, _, _, _, text in CASES:
            with self.subTest(level=option):
                game.click_centre(game.find_accessible('radio button', option))
                game.wait_title(lambda title, option=option: title == 'Numorra - %s #1' % option)
                label = game.find_accessible('label')
                self.assertEqual(label.queryText().getText(0, -1), text)

                # The label keeps its box: a line too wide would wrap and grow it downwards.
                box = label.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
                self.assertEqual((box.x, box.y, box.width, box.height), INFO_BOX)
                # Every character stands inside the box, on one of three lines.
                reader = label.queryText()
                tops = set()
                for i, character in enumerate(text):
                    if character == '\n':
                        continue
                    c = reader.getCharacterExtents(i, pyatspi.WINDOW_COORDS)
                    self.assertTrue(INFO_BOX[0] <= c[0] and c[0] + c[2] <= INFO_BOX[0] + INFO_BOX[2] and
                                    INFO_BOX[1] <= c[1] and c[1] + c[3] <= INFO_BOX[1] + INFO_BOX[3],
                                    '%r (character %d) stands at %s, outside the box %s' % (character, i, c,
                                                                                             INFO_BOX))
                    tops.add(c[1])
                self.assertEqual(len(tops), 3, 'the text is on %d lines' % len(tops))

                # On screen: the three lines have ink, and nothing dark lies
                # between the box and the About button.
                wid = game.main_window()
                shot = game.screenshot(wid)
                x, y, width, height = INFO_BOX
                line = height // 3
                for n in range(3):
                    self.assertGreater(shot.dark_share(x, y + n * line, width, line), 0.01, 'line %d is blank' % n)
                self.assertEqual(shot.dark_share(x, y + height, width, ABOUT_TOP - y - height), 0)
                if os.environ.get('NUMORRA_SCREENSHOT_DIR'):
                    session.save_screenshot(wid, os.path.join(os.environ['NUMORRA_SCREENSHOT_DIR'],
                                                              'de_%s_large_text.png' % option.lower()))
        game.close_window()
        self.assertEqual(game.wait_exit(), 0)


if __name__ == '__main__':
    unittest.main()
