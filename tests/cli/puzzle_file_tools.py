# SPDX-License-Identifier: GPL-3.0-or-later
"""Helpers shared by the command-line tests of numorragenerator: running it,
and reading and building puzzle files byte by byte."""

import atexit
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from puzzle_files import (FILES, HEADER, LEVEL_NAMES, RECORD_SIZE, TECHNIQUE_LEVEL, encode, header,  # noqa: E402,F401
                          parse, read_file)


def generator():
    path = os.environ.get("NUMORRAGENERATOR_BIN")
    if path:
        return path
    build = os.environ.get("NUMORRA_BUILD_DIR", os.path.join(os.path.dirname(__file__), "../../build/release"))
    return os.path.join(build, "numorragenerator")


def test_hooks_env(**variables):
    """The environment of a run with the test hooks (tests/support/test_hooks.c)
    put in by LD_PRELOAD, and the variables that steer them."""
    hooks = os.environ.get("NUMORRA_TEST_HOOKS") or os.path.join(os.path.dirname(generator()),
                                                                 "libnumorra_test_hooks.so")
    if not os.path.exists(hooks):
        raise unittest.SkipTest("the test hooks are not built (a build with the sanitizers)")
    return dict(os.environ, LD_PRELOAD=hooks, **{name: str(value) for name, value in variables.items()})


_nobody_command = []  # found once: [] not yet, [None] none


def as_nobody():
    """The command that runs the tool as the ordinary user nobody (arguments
    follow it), or None where this run cannot: not root, or no setpriv. Where
    nobody may not reach the tool (a build tree in a private folder), it runs
    a copy in a folder every user may read, removed at the end."""
    if not _nobody_command:
        _nobody_command.append(None)
        if os.geteuid() == 0 and shutil.which("setpriv"):
            prefix = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
            program = generator()
            if subprocess.run(prefix + [program, "--version"], capture_output=True).returncode != 0:
                folder = tempfile.mkdtemp(prefix="numorra-nobody-")
                atexit.register(shutil.rmtree, folder, True)
                os.chmod(folder, 0o755)
                program = shutil.copy(generator(), folder)
                os.chmod(program, 0o755)
            result = subprocess.run(prefix + [program, "--version"], capture_output=True, text=True)
            assert result.returncode == 0, "nobody cannot run even a copy of the tool: " + result.stderr
            _nobody_command[0] = prefix + [program]
    return _nobody_command[0]


TEMPORARY_MARK = "user.numorragenerator.temporary"


def mark_as_temporary(path):
    """Gives path the mark that the tool's writer sets on its temporaries, as
    a writer killed on its way leaves one."""
    os.setxattr(path, TEMPORARY_MARK, b"1", follow_symlinks=False)


def read_line(stream, seconds=60):
    """A line of a child's output, waited for at most seconds."""
    ready, _, _ = select.select([stream], [], [], seconds)
    if not ready:
        raise AssertionError("no line within %d s" % seconds)
    return stream.readline()


def folder_lock_holder(folder):
    """The process holding the tool's lock of folder (an flock on the folder
    itself), as /proc/locks lists it, or None."""
    info = os.stat(folder)
    with open("/proc/locks") as locks:
        for line in locks:
            fields = line.split()
            if len(fields) >= 6 and fields[1] == "FLOCK":
                major, minor, inode = fields[5].split(":")
                if (int(major, 16), int(minor, 16), int(inode)) == (os.major(info.st_dev), os.minor(info.st_dev),
                                                                    info.st_ino):
                    return int(fields[4])
    return None


def made_puzzles(count, seed):
    """count puzzles of each level, level by level, as records: those the
    build made beside the tool (the installed files' puzzles, made once for
    every test) where it made as many, else made now with the seed."""
    made = [os.path.join(os.path.dirname(generator()), name) for name in FILES]
    if all(os.path.exists(path) for path in made):
        levels = [parse(read_file(path))[1] for path in made]
        if all(len(records) >= count for records in levels):
            return [records[:count] for records in levels]
    with tempfile.TemporaryDirectory() as folder:
        result = run("generate", "--dir", folder, "--count", count, "--seed", seed)
        assert result.returncode == 0, result.stderr
        return [parse(read_file(os.path.join(folder, name)))[1] for name in FILES]


def run(*args, stdin=None, cwd=None, timeout=240):
    return subprocess.run([generator(), *map(str, args)], input=stdin, cwd=cwd, capture_output=True, text=True,
                          timeout=timeout)


def run_on_terminal(*args, timeout=120, env=None):
    """Runs the tool with its standard error on a pseudo-terminal, as a user
    at a terminal sees it; returns its exit status and all it wrote there."""
    leader, follower = pty.openpty()
    process = subprocess.Popen([generator(), *map(str, args)], stdout=subprocess.DEVNULL, stderr=follower, env=env)
    os.close(follower)
    output = read_terminal(leader)
    return process.wait(timeout=timeout), output


def shared_folder(parent):
    """A folder "shared" in parent as a shared folder of several users is:
    sticky and writable by all, reachable through parent."""
    shared = os.path.join(parent, "shared")
    os.mkdir(shared)
    os.chmod(parent, 0o755)
    os.chmod(shared, 0o1777)
    return shared


def read_terminal(leader):
    """All that a program wrote to the pseudo-terminal whose leader side this
    is, until the program has closed it; the leader is closed too."""
    output = b""
    while True:
        try:
            chunk = os.read(leader, 4096)
        except OSError:  # the terminal is closed once the program has exited
            break
        if not chunk:
            break
        output += chunk
    os.close(leader)
    return output


def valid_grid(solution):
    units = [[r * 9 + c for c in range(9)] for r in range(9)]
    units += [[r * 9 + c for r in range(9)] for c in range(9)]
    units += [[(b // 3 * 3 + k // 3) * 9 + b % 3 * 3 + k % 3 for k in range(9)] for b in range(9)]
    return all(sorted(solution[cell] for cell in unit) == list(range(1, 10)) for unit in units)


def puzzle_line(givens):
    return "".join(str(d) if d else "." for d in givens)


def clue_ranges():
    """The clue range per level (1-4) as `generate --help` documents it."""
    help_text = run("generate", "--help").stdout
    ranges = {}
    for level, name in enumerate(LEVEL_NAMES, start=1):
        match = re.search(name + r" (\d+)-(\d+)", help_text)
        if match:
            ranges[level] = (int(match.group(1)), int(match.group(2)))
    return ranges


def partner(cell, symmetry):
    """The cell that a clue-pattern symmetry maps cell to (0-80, row by row)."""
    row, col = divmod(cell, 9)
    return {"rotate180": 80 - cell, "mirror": row * 9 + 8 - col, "diagonal": col * 9 + row}.get(symmetry, cell)


def symmetric(givens, symmetry):
    return all(bool(givens[cell]) == bool(givens[partner(cell, symmetry)]) for cell in range(81))


class InTemporaryFolder(unittest.TestCase):
    """Each test gets a fresh empty folder, self.dir, removed after it."""

    def setUp(self):
        super().setUp()
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        self.addCleanup(self.tmp.cleanup)


def relabelled(record, permutation):
    """The same puzzle with its digits renamed: digit d becomes permutation[d - 1]."""
    givens, solution, count, technique = record
    rename = bytes([0]) + bytes(permutation) + bytes(range(10, 256))
    return givens.translate(rename), solution.translate(rename), count, technique
