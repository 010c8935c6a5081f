# SPDX-License-Identifier: GPL-3.0-or-later
"""The rules of the project's layers, read from a fresh configuration of a
source tree: every library states its layer (numorra_library, which records
them in numorra_layers.txt); CMake's link graph (--graphviz) says what each
target links; CMake's file API says which sources each target compiles; the
sources' own #include lines say what they use. The table of layers is the
numorra_library calls alone: it is read, never written out here."""
import collections
import json
import os
import pathlib
import re
import subprocess
import tempfile

CMAKE = os.environ.get("NUMORRA_CMAKE", "cmake")

# Libraries of one layer that must link each other, each pair named with its
# reason: (linking library, linked library) -> why. None today.
SAME_LAYER_LINKS = {}

# The implementations of the GUI layer: programs link one of them whole; no
# library of the game links either (the test's game, game_over_fake_gui, is
# the one library that takes the fake).
GUI_IMPLEMENTATIONS = {"numorra_gtk", "fake_gui"}
TEST_FOLDERS = ("tests", "bench", "fuzz")

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.M)
Library = collections.namedtuple("Library", "name layer folder kind headers")


def cached(build, name):
    """A value of a build's CMake cache, so that a scratch configuration uses the same compilers."""
    cache = pathlib.Path(build) / "CMakeCache.txt"
    if not cache.exists():
        return None
    match = re.search(r"^%s:[A-Z]+=(.*)$" % re.escape(name), cache.read_text(), re.M)
    return match.group(1) if match else None


