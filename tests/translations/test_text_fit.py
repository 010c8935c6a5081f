# SPDX-License-Identifier: GPL-3.0-or-later
"""Every text of the game's windows fits the box the window gives it, in
English and in every language of po/LINGUAS, at text scale 1 and under
GNOME's Large Text (text scale 1.25, which GTK takes as GDK_DPI_SCALE): the
level names, the play buttons and About, each line of the information text
for every clue count and every technique, the About dialog's lines and its
button. The windows' sizes are fixed, so a translation must fit.

The texts are laid out by the game's own controls, styles and fonts
(tests/support/text_fit.cpp, under Xvfb); a text whose letters no installed
font has fails too. The table of the tightest widths is printed, and written
to the file that NUMORRA_FIT_TABLE names, when it names one."""

import collections
import gettext
import os
import pathlib
import re
import subprocess
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'e2e'))
from harness import Session  # noqa: E402

SOURCE = pathlib.Path(os.environ.get('NUMORRA_SOURCE_DIR', pathlib.Path(__file__).parents[2]))
BUILD = pathlib.Path(os.environ.get('NUMORRA_BUILD_DIR', SOURCE / 'build/release'))
TEXT_FIT = os.environ.get('NUMORRA_TEXT_FIT_BIN', str(BUILD / 'tests/text_fit'))

SCALES = ('1', '1.25')  # GNOME's Large Text is 1.25
LEVELS = ('Easy', 'Medium', 'Hard', 'Expert')
# Places whose label wraps: a line wider than its room makes the text taller.
WRAPPING = ('information text', 'About text')

Record = collections.namedtuple(
    'Record', 'place box_width box_height room height_room text_width text_height needed_height unknown text')


def languages():
    """English, then every language of po/LINGUAS."""
    lines = (SOURCE / 'po/LINGUAS').read_text().splitlines()
    return ['en'] + [line.strip() for line in lines if line.strip() and not line.startswith('#')]


def installed_locales():
    result = subprocess.run(['locale', '-a'], capture_output=True, text=True)
    return result.stdout.split()


def locale_of(language, installed):
    """The language's own UTF-8 locale when one is installed (its fonts are
    chosen for it), else C.UTF-8; LANGUAGE chooses the catalogue either way."""
    if language == 'en':
        return 'C.UTF-8'
    utf8 = [name for name in installed if name.lower().endswith(('.utf8', '.utf-8'))]
    for name in utf8:
        if name.split('.')[0] == language:
            return name
    for name in utf8:
        if name.split('.')[0].split('_')[0] == language:
            return name
    return 'C.UTF-8'


