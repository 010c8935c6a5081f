# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks of an installed tree (games/, share/ under one root), shared by the
install into a temporary prefix and the Debian package unpacked into a
temporary folder: the files a desktop expects, and the game started from
that tree plays a puzzle from the tree's own files.

A test class mixes these in and sets `root` (the prefix, e.g. .../usr) and
`session` (a harness Session) before its tests run."""

import os
import re
import shutil
import struct
import subprocess
from xml.etree import ElementTree

from harness import cell_point, contrast, count_colour, poll
from puzzle_files import FILES as PUZZLE_FILES, HEADER_SIZE, RECORD_SIZE, count_of, offset

TYPED_BLUE = (0, 80, 192)


def source_dir():
    return os.environ.get('NUMORRA_SOURCE_DIR',
                          os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))


def about_version():
    """The version the About dialog shows, as the project states it."""
    with open(os.path.join(source_dir(), 'CMakeLists.txt')) as f:
        return re.search(r'project\(numorra VERSION ([0-9.]+)', f.read()).group(1)


def run(command, timeout=60):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
    return result.returncode, result.stdout.decode(errors='replace')


def puzzle_count(path):
    with open(path, 'rb') as f:
        return count_of(f.read(HEADER_SIZE))


def puzzle_givens(path, number):
    """The clues of puzzle #number (1-based, as the title shows it) of a file."""
    with open(path, 'rb') as f:
        f.seek(offset(number - 1))
        record = f.read(RECORD_SIZE)
    return record[:81], record[81:162]


class Tree:
    def path(self, *parts):
        return os.path.join(self.root, *parts)


class TreeFiles(Tree):
    """What the tree holds, checked as a player's desktop would read it."""

    def test_programs(self):
        for name in ('numorra', 'numorragenerator'):
            self.assertTrue(os.access(self.path('games', name), os.X_OK), name)

    def test_puzzle_files_are_complete_and_clean(self):
        paths = [self.path('share', 'numorra', name) for name in PUZZLE_FILES]
        for level, path in enumerate(paths, start=1):
            with open(path, 'rb') as f:
                header = f.read(HEADER_SIZE)
            self.assertEqual(header[:8], b'NMRA\x01' + bytes([level]) + b'\xa4\x00')
            count = puzzle_count(path)
            self.assertGreater(count, 0, path)
            self.assertEqual(os.path.getsize(path), HEADER_SIZE + count * RECORD_SIZE, path)
        status, output = run([self.path('games', 'numorragenerator'), 'inspect'] + paths)
        self.assertEqual(status, 0, output)

    def test_the_tool_finds_the_trees_catalogues(self):
        result = subprocess.run([self.path('games', 'numorragenerator'), '--help'], stdout=subprocess.PIPE,
                                env=dict(os.environ, LC_ALL='de_DE.UTF-8', LANGUAGE=''), timeout=60)
        self.assertIn('Aufruf: numorragenerator', result.stdout.decode())

    def test_desktop_entry_and_metadata_validate(self):
        desktop = self.path('share', 'applications', 'org.numorra.Numorra.desktop')
        metainfo = self.path('share', 'metainfo', 'org.numorra.numorra.metainfo.xml')
        # Pedantic: not even a hint or a remark may be left.
        for command in (['desktop-file-validate', desktop],
                        ['appstreamcli', 'validate', '--pedantic', '--no-net', metainfo]):
            if not shutil.which(command[0]):
                self.fail('%s is not installed' % command[0])
            status, output = run(command)
            self.assertEqual(status, 0, output)
            remarks = [line for line in output.splitlines() if re.match(r'^[EWIP]: ', line)]
            self.assertEqual(remarks, [], output)
        with open(desktop) as f:
            entry = f.read()
        self.assertIn('\nExec=numorra\n', entry)
        self.assertIn('\nIcon=numorra\n', entry)
        # A dock ties the window (WM_CLASS "numorra", "Numorra") to this entry.
        self.assertIn('\nStartupWMClass=Numorra\n', entry)

    def test_the_release_is_the_version_about_shows(self):
        about = about_version()
        tree = ElementTree.parse(self.path('share', 'metainfo', 'org.numorra.numorra.metainfo.xml'))
        releases = [r.get('version') for r in tree.getroot().iter('release')]
        self.assertEqual(releases[0], about)
        # The game answers --version without a display, and starts nothing.
        status, output = run([self.path('games', 'numorra'), '--version'])
        self.assertEqual((status, output), (0, 'Numorra %s\n' % about))

    def test_icons_at_every_hicolor_size_and_as_svg(self):
        for size in (16, 22, 24, 32, 48, 64, 128, 256, 512):
            path = self.path('share', 'icons', 'hicolor', '%dx%d' % (size, size), 'apps', 'numorra.png')
            with open(path, 'rb') as f:
                head = f.read(26)
            self.assertEqual(head[:8], b'\x89PNG\r\n\x1a\n', path)
            self.assertEqual(struct.unpack('>II', head[16:24]), (size, size), path)
            self.assertEqual(head[25], 6, '%s: RGB with alpha' % path)
        svg = ElementTree.parse(self.path('share', 'icons', 'hicolor', 'scalable', 'apps', 'numorra.svg'))
        self.assertEqual(svg.getroot().tag, '{http://www.w3.org/2000/svg}svg')


