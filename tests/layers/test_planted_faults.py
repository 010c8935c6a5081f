# SPDX-License-Identifier: GPL-3.0-or-later
"""The layer test fails on each fault it is there for: planted one at a time
in a copy of the tree, each makes it fail, naming the fault."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = pathlib.Path(os.environ.get("NUMORRA_SOURCE_DIR", pathlib.Path(__file__).parents[2]))
BUILD = pathlib.Path(os.environ.get("NUMORRA_BUILD_DIR", SOURCE / "build/release"))

UPWARD = ("solver/ladder.cpp (numorra_solver) includes board/board.h, of numorra_board, "
          "which numorra_solver does not link")
# (what, file, text it ends with or (old, new) in it, the problems the layer test names)
FAULTS = [
    ("an upward link", "solver/CMakeLists.txt", "\ntarget_link_libraries(numorra_solver PUBLIC numorra_board)\n",
     ["numorra_solver (layer 1) links numorra_board (layer 2): a library links only lower layers"]),
    ("an upward include", "solver/ladder.cpp", '\n#include "board/board.h"\n', [UPWARD]),
    ("an upward include in angle brackets", "solver/ladder.cpp", "\n#include <board/board.h>\n",
     [UPWARD, "solver/ladder.cpp includes <board/board.h>: the tree's headers are included in quotes"]),
    ("a header the build makes, in angle brackets", "solver/ladder.cpp", "\n#include <core/game_title.h>\n",
     ["solver/ladder.cpp includes <core/game_title.h>: the tree's headers are included in quotes"]),
    ("a source of another library's folder", "booklet/CMakeLists.txt",
     "\ntarget_sources(numorra_booklet PRIVATE ../painter/board_painter.cpp)\n",
     ["numorra_booklet compiles painter/board_painter.cpp, a source of painter/: "
      "a library compiles only its own folder's"]),
    ("a program compiling a library's source", "generator/CMakeLists.txt",
     "\ntarget_sources(numorragenerator PRIVATE ../booklet/booklet.cpp)\n",
     ["numorragenerator compiles booklet/booklet.cpp, which numorra_booklet compiles: link the library instead"]),
    ("a layer higher than needed", "booklet/CMakeLists.txt", ("numorra_booklet LAYER 1", "numorra_booklet LAYER 3"),
     ["numorra_booklet states layer 3, but what it links puts it at layer 1: state 1"]),
    ("an interface beside the library of its folder", "gtk/CMakeLists.txt",
     "\nnumorra_library(numorra_gtk_seam LAYER 0 INTERFACE HEADERS gtk_seam.h)\n",
     ["gtk/ holds 2 libraries, not one"]),
    ("a GDK key value in the rules of play", "play/cell_entry.cpp", "\nconstexpr int Left = GDK_KEY_Left;\n",
     ["play/cell_entry.cpp (numorra_play) names GDK_KEY_Left: the toolkit stays in its front end"]),
    ("a GLib call in the solver", "solver/ladder.cpp", "\nvoid* Scratch() { return g_malloc(1); }\n",
     ["solver/ladder.cpp (numorra_solver) names g_malloc: GLib, ATK and Xlib stay in the front end"]),
    ("an Xlib call in the game's main", "app/main.cpp", "\nstatic const int Threads = XInitThreads();\n",
     ["app/main.cpp (numorra) names XInitThreads: GLib, ATK and Xlib stay in the front end"]),
    ("a GTK name in the tool's own sources", "generator/main.cpp", "\nconstexpr int Shown = GTK_STATE_FLAG_NORMAL;\n",
     ["generator/main.cpp (numorragenerator) names GTK_STATE_FLAG_NORMAL: the toolkit stays in its front end"]),
    ("the solver linking the GUI seam", "solver/CMakeLists.txt",
     "\ntarget_link_libraries(numorra_solver PUBLIC numorra_gui)\n",
     ["numorra_solver links numorra_gui: the solver knows nothing of a window"]),
    ("the tool linking the game state", "generator/CMakeLists.txt",
     "\ntarget_link_libraries(numorra_generator PUBLIC numorra_state)\n",
     ["numorra_generator links numorra_state: the tool never touches the game state",
      "numorragenerator links numorra_state: the tool never touches the game state"]),
    ("unit tests named as no library", "tests/unit/png/png_test.cpp", "#include <gtest/gtest.h>\n",
     ["tests/unit/png/ is named as no library's folder"]),
]


class PlantedFaults(unittest.TestCase):
    def layer_test_on_a_copy_with(self, path, text):
        copy = tempfile.TemporaryDirectory()
        self.addCleanup(copy.cleanup)
        tree = pathlib.Path(copy.name) / "tree"
        shutil.copytree(SOURCE, tree, ignore=lambda folder, names: [
            name for name in names if pathlib.Path(folder) == SOURCE and name in ("build", ".git")])
        planted = tree / path
        planted.parent.mkdir(parents=True, exist_ok=True)
        if isinstance(text, tuple):
            old, new = text
            before = planted.read_text()
            self.assertIn(old, before)
            planted.write_text(before.replace(old, new))
        else:
            with open(planted, "a") as file:
                file.write(text)
        env = dict(os.environ, NUMORRA_SOURCE_DIR=str(tree), NUMORRA_BUILD_DIR=str(BUILD))
        return subprocess.run([sys.executable, str(tree / "tests/layers/test_layers.py"), "TheTree"],
                              env=env, capture_output=True, text=True, timeout=280)

    def test_each_fault_fails_the_layer_test(self):
        self.assertEqual(self.layer_test_on_a_copy_with("README.md", "\n").returncode, 0)
        for what, path, text, problems in FAULTS:
            with self.subTest(what):
                result = self.layer_test_on_a_copy_with(path, text)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                for problem in problems:
                    self.assertIn("\n" + problem + "\n", result.stderr)


if __name__ == "__main__":
    unittest.main()
