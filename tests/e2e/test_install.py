"""Installing the game with `cmake --install` into a temporary prefix: the
programs, the puzzle files, the desktop entry, its icons and the AppStream
metadata land where a desktop expects them, and the installed game started
from any directory finds its puzzles.

The game's fallback directory is fixed when it is compiled, so this builds
the two programs afresh, configured for the temporary prefix (with small
puzzle files to keep it quick)."""

import os
import re
import shutil
import struct
import subprocess
import tempfile
import unittest
from xml.etree import ElementTree

from harness import Game, Session, poll

PUZZLE_FILES = ['makkelijk.nmp', 'gemiddeld.nmp', 'moeilijk.nmp', 'expert.nmp']
PUZZLE_COUNT = 12
BUILD_TIMEOUT = 250


def setUpModule():
    global session, tmp, prefix
    source = os.environ.get('NUMORRA_SOURCE_DIR',
                            os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
    cmake = shutil.which('cmake')
    if not cmake:
        raise unittest.SkipTest('cmake is not installed')
    tmp = tempfile.mkdtemp(prefix='numorra-install-')
    build = os.path.join(tmp, 'build')
    prefix = os.path.join(tmp, 'prefix')
    steps = [
        [cmake, '-S', source, '-B', build, '-DCMAKE_BUILD_TYPE=Release', '-DNUMORRA_TESTS=OFF',
         '-DNUMORRA_BENCH=OFF', '-DCMAKE_INSTALL_PREFIX=' + prefix, '-DNUMORRA_PUZZLE_COUNT=%d' % PUZZLE_COUNT],
        [cmake, '--build', build, '-j2', '--target', 'numorra', 'numorragenerator'],
        [cmake, '--install', build],
    ]
    for step in steps:
        result = subprocess.run(step, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=BUILD_TIMEOUT)
        if result.returncode != 0:
            shutil.rmtree(tmp, ignore_errors=True)
            raise RuntimeError('%s failed:\n%s' % (' '.join(step), result.stdout.decode(errors='replace')[-3000:]))
    session = Session()


def tearDownModule():
    session.close()
    shutil.rmtree(tmp, ignore_errors=True)


def installed(*parts):
    return os.path.join(prefix, *parts)


class InstalledFiles(unittest.TestCase):
    def test_programs(self):
        for name in ('numorra', 'numorragenerator'):
            self.assertTrue(os.access(installed('bin', name), os.X_OK), name)

    def test_puzzle_files_are_complete_and_clean(self):
        paths = [installed('share', 'numorra', name) for name in PUZZLE_FILES]
        for level, path in enumerate(paths, start=1):
            with open(path, 'rb') as f:
                header = f.read(16)
            self.assertEqual(header[:8], b'NMRA\x01' + bytes([level]) + b'\xa4\x00')
            self.assertEqual(struct.unpack_from('<i', header, 8)[0], PUZZLE_COUNT)
        result = subprocess.run([installed('bin', 'numorragenerator'), 'inspect'] + paths,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        self.assertEqual(result.returncode, 0, result.stdout.decode())

    def test_desktop_entry_and_metadata_validate(self):
        desktop = installed('share', 'applications', 'org.numorra.Numorra.desktop')
        metainfo = installed('share', 'metainfo', 'org.numorra.numorra.metainfo.xml')
        # Pedantic: not even a hint or a remark may be left.
        for command in (['desktop-file-validate', desktop],
                        ['appstreamcli', 'validate', '--pedantic', '--no-net', metainfo]):
            if not shutil.which(command[0]):
                self.fail('%s is not installed' % command[0])
            result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
            output = result.stdout.decode()
            self.assertEqual(result.returncode, 0, output)
            remarks = [line for line in output.splitlines() if re.match(r'^[EWIP]: ', line)]
            self.assertEqual(remarks, [], output)
        with open(desktop) as f:
            entry = f.read()
        self.assertIn('\nExec=numorra\n', entry)
        self.assertIn('\nIcon=numorra\n', entry)
        # A dock ties the window (WM_CLASS "numorra", "Numorra") to this entry.
        self.assertIn('\nStartupWMClass=Numorra\n', entry)

    def test_the_release_is_the_version_about_shows(self):
        source = os.environ.get('NUMORRA_SOURCE_DIR',
                                os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
        with open(os.path.join(source, 'app', 'event_loop.h')) as f:
            about = re.search(r'VersionText = "Numorra ([0-9.]+)"', f.read()).group(1)
        tree = ElementTree.parse(installed('share', 'metainfo', 'org.numorra.numorra.metainfo.xml'))
        releases = [r.get('version') for r in tree.getroot().iter('release')]
        self.assertEqual(releases[0], about)

    def test_icons_at_every_hicolor_size_and_as_svg(self):
        for size in (16, 22, 24, 32, 48, 64, 128, 256, 512):
            path = installed('share', 'icons', 'hicolor', '%dx%d' % (size, size), 'apps', 'numorra.png')
            with open(path, 'rb') as f:
                head = f.read(26)
            self.assertEqual(head[:8], b'\x89PNG\r\n\x1a\n', path)
            self.assertEqual(struct.unpack('>II', head[16:24]), (size, size), path)
            self.assertEqual(head[25], 6, '%s: RGB with alpha' % path)
        svg = ElementTree.parse(installed('share', 'icons', 'hicolor', 'scalable', 'apps', 'numorra.svg'))
        self.assertEqual(svg.getroot().tag, '{http://www.w3.org/2000/svg}svg')


class InstalledGame(unittest.TestCase):
    def play_from_elsewhere(self, program, env):
        directory = tempfile.mkdtemp(prefix='elsewhere-', dir=session.tmp)
        game = Game(session, program, directory, session.env(env))
        session.games.append(game)
        try:
            wid = game.main_window()
            def loaded_title():
                title = session.window_title(wid)
                return title if title.startswith('Numorra - ') else None
            title = poll(loaded_title, what='the title of a loaded puzzle')
            self.assertRegex(title, r'^Numorra - Easy #\d+$')
            self.assertLessEqual(int(title.split('#')[1]), PUZZLE_COUNT)
            self.assertEqual(game.windows('^Numorra$'), [], 'no missing-file message')
            session.close_window(wid)
            self.assertEqual(game.wait_exit(), 0)
        finally:
            game.stop()

    def test_started_by_name_from_the_path(self):
        self.play_from_elsewhere('numorra', {'PATH': installed('bin') + os.pathsep + os.environ.get('PATH', '')})

    def test_started_by_its_full_path(self):
        self.play_from_elsewhere(installed('bin', 'numorra'), None)


if __name__ == '__main__':
    unittest.main()
