# SPDX-License-Identifier: GPL-3.0-or-later
"""The libraries lie in layers: each states its layer, links only libraries of
lower layers, and each source includes only headers of the libraries its
target links (directly or below). A fresh configuration of the tree is
checked, fuzz targets, tests and benchmarks included."""
import os
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from layer_rules import Library, Project, include_problems, link_problems, owner_of  # noqa: E402

SOURCE = pathlib.Path(os.environ.get("NUMORRA_SOURCE_DIR", pathlib.Path(__file__).parents[2]))
BUILD = pathlib.Path(os.environ.get("NUMORRA_BUILD_DIR", SOURCE / "build/release"))

LIBRARIES = {"numorra_core", "numorra_puzzle_file", "numorra_painter", "numorra_assets", "numorra_gui",
             "numorra_state", "numorra_solver", "numorra_safe_files", "numorra_board", "numorra_puzzlemaker",
             "numorra_booklet", "numorra_play", "numorra_puzzles", "numorra_app", "numorra_generator",
             "numorra_gtk", "fake_gui", "game_over_fake_gui", "test_grids",
             "game_fixtures"}
# The game's libraries that call the GUI layer, and its two implementations.
GUI_CALLERS = {"numorra_state", "numorra_board", "numorra_play", "numorra_puzzles", "numorra_app"}


class TheTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.project = Project(SOURCE, BUILD)

    def test_every_library_states_its_layer(self):
        self.assertEqual(LIBRARIES - set(self.project.libraries), set())

    def test_libraries_link_only_lower_layers(self):
        problems = link_problems(self.project)
        self.assertEqual(problems, [], "\n" + "\n".join(problems))

    def test_sources_include_only_what_their_targets_link(self):
        problems = include_problems(self.project)
        self.assertEqual(problems, [], "\n" + "\n".join(problems))

    def test_what_calls_or_fills_the_gui_layer_links_its_interface(self):
        for library in sorted(GUI_CALLERS | {"numorra_gtk", "fake_gui"}):
            with self.subTest(library=library):
                self.assertIn("numorra_gui", self.project.links[library])


def tree(libraries, links, sources, files):
    """A project of made-up libraries over a temporary tree of files {path: text}."""
    folder = tempfile.TemporaryDirectory()
    for path, text in files.items():
        (pathlib.Path(folder.name) / path).parent.mkdir(parents=True, exist_ok=True)
        (pathlib.Path(folder.name) / path).write_text(text)
    project = object.__new__(Project)
    project.source = pathlib.Path(folder.name)
    project.libraries = {name: Library(name, layer, name, kind, headers)
                         for name, (layer, kind, headers) in libraries.items()}
    project.links = {name: set(links.get(name, ())) for name in set(libraries) | set(sources)}
    project.sources = sources
    project.kinds = {name: libraries[name][1] if name in libraries else "EXECUTABLE" for name in sources}
    return project, folder


class TheRules(unittest.TestCase):
    LIBRARIES = {"base": (0, "STATIC_LIBRARY", []), "mid": (1, "STATIC_LIBRARY", []),
                 "mid2": (1, "STATIC_LIBRARY", []), "face": (0, "INTERFACE_LIBRARY", ["mid/face.h"])}

    def test_links_go_down_only(self):
        cases = [
            ({"mid": {"base"}}, []),
            ({"base": {"mid"}}, ["base (layer 0) links mid (layer 1): a library links only lower layers"]),
            ({"mid": {"mid2"}}, ["mid (layer 1) links mid2 (layer 1): a library links only lower layers"]),
            ({"mid": {"fake_gui"}}, ["mid links fake_gui, an implementation of the GUI layer: only programs link one"]),
        ]
        for links, problems in cases:
            with self.subTest(links=links):
                project, folder = tree(self.LIBRARIES, links, {}, {})
                self.addCleanup(folder.cleanup)
                self.assertEqual(link_problems(project), problems)

    def test_a_library_made_without_its_layer_is_named(self):
        project, folder = tree(self.LIBRARIES, {}, {"loose": ["loose/a.cpp"]}, {})
        self.addCleanup(folder.cleanup)
        project.kinds["loose"] = "STATIC_LIBRARY"
        self.assertEqual(link_problems(project), ["loose states no layer: make it with numorra_library"])

    def test_headers_belong_to_their_folders_library_unless_one_names_them(self):
        cases = [("mid/mid.h", "mid"), ("mid/face.h", "face"), ("base/deep/x.h", None), ("tests/helper.h", None)]
        for path, owner in cases:
            with self.subTest(path=path):
                libraries = {name: Library(name, layer, name, kind, headers)
                             for name, (layer, kind, headers) in self.LIBRARIES.items()}
                self.assertEqual(owner_of(path, libraries), owner)

    def test_includes_need_links_directly_or_below(self):
        files = {"base/base.h": "", "mid/mid.h": '#include "base/base.h"\n', "mid/face.h": "",
                 "tests/helper.h": "", "tests/t.cpp": '#include "tests/helper.h"\n#include "mid/mid.h"\n'}
        cases = [
            ("through a link below", "prog/p.cpp", '#include "mid/mid.h"\n', {"prog": {"mid"}, "mid": {"base"}}, []),
            ("not linked", "prog/p.cpp", '#include "mid/mid.h"\n', {"prog": {"base"}},
             ["prog/p.cpp (prog) includes mid/mid.h, of mid, which prog does not link"]),
            ("below a header that is linked", "prog/p.cpp", '#include "mid/mid.h"\n', {"prog": {"mid"}, "mid": set()},
             ["mid/mid.h (mid) includes base/base.h, of base, which mid does not link",
              "prog/p.cpp (prog) includes base/base.h (through mid/mid.h), of base, which prog does not link"]),
            ("the interface named apart from its folder", "prog/p.cpp", '#include "mid/face.h"\n', {"prog": {"mid"}},
             ["prog/p.cpp (prog) includes mid/face.h, of face, which prog does not link"]),
            ("a test's helper outside the tests", "prog/p.cpp", '#include "tests/helper.h"\n', {"prog": set()},
             ["prog/p.cpp (prog) includes tests/helper.h, a helper of the tests"]),
        ]
        for name, path, text, links, problems in cases:
            with self.subTest(name):
                links = dict(links, tests={"mid", "base"})
                links.setdefault("mid", {"base"})
                project, folder = tree(self.LIBRARIES, links, {"prog": [path], "tests": ["tests/t.cpp"]},
                                       dict(files, **{path: text}))
                self.addCleanup(folder.cleanup)
                self.assertEqual(include_problems(project), problems)


if __name__ == "__main__":
    unittest.main()
