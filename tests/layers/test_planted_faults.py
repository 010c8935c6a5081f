# SPDX-License-Identifier: GPL-3.0-or-later
"""The layer test fails on the faults it is there for: in a copy of the tree,
an upward link (the solver linking the game's board) and, apart, an upward
include (a solver source including a board header) each make it fail, naming
the fault."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = pathlib.Path(os.environ.get("NUMORRA_SOURCE_DIR", pathlib.Path(__file__).parents[2]))
BUILD = pathlib.Path(os.environ.get("NUMORRA_BUILD_DIR", SOURCE / "build/release"))

UPWARD_LINK = ("solver/CMakeLists.txt", "\ntarget_link_libraries(numorra_solver PUBLIC numorra_board)\n",
               "numorra_solver (layer 1) links numorra_board (layer 2): a library links only lower layers")
UPWARD_INCLUDE = ("solver/ladder.cpp", '\n#include "board/board.h"\n',
                  "solver/ladder.cpp (numorra_solver) includes board/board.h, of numorra_board, "
                  "which numorra_solver does not link")


class PlantedFaults(unittest.TestCase):
    def layer_test_on_a_copy_with(self, path, text):
        copy = tempfile.TemporaryDirectory()
        self.addCleanup(copy.cleanup)
        tree = pathlib.Path(copy.name) / "tree"
        shutil.copytree(SOURCE, tree, ignore=lambda folder, names: [
            name for name in names if pathlib.Path(folder) == SOURCE and name in ("build", ".git")])
        with open(tree / path, "a") as planted:
            planted.write(text)
        env = dict(os.environ, NUMORRA_SOURCE_DIR=str(tree), NUMORRA_BUILD_DIR=str(BUILD))
        return subprocess.run([sys.executable, str(tree / "tests/layers/test_layers.py"), "TheTree"],
                              env=env, capture_output=True, text=True, timeout=280)

    def test_each_fault_fails_the_layer_test(self):
        for path, text, problem in (UPWARD_LINK, UPWARD_INCLUDE):
            with self.subTest(path=path):
                result = self.layer_test_on_a_copy_with(path, text)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn("\n" + problem + "\n", result.stderr)


if __name__ == "__main__":
    unittest.main()
