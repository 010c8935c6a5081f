# SPDX-License-Identifier: GPL-3.0-or-later
"""The main window's controls look the same under every theme, measured from
the window's pixels: on the white window an unchosen level is an empty ring
(its indicator light on average), the chosen one a disc clearly darker, and
the text of the buttons and of the labels keeps a contrast of 4.5:1 at least
against what it stands on."""

import os
import unittest

from harness import contrast, luminance, module_session

session, setUpModule, tearDownModule = module_session()

THEMES = ('Adwaita', 'Adwaita:dark', 'HighContrast', 'HighContrastInverse')
LEVELS = ('Easy', 'Medium', 'Hard', 'Expert')
OPTION_TOP, OPTION_STEP = 32, 26
INDICATOR_COLUMNS = range(440, 462)  # left of the radio labels, which start near 468
BUTTONS = {'New puzzle': 150, 'Check': 186, 'Hint': 222, 'Show solution': 258, 'About Numorra': 366}
BUTTON_LEFT, BUTTON_WIDTH, BUTTON_HEIGHT = 440, 150, 28
WHITE = (255, 255, 255)


def pixels(shot, x0, y0, width, height):
    return [shot.pixel(x, y) for y in range(y0, y0 + height) for x in range(x0, x0 + width)]


def indicator_luminance(shot, level):
    """Mean luminance of the level's radio indicator: the pixels of the disc
    inscribed in the bounding box of what is not white left of its label."""
    top = OPTION_TOP + OPTION_STEP * (level - 1)
    marked = [(x, y) for y in range(top, top + 20) for x in INDICATOR_COLUMNS if shot.pixel(x, y) != WHITE]
    if not marked:
        return None
    xs, ys = [x for x, _ in marked], [y for _, y in marked]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    radius = (max(max(xs) - min(xs), max(ys) - min(ys)) + 1) / 2
    disc = [shot.pixel(x, y) for y in range(min(ys), max(ys) + 1) for x in range(min(xs), max(xs) + 1)
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2]
    return sum(luminance(p) for p in disc) / len(disc)


def text_contrast(area):
    """Contrast of a text against its ground: the commonest colour of the area
    is the ground, the colour farthest from it in luminance the text."""
    counts = {}
    for p in area:
        counts[p] = counts.get(p, 0) + 1
    ground = max(counts, key=counts.get)
    text = max(area, key=lambda p: abs(luminance(p) - luminance(ground)))
    return contrast(ground, text)


class EveryTheme(unittest.TestCase):
    def test_levels_buttons_and_labels_read_alike_under_every_theme(self):
        shots_dir = os.environ.get('NUMORRA_SHOTS_DIR')
        for theme in THEMES:
            with self.subTest(theme=theme):
                game = session.sample_game(env={'GTK_THEME': theme})
                try:
                    # The window, then the information text's own ground, painted white.
                    game.wait_pixel(620, 20, 'FFFFFF')
                    shot = game.wait_pixel(620, 330, 'FFFFFF')
                    if shots_dir:
                        session.save_screenshot(game.main_window(),
                                                os.path.join(shots_dir, 'window-%s.png' % theme.replace(':', '-')))
                    chosen = indicator_luminance(shot, 1)
                    self.assertIsNotNone(chosen, 'Easy has an indicator')
                    for level in (2, 3, 4):
                        ring = indicator_luminance(shot, level)
                        self.assertIsNotNone(ring, '%s has an indicator' % LEVELS[level - 1])
                        self.assertGreaterEqual(ring, 0.5, '%s reads as an empty ring' % LEVELS[level - 1])
                        self.assertGreaterEqual(ring - chosen, 0.4, 'Easy stands apart from %s' % LEVELS[level - 1])
                    for name, top in BUTTONS.items():
                        area = pixels(shot, BUTTON_LEFT + 3, top + 3, BUTTON_WIDTH - 6, BUTTON_HEIGHT - 6)
                        self.assertGreaterEqual(text_contrast(area), 4.5, name)
                    for level in range(1, 5):
                        area = pixels(shot, 462, OPTION_TOP + OPTION_STEP * (level - 1), 90, 20)
                        self.assertGreaterEqual(text_contrast(area), 4.5, LEVELS[level - 1])
                    self.assertGreaterEqual(text_contrast(pixels(shot, 440, 302, 180, 60)), 4.5, 'information')
                finally:
                    game.stop()


if __name__ == '__main__':
    unittest.main()