def measure(session, language, scale, installed):
    """The records of every text, and the font line, of one run of text_fit."""
    env = session.env({'LC_ALL': locale_of(language, installed), 'LANGUAGE': '' if language == 'en' else language,
                       'GDK_DPI_SCALE': scale})
    result = subprocess.run([TEXT_FIT], env=env, capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise AssertionError('text_fit failed in %s at text scale %s (status %d):\n%s'
                             % (language, scale, result.returncode, result.stderr))
    font, records = '', []
    for line in result.stdout.splitlines():
        if line.startswith('#'):
            font = line[1:].strip()
            continue
        fields = line.split('\t')
        records.append(Record(fields[0], *map(int, fields[1:9]), fields[9]))
    return font, records


def level_names(language):
    """The level names as the language's compiled catalogue has them."""
    if language == 'en':
        return list(LEVELS)
    catalogue = gettext.translation('numorra', str(BUILD / 'locale'), [language])
    return [catalogue.gettext(name) for name in LEVELS]


def problems(records):
    """What does not fit, in words. The information text's first line is
    told once, at its widest clue count."""
    found, told, too_tall, wide = [], set(), {}, set()
    for r in sorted(records, key=lambda r: -r.text_width):
        box = '%dx%d box' % (r.box_width, r.box_height)
        key = (r.place, re.sub(r'\d+', '#', r.text))
        if key in told:
            continue
        told.add(key)
        if r.unknown:
            found.append('no installed font has %d of the letters of %r (the %s)' % (r.unknown, r.text, r.place))
        if r.text_width > r.room:
            wide.add(key)
            found.append('%r is %d px wide; the %s leaves it %d of its %s%s'
                         % (r.text, r.text_width, r.place, r.room, box, ', so it wraps' if r.place in WRAPPING else ''))
        elif r.place in WRAPPING:
            # Lines that fit their width and still make the text too tall:
            # the font's lines are taller than the box allows.
            if r.needed_height > r.height_room and r.needed_height > too_tall.get(r.place, (0,))[0]:
                too_tall[r.place] = (r.needed_height, r, box)
        elif r.text_height > r.height_room:
            found.append('%r is %d px high; the %s leaves it %d of its %s'
                         % (r.text, r.text_height, r.place, r.height_room, box))
    for place, (height, r, box) in too_tall.items():
        if any(key[0] == place for key in wide):
            continue  # told as the line that wraps
        found.append('the %s with the line %r is %d px high; its %s leaves it %d'
                     % (place, r.text, height, box, r.height_room))
    return found


def table(runs, fonts):
    """The tightest text of every place in every language: its width at each
    scale against the room its control leaves it, and the information text's
    height against its box."""
    rows = ['Text widths in pixels against the room each control leaves its text; %s'
            % '; '.join('text scale %s: %s' % (scale, fonts.get(scale, '?')) for scale in SCALES),
            '%-6s %-18s %5s %6s %6s  %s' % ('lang', 'place', 'room', 'at 1', 'at 1.25', 'text')]
    for language in runs:
        by_scale = runs[language]
        if not all(scale in by_scale for scale in SCALES):
            continue
        widths = {scale: {(r.place, r.text): r for r in by_scale[scale]} for scale in SCALES}
        places = []
        for r in by_scale[SCALES[-1]]:
            if r.place not in places:
                places.append(r.place)
        for place in places:
            large = [r for r in by_scale[SCALES[-1]] if r.place == place]
            tightest = max(large, key=lambda r: (r.text_width - r.room, r.text_width))
            normal = widths[SCALES[0]].get((place, tightest.text))
            rows.append('%-6s %-18s %5d %6s %6d  %s' % (language, place, tightest.room,
                                                    normal.text_width if normal else '-', tightest.text_width,
                                                    tightest.text))
        for place in WRAPPING[:1]:
            heights = {scale: max((r.needed_height for r in by_scale[scale] if r.place == place), default=0)
                       for scale in SCALES}
            boxes = [r.height_room for r in by_scale[SCALES[-1]] if r.place == place]
            if boxes:
                rows.append('%-6s %-18s %5d %6d %6d  (height of its text, tallest)'
                            % (language, place, max(boxes), heights[SCALES[0]], heights[SCALES[-1]]))
    return '\n'.join(rows) + '\n'


class TextFit(unittest.TestCase):
    def test_every_text_fits_its_box_in_every_language_at_both_text_scales(self):
        session = Session()
        self.addCleanup(session.close)
        installed = installed_locales()
        runs, fonts = {}, {}
        for language in languages():
            runs[language] = {}
            for scale in SCALES:
                with self.subTest(language=language, scale=scale):
                    font, records = measure(session, language, scale, installed)
                    fonts[scale] = font
                    runs[language][scale] = records
                    # The run spoke the language: its level options are the catalogue's.
                    shown = [r.text for r in records if r.place == 'level option']
                    self.assertEqual(shown, level_names(language), 'text_fit did not run in %s' % language)
                    self.assertTrue(any(r.place == 'About text' for r in records), 'the About dialog was not measured')
                    found = problems(records)
                    self.assertFalse(found, '%s at text scale %s:\n  %s' % (language, scale, '\n  '.join(found)))
        text = table(runs, fonts)
        sys.stdout.write(text)
        if os.environ.get('NUMORRA_FIT_TABLE'):
            pathlib.Path(os.environ['NUMORRA_FIT_TABLE']).write_text(text)


if __name__ == '__main__':
    unittest.main()
