# SPDX-License-Identifier: GPL-3.0-or-later
"""Installing the game with `cmake --install` from the build under test into a
temporary prefix: the programs, the puzzle files, the desktop entry, its
icons and the AppStream metadata land where a desktop expects them, and the
installed game started from any directory finds its puzzles.

The build was configured for another prefix: the game finds the files of the
tree it was installed into from its own location (../share/numorra/)."""

import os
import shutil
import unittest

from harness import module_session
from installed_tree import TreeFiles, TreeGame, TreeIcons, run

prefix = None


def install(session):
    global prefix
    build = os.environ.get('NUMORRA_BUILD_DIR')
    cmake = shutil.which('cmake')
    if not build or not cmake:
        raise unittest.SkipTest('needs cmake and the build under test (NUMORRA_BUILD_DIR)')
    prefix = os.path.join(session.folder('install-'), 'prefix')
    status, output = run([cmake, '--install', build, '--prefix', prefix], timeout=120)
    if status != 0:
        raise RuntimeError('cmake --install failed:\n' + output[-3000:])


session, setUpModule, tearDownModule = module_session(prepare=install)


class InstalledFiles(TreeFiles, TreeIcons, unittest.TestCase):
    def setUp(self):
        self.root, self.session = prefix, session


class InstalledGame(TreeGame, unittest.TestCase):
    def setUp(self):
        self.root, self.session = prefix, session


if __name__ == '__main__':
    unittest.main()
