# SPDX-License-Identifier: GPL-3.0-or-later
"""The project's libraries link only downwards: CMake's own link graph of a
fresh configuration (fuzz targets, tests and benchmarks included) holds no
cycle among the project's targets."""
import os
import pathlib
import re
import subprocess
import tempfile
import unittest

SOURCE = pathlib.Path(os.environ.get("NUMORRA_SOURCE_DIR", pathlib.Path(__file__).parents[2]))
BUILD = pathlib.Path(os.environ.get("NUMORRA_BUILD_DIR", SOURCE / "build/release"))
CMAKE = os.environ.get("NUMORRA_CMAKE", "cmake")

# The layers as the top CMakeLists.txt draws them: every one must be in the graph.
LIBRARIES = {"numorra_core", "numorra_puzzle_file", "numorra_painter", "numorra_solver", "numorra_safe_files",
             "numorra_puzzlemaker", "numorra_booklet", "numorra_generator", "numorra_state",
             "numorra_board", "numorra_play", "numorra_puzzles", "numorra_assets", "numorra_app",
             "numorra_gtk", "numorra", "numorragenerator", "fake_gui"}


def cached(name):
    """A value of the build's CMake cache, so that the scratch configuration uses the same compilers."""
    text = (BUILD / "CMakeCache.txt").read_text()
    match = re.search(r"^%s:[A-Z]+=(.*)$" % re.escape(name), text, re.M)
    return match.group(1) if match else None


def link_graph():
    """{target: set of targets it links} from `cmake --graphviz`, and the set of executables."""
    with tempfile.TemporaryDirectory() as scratch:
        (pathlib.Path(scratch) / "CMakeGraphVizOptions.cmake").write_text(
            "set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)\nset(GRAPHVIZ_GENERATE_DEPENDERS FALSE)\n")
        dot = pathlib.Path(scratch) / "links.dot"
        command = [CMAKE, "-S", str(SOURCE), "-B", scratch, "--graphviz=%s" % dot,
                   "-DNUMORRA_TESTS=ON", "-DNUMORRA_BENCH=ON", "-DNUMORRA_FUZZ=ON"]
        for compiler in ("CMAKE_C_COMPILER", "CMAKE_CXX_COMPILER"):
            if cached(compiler):
                command.append("-D%s=%s" % (compiler, cached(compiler)))
        result = subprocess.run(command, capture_output=True, text=True, timeout=240)
        if result.returncode != 0:
            raise AssertionError("configuring failed:\n" + result.stdout + result.stderr)
        text = dot.read_text()
    nodes = re.findall(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)",\s*shape\s*=\s*(\w+)', text, re.M)
    names = {node: name for node, name, _ in nodes}
    graph = {name: set() for name in names.values()}
    for source, target in re.findall(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"', text, re.M):
        graph[names[source]].add(names[target])
    return graph, {name for _, name, shape in nodes if shape == "egg"}


def find_cycle(graph):
    """One cycle as a list of targets (first == last), or None."""
    state = {}  # 1 on the path being walked, 2 done
    path = []

    def visit(node):
        state[node] = 1
        path.append(node)
        for successor in sorted(graph.get(node, ())):
            if state.get(successor) == 1:
                return path[path.index(successor):] + [successor]
            if successor not in state:
                cycle = visit(successor)
                if cycle:
                    return cycle
        path.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            cycle = visit(node)
            if cycle:
                return cycle
    return None


class LinkGraph(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.graph, cls.executables = link_graph()

    def test_graph_holds_every_library(self):
        self.assertEqual(LIBRARIES - set(self.graph), set())

    def test_no_cycle(self):
        # Nothing links a program: the graph draws each test program linking
        # itself, which is no cycle among libraries.
        libraries = {name: links - self.executables for name, links in self.graph.items()
                     if name not in self.executables}
        cycle = find_cycle(libraries)
        self.assertIsNone(cycle, "libraries linking in a cycle: " + " -> ".join(cycle or []))

    def test_game_libraries_do_not_link_the_gui_layer(self):
        for library in sorted(LIBRARIES - {"numorra", "numorragenerator"}):
            with self.subTest(library=library):
                self.assertNotIn("numorra_gtk", self.graph[library])
                self.assertNotIn("fake_gui", self.graph[library])

    def test_finder_sees_cycles(self):
        cases = [
            ({"a": {"b"}, "b": {"c"}, "c": set()}, None),
            ({"a": {"b"}, "b": {"a"}}, ["a", "b", "a"]),
            ({"a": {"b", "d"}, "b": {"c"}, "c": {"b"}, "d": set()}, ["b", "c", "b"]),
            ({"a": {"a"}}, ["a", "a"]),
        ]
        for graph, cycle in cases:
            with self.subTest(graph=graph):
                self.assertEqual(find_cycle(graph), cycle)


if __name__ == "__main__":
    unittest.main()
