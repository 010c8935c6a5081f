# SPDX-License-Identifier: GPL-3.0-or-later
"""The libraries lie in layers: each states its layer where it is made
(numorra_library), no higher than what it links needs, links only libraries
of lower layers and compiles only its own folder's sources; no library but
the GUI layer's implementations names GTK or GDK, their key values included;
each source includes, in quotes, only headers of the libraries its target
links (directly or below). A fresh configuration of the tree is checked, fuzz
targets, tests and benchmarks included; the table of layers is read from it,
not written here."""
import os
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from layer_rules import (GUI_IMPLEMENTATIONS, Library, Project, forbidden_pair_problems,  # noqa: E402
                         include_problems, includes_of, link_problems, own_headers, owner_of, source_problems,
                         toolkit_problems)

SOURCE = pathlib.Path(os.environ.get("NUMORRA_SOURCE_DIR", pathlib.Path(__file__).parents[2]))
BUILD = pathlib.Path(os.environ.get("NUMORRA_BUILD_DIR", SOURCE / "build/release"))

# The GUI layer as the game calls it.
GUI_HEADER = "gui/gui.h"


class TheTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.project = Project(SOURCE, BUILD)

    def test_the_table_of_layers_is_read(self):
        self.assertIn(GUI_HEADER, self.project.libraries["numorra_gui"].headers)
        self.assertEqual(self.project.libraries["numorra_core"].layer, 0)

    def test_libraries_link_only_lower_layers(self):
        problems = link_problems(self.project)
        self.assertEqual(problems, [], "\n" + "\n".join(problems))

    def test_no_forbidden_pair_meets(self):
        problems = forbidden_pair_problems(self.project)
        self.assertEqual(problems, [], "\n" + "\n".join(problems))

    def test_sources_include_only_what_their_targets_link(self):
        problems = include_problems(self.project)
        self.assertEqual(problems, [], "\n" + "\n".join(problems))

    def test_no_library_below_the_front_end_names_the_toolkit(self):
        problems = toolkit_problems(self.project)
        self.assertEqual(problems, [], "\n" + "\n".join(problems))

    def test_libraries_compile_their_own_folders_sources(self):
        problems = source_problems(self.project)
        self.assertEqual(problems, [], "\n" + "\n".join(problems))

    def test_what_calls_or_fills_the_gui_layer_links_its_interface(self):
        memo, source = {}, self.project.source
        callers = set()
        for name, library in self.project.libraries.items():
            files = self.project.sources.get(name, []) + own_headers(library, self.project.libraries, source)
            if any(GUI_HEADER in includes_of(source, path, memo) for path in files):
                callers.add(name)
        self.assertGreaterEqual(callers, GUI_IMPLEMENTATIONS | {"numorra_state", "numorra_play"})
        for library in sorted(callers):
            with self.subTest(library=library):
                self.assertIn("numorra_gui", self.project.links[library])

    def test_each_folder_of_unit_tests_is_named_as_a_library(self):
        folders = {library.folder for library in self.project.libraries.values()}
        for unit in sorted((self.project.source / "tests/unit").iterdir()):
            with self.subTest(unit=unit.name):
                self.assertIn(unit.name, folders, "\ntests/unit/%s/ is named as no library's folder\n" % unit.name)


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
    project.peers = set()
    return project, folder


class TheRules(unittest.TestCase):
    LIBRARIES = {"base": (0, "STATIC_LIBRARY", []), "mid": (1, "STATIC_LIBRARY", []),
                 "mid2": (1, "STATIC_LIBRARY", []), "face": (0, "INTERFACE_LIBRARY", ["mid/face.h"])}
    LINKS = {"mid": {"base"}, "mid2": {"base"}}

    def test_links_go_down_only_and_layers_stand_no_higher_than_needed(self):
        cases = [
            ({}, []),
            ({"base": {"mid"}}, ["base (layer 0) links mid (layer 1): a library links only lower layers"]),
            ({"mid": {"mid2"}}, ["mid (layer 1) links mid2 (layer 1): a library links only lower layers"]),
            ({"mid": {"base", "fake_gui"}},
             ["mid links fake_gui, an implementation of the GUI layer: only programs link one"]),
            ({"mid2": {"face"}}, []),
            ({"mid2": set()}, ["mid2 states layer 1, but what it links puts it at layer 0: state 0"]),
            ({"mid2": {"libpng"}}, ["mid2 states layer 1, but what it links puts it at layer 0: state 0"]),
        ]
        for links, problems in cases:
            with self.subTest(links=links):
                project, folder = tree(self.LIBRARIES, dict(self.LINKS, **links), {}, {})
                self.addCleanup(folder.cleanup)
                self.assertEqual(link_problems(project), problems)

    def test_a_folder_holds_one_library_interfaces_counted(self):
        cases = [
            ("one each", {"base": "base", "face": "face"}, []),
            ("an interface beside a library", {"base": "base", "face": "base"}, ["base/ holds 2 libraries, not one"]),
            ("the tests' helpers", {"base": "tests/support", "face": "tests/support"}, []),
        ]
        for name, folders, problems in cases:
            with self.subTest(name):
                project, folder = tree(self.LIBRARIES, self.LINKS, {}, {})
                self.addCleanup(folder.cleanup)
                for library, where in folders.items():
                    project.libraries[library] = project.libraries[library]._replace(folder=where)
                self.assertEqual(link_problems(project), problems)

    def test_a_library_compiles_its_own_folders_sources(self):
        cases = [
            ("its own", {"mid": ["mid/a.cpp"], "prog": ["prog/main.cpp"]}, []),
            ("another library's", {"mid": ["mid/a.cpp", "base/b.cpp"]},
             ["mid compiles base/b.cpp, a source of base/: a library compiles only its own folder's"]),
            ("a program, a library's", {"base": ["base/b.cpp"], "prog": ["prog/main.cpp", "base/b.cpp"]},
             ["prog compiles base/b.cpp, which base compiles: link the library instead"]),
        ]
        for name, sources, problems in cases:
            with self.subTest(name):
                project, folder = tree(self.LIBRARIES, {}, sources, {})
                self.addCleanup(folder.cleanup)
                self.assertEqual(source_problems(project), problems)

    def test_a_library_made_without_its_layer_is_named(self):
        project, folder = tree(self.LIBRARIES, self.LINKS, {"loose": ["loose/a.cpp"]}, {})
        self.addCleanup(folder.cleanup)
        project.kinds["loose"] = "STATIC_LIBRARY"
        # A peer's module, built only from sources beside the tree, is no library of the house.
        project.kinds["peer"] = "MODULE_LIBRARY"
        project.peers.add("peer")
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
            ("in angle brackets", "prog/p.cpp", "#include <mid/mid.h>\n#include <vector>\n", {"prog": {"mid"}},
             ["prog/p.cpp includes <mid/mid.h>: the tree's headers are included in quotes"]),
            ("upwards in angle brackets", "prog/p.cpp", "#include <mid/mid.h>\n", {"prog": {"base"}},
             ["prog/p.cpp (prog) includes mid/mid.h, of mid, which prog does not link",
              "prog/p.cpp includes <mid/mid.h>: the tree's headers are included in quotes"]),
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