def opaque_pixels(path):
    """The (r, g, b) of every pixel of a PNG with alpha that is at least half opaque."""
    import gi
    gi.require_version('GdkPixbuf', '2.0')
    from gi.repository import GdkPixbuf
    picture = GdkPixbuf.Pixbuf.new_from_file(path)
    assert picture.get_has_alpha() and picture.get_n_channels() == 4, path
    data, stride = picture.get_pixels(), picture.get_rowstride()
    rows = (data[y * stride:y * stride + 4 * picture.get_width()] for y in range(picture.get_height()))
    return [tuple(row[x:x + 3]) for row in rows for x in range(0, len(row), 4) if row[x + 3] >= 128]


class TreeIcons(Tree):
    """The panel sizes read on a light panel and on a dark one."""

    LIGHT_PANEL, DARK_PANEL = (0xF6, 0xF5, 0xF4), (0x24, 0x1F, 0x31)

    def test_panel_icons_stand_out_on_light_and_dark_panels(self):
        for size in (16, 22, 24, 32):
            path = self.path('share', 'icons', 'hicolor', '%dx%d' % (size, size), 'apps', 'numorra.png')
            pixels = opaque_pixels(path)
            self.assertGreater(len(pixels), size * size // 2, '%d px: mostly opaque' % size)
            for name, panel in (('light', self.LIGHT_PANEL), ('dark', self.DARK_PANEL)):
                share = sum(1 for p in pixels if contrast(p, panel) >= 3.0) / len(pixels)
                print('\n%d px on the %s panel: %.0f%% of opaque pixels at 3:1 or more' % (size, name, 100 * share))
                self.assertGreaterEqual(share, 0.4, '%d px on the %s panel' % (size, name))


class TreeGame(Tree):
    """The game of the tree, started from elsewhere, plays from the tree's files."""

    def play_from_elsewhere(self, program, env):
        session = self.session
        game = session.run_game(program, env)
        try:
            wid = game.main_window()

            def loaded_title():
                title = session.window_title(wid)
                return title if title.startswith('Numorra - ') else None
            title = poll(loaded_title, what='the title of a loaded puzzle')
            self.assertRegex(title, r'^Numorra - Easy #\d+$')
            self.assertEqual(game.windows('^Numorra$'), [], 'no missing-file message')
            easy = self.path('share', 'numorra', 'makkelijk.nmp')
            number = int(title.split('#')[1])
            self.assertLessEqual(number, puzzle_count(easy))
            # The puzzle of the title, read from the tree's file: its first open
            # cell takes the answer the file holds.
            givens, answers = puzzle_givens(easy, number)
            cell = givens.index(0) + 1
            game.click_cell(cell)
            game.keys(str(answers[cell - 1]))
            x, y = cell_point(cell, 6)
            poll(lambda: count_colour(game.screenshot(wid), (x, y, 28, 28), TYPED_BLUE) > 10,
                 what='the typed digit in cell %d' % cell)
            session.close_window(wid)
            self.assertEqual(game.wait_exit(), 0)
        finally:
            game.stop()

    def test_speaks_dutch_from_the_trees_own_catalogues(self):
        # Found from the program's folder (../share/locale/), wherever the tree lies.
        session = self.session
        game = session.run_game(self.path('games', 'numorra'), {'LC_ALL': 'nl_NL.UTF-8', 'LANGUAGE': ''})
        try:
            wid = game.main_window()
            title = poll(lambda: session.window_title(wid) if ' #' in session.window_title(wid) else None,
                         what='the title of a loaded puzzle')
            self.assertRegex(title, r'^Numorra - Makkelijk #\d+$')
            session.close_window(wid)
            self.assertEqual(game.wait_exit(), 0)
        finally:
            game.stop()

    def test_started_by_name_from_the_path(self):
        path = self.path('games') + os.pathsep + os.environ.get('PATH', '')
        self.play_from_elsewhere('numorra', {'PATH': path})

    def test_started_by_its_full_path(self):
        self.play_from_elsewhere(self.path('games', 'numorra'), None)