class Project:
    """One configuration of a source tree, with fuzz targets, tests and benchmarks."""

    def __init__(self, source, build=None):
        self.source = pathlib.Path(source)
        with tempfile.TemporaryDirectory() as scratch:
            scratch = pathlib.Path(scratch)
            query = scratch / ".cmake/api/v1/query/codemodel-v2"
            query.parent.mkdir(parents=True)
            query.touch()
            (scratch / "CMakeGraphVizOptions.cmake").write_text(
                "set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)\nset(GRAPHVIZ_GENERATE_DEPENDERS FALSE)\n")
            command = [CMAKE, "-S", str(self.source), "-B", str(scratch), "--graphviz=%s" % (scratch / "links.dot"),
                       "-DNUMORRA_TESTS=ON", "-DNUMORRA_BENCH=ON", "-DNUMORRA_FUZZ=ON"]
            for compiler in ("CMAKE_C_COMPILER", "CMAKE_CXX_COMPILER"):
                if build and cached(build, compiler):
                    command.append("-D%s=%s" % (compiler, cached(build, compiler)))
            result = subprocess.run(command, capture_output=True, text=True, timeout=240)
            if result.returncode != 0:
                raise AssertionError("configuring failed:\n" + result.stdout + result.stderr)
            self.libraries = self._read_layers(scratch / "numorra_layers.txt")
            # Headers the configuration makes (configure_file), by their path
            # as included: the tree's too.
            generated = scratch / "generated"
            self.generated = {path.relative_to(generated).as_posix() for path in generated.rglob("*.h")}
            self.links = self._read_links(scratch / "links.dot")
            self.sources = self._read_sources(scratch / ".cmake/api/v1/reply")

    @staticmethod
    def _read_layers(path):
        libraries = {}
        for line in path.read_text().splitlines():
            name, layer, folder, kind, *headers = line.split()
            libraries[name] = Library(name, int(layer), folder, kind, headers)
        return libraries

    @staticmethod
    def _read_links(path):
        """{target: set of targets it links directly}."""
        text = path.read_text()
        names = dict(re.findall(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"', text, re.M))
        links = {name: set() for name in names.values()}
        for source, target in re.findall(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"', text, re.M):
            links[names[source]].add(names[target])
        return links

    def _read_sources(self, reply):
        """{target: [source paths relative to the tree]} for every target that compiles sources of the tree."""
        index = json.loads(next(reply.glob("codemodel-v2-*.json")).read_text())
        sources, self.kinds, self.peers = {}, {}, set()
        for entry in index["configurations"][0]["targets"]:
            target = json.loads((reply / entry["jsonFile"]).read_text())
            self.kinds[target["name"]] = target["type"]
            paths, outside = [], 0
            for source in target.get("sources", []):
                path = pathlib.Path(source["path"])
                if path.is_absolute():
                    outside += 1  # made in the build folder, or a peer's beside the tree
                    continue
                paths.append(path.as_posix())
            sources[target["name"]] = paths
            # A library built only from sources outside the tree is a peer's
            # (tdoku for the benchmarks): it stands outside the layers.
            if outside and not paths and target["type"].endswith("_LIBRARY"):
                self.peers.add(target["name"])
        return sources

    def below(self, target):
        """The targets that target links, directly or through others, itself included."""
        seen, todo = {target}, [target]
        while todo:
            for linked in self.links.get(todo.pop(), ()):
                if linked not in seen:
                    seen.add(linked)
                    todo.append(linked)
        return seen


def owner_of(path, libraries):
    """The library a header belongs to: the one that names it, else the one whose folder holds it; None for
    a header of no library (a test's or a benchmark's helper)."""
    for library in libraries.values():
        if path in library.headers:
            return library.name
    folder = path.rsplit("/", 1)[0] if "/" in path else ""
    for library in libraries.values():
        if library.kind != "INTERFACE_LIBRARY" and library.folder == folder:
            return library.name
    return None


def own_headers(library, libraries, source):
    """The headers of a library: those it names, else those of its folder that no other library names."""
    headers = library.headers or sorted(path.relative_to(source).as_posix()
                                        for path in (source / library.folder).glob("*.h"))
    return [header for header in headers if owner_of(header, libraries) == library.name]


def in_test_folder(path):
    return path.split("/", 1)[0] in TEST_FOLDERS


def layer_needed(library, project):
    """The lowest layer library can stand in: one above the highest library it links, 0 when it links none."""
    layers = [project.libraries[linked].layer for linked in project.links.get(library.name, ())
              if linked in project.libraries]
    return max(layers) + 1 if layers else 0


# Pairs that must never meet, though the layers alone would let them: (the
# target, what it must not link, directly or through others) -> why.
FORBIDDEN_PAIRS = {
    ("numorra_solver", "numorra_gui"): "the solver knows nothing of a window",
    ("numorra_solver", "numorra_painter"): "the solver knows nothing of drawing",
    ("numorra_solver", "numorra_state"): "the solver knows nothing of the game",
    ("numorra_counter", "numorra_state"): "the counter knows nothing of the game",
    ("numorra_puzzlemaker", "numorra_state"): "the puzzle maker never touches the game state",
    ("numorra_puzzlemaker", "numorra_gui"): "the puzzle maker knows nothing of a window",
    ("numorra_generator", "numorra_gui"): "the tool has no window",
    ("numorra_generator", "numorra_state"): "the tool never touches the game state",
    ("numorragenerator", "numorra_gui"): "the tool has no window",
    ("numorragenerator", "numorra_state"): "the tool never touches the game state",
    ("numorra_safe_files", "numorra_gui"): "writing files shows no window",
}


def forbidden_pair_problems(project):
    """Each pair of FORBIDDEN_PAIRS whose first target links the second, directly or through others."""
    problems = []
    for (target, other), why in sorted(FORBIDDEN_PAIRS.items()):
        if target not in project.links:
            problems.append("%s, of a forbidden pair, is missing from CMake's link graph" % target)
        elif other in project.below(target) - {target}:
            problems.append("%s links %s: %s" % (target, other, why))
    return problems


def link_problems(project):
    problems = []
    libraries = project.libraries
    for library in sorted(libraries.values(), key=lambda library: library.name):
        if library.name not in project.links:
            problems.append("%s is missing from CMake's link graph" % library.name)
            continue
        for linked in sorted(project.links[library.name]):
            other = libraries.get(linked)
            if other and other.layer >= library.layer and (library.name, linked) not in SAME_LAYER_LINKS:
                problems.append("%s (layer %d) links %s (layer %d): a library links only lower layers"
                                % (library.name, library.layer, linked, other.layer))
            if linked in GUI_IMPLEMENTATIONS and not in_test_folder(library.folder):
                problems.append("%s links %s, an implementation of the GUI layer: only programs link one"
                                % (library.name, linked))
        needed = layer_needed(library, project)
        if library.layer > needed:
            problems.append("%s states layer %d, but what it links puts it at layer %d: state %d"
                            % (library.name, library.layer, needed, needed))
    # One folder a library, interface libraries counted; the tests' helpers
    # are no part of the house.
    folders = collections.Counter(library.folder for library in libraries.values()
                                  if not in_test_folder(library.folder))
    problems += ["%s/ holds %d libraries, not one" % (folder, n) for folder, n in sorted(folders.items()) if n > 1]
    for name, kind in sorted(project.kinds.items()):
        if kind.endswith("_LIBRARY") and name not in libraries and name not in project.peers:
            problems.append("%s states no layer: make it with numorra_library" % name)
    return problems


def source_problems(project):
    """Sources compiled by a library other than their folder's: each library compiles its own folder's
    sources, and a program links a library rather than compiling its sources again."""
    libraries, problems = project.libraries, []
    compiled_by = {path: name for name in libraries for path in project.sources.get(name, ())}
    for target, paths in sorted(project.sources.items()):
        library = libraries.get(target)
        for path in paths:
            folder = path.rsplit("/", 1)[0] if "/" in path else ""
            if library and folder != library.folder:
                problems.append("%s compiles %s, a source of %s/: a library compiles only its own folder's"
                                % (target, path, folder))
            elif not library and path in compiled_by:
                problems.append("%s compiles %s, which %s compiles: link the library instead"
                                % (target, path, compiled_by[path]))
    return problems


TOOLKIT = re.compile(r"\b(?:GDK|GTK|Gdk|Gtk|gdk|gtk)_?\w*|^\s*#\s*include\s*<(?:gdk|gtk)/[^>]*>", re.M)
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
# A text the program shows may name the toolkit ("Every other option is GTK's").
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"')


# The toolkit's foundations: GLib and GObject, ATK and Xlib, by their names
# and headers.
PLATFORM = re.compile(
    r"\bg_[a-z]\w*|\bG_[A-Z]\w*|\bG(?:Object|List|SList|Error|MainLoop|MainContext)\b"
    r"|\bg(?:boolean|char|pointer|int|uint|size|ssize)\b|\batk_\w+|\bAtk[A-Z]\w*|\bATK_\w+"
    r"|\bX(?:InitThreads|OpenDisplay|CloseDisplay|Flush|Sync|Free|RootWindow|DefaultRootWindow|InternAtom"
    r"|SendEvent|NextEvent|Pending|SetErrorHandler|SetIOErrorHandler)\b"
    r"|^\s*#\s*include\s*<(?:glib|gio|glib-object|atk|X11)[/.][^>]*>", re.M)
# Code below the front end that may name them, each with its reason.
PLATFORM_ALLOWED = {
    "numorra_painter": "Pango's layouts are GObjects, and its warnings go through GLib's log",
}
# The programs, whose own sources (their main and what only they compile)
# are held to the same rules as the libraries below the front end.
PROGRAMS = ("numorra", "numorragenerator")


def scanned_code(project):
    """(path, target) for every source and own header of a library other than the GUI layer's
    implementations, and every source the programs compile themselves."""
    libraries, source = project.libraries, project.source
    for name, library in sorted(libraries.items()):
        if name not in GUI_IMPLEMENTATIONS:
            for path in project.sources.get(name, []) + own_headers(library, libraries, source):
                yield path, name
    for name in PROGRAMS:
        for path in project.sources.get(name, []):
            yield path, name


def toolkit_problems(project):
    """Names of GTK or GDK (functions, types, key values, headers), or of GLib, GObject, ATK or Xlib, in
    the code of a library other than the GUI layer's implementations or in the programs' own sources:
    the toolkit stays in its front end, its key values and its foundations too."""
    problems = []
    for path, name in scanned_code(project):
        file = project.source / path
        text = COMMENT.sub("", file.read_text(errors="replace")) if file.is_file() else ""
        text = STRING.sub('""', text)
        for found in sorted(set(match.group(0).strip() for match in TOOLKIT.finditer(text))):
            problems.append("%s (%s) names %s: the toolkit stays in its front end" % (path, name, found))
        if name in PLATFORM_ALLOWED:
            continue
        for found in sorted(set(match.group(0).strip() for match in PLATFORM.finditer(text))):
            problems.append("%s (%s) names %s: GLib, ATK and Xlib stay in the front end" % (path, name, found))
    return problems


def of_the_tree(source, name, generated=()):
    """Whether an include names a header of the tree, written or made by the configuration."""
    return (source / name).is_file() or name in generated


def bracketed_includes(source, path, generated=()):
    """The headers of the tree that path includes in angle brackets, as a system's header is included."""
    file = source / path
    text = file.read_text(errors="replace") if file.is_file() else ""
    return [name for _, name in INCLUDE.findall(text) if name and of_the_tree(source, name, generated)]


def includes_of(source, path, memo, generated=()):
    """The files of the tree that path includes directly, by their path from the top, also those included
    in angle brackets."""
    if path not in memo:
        found = []
        file = source / path
        text = file.read_text(errors="replace") if file.is_file() else ""
        for quoted, bracketed in INCLUDE.findall(text):
            if bracketed:
                if of_the_tree(source, bracketed, generated):
                    found.append(bracketed)
                continue
            name = quoted
            if (source / name).is_file():
                found.append(name)
            elif (file.parent / name).is_file():
                found.append((file.parent / name).relative_to(source).as_posix())
            else:
                found.append(name)  # made by the build: it belongs to its folder's library
        memo[path] = found
    return memo[path]


def include_problems(project):
    """Includes of headers whose library the includer does not link, directly or below."""
    libraries, source = project.libraries, project.source
    generated = getattr(project, "generated", set())
    memo, problems = {}, []

    def fault(includer, name, header, owner, through=None):
        where = " (through %s)" % through if through else ""
        if owner:
            return "%s (%s) includes %s%s, of %s, which %s does not link" % (
                includer, name, header, where, owner, name)
        return "%s (%s) includes %s%s, a helper of the tests" % (includer, name, header, where)

    def bracketed(includer):
        for header in bracketed_includes(source, includer, generated):
            problems.append("%s includes <%s>: the tree's headers are included in quotes" % (includer, header))

    def allowed(includer, header, reachable):
        owner = owner_of(header, libraries)
        return owner in reachable if owner else in_test_folder(includer)

    # Each source as each of its targets compiles it, with every header it
    # brings in: a target must link the library of each.
    for target, paths in sorted(project.sources.items()):
        reachable = project.below(target)
        for path in paths:
            seen, todo = set(), [(path, None)]
            bracketed(path)
            while todo:
                file, through = todo.pop()
                for header in includes_of(source, file, memo, generated):
                    if header in seen:
                        continue
                    seen.add(header)
                    bracketed(header)
                    if not allowed(path, header, reachable):
                        problems.append(fault(path, target, header, owner_of(header, libraries), through))
                    else:
                        todo.append((header, through or header))
    # Each library's headers as its own, also those that none of its sources includes.
    for library in sorted(libraries.values(), key=lambda library: library.name):
        reachable = project.below(library.name)
        for header in own_headers(library, libraries, source):
            bracketed(header)
            for included in includes_of(source, header, memo, generated):
                if not allowed(header, included, reachable):
                    problems.append(fault(header, library.name, included, owner_of(included, libraries)))
    return sorted(set(problems))
