# SPDX-License-Identifier: GPL-3.0-or-later
"""numorragenerator in a shared or hostile folder: planted links, pipes and
directories where its files go, file modes, file-size limits, headers that
lie about their count, the line endings of other systems, and runs killed
while writing. Each case ends with a clear error or a correct result, and
never touches what a planted link leads to."""

import collections
import itertools
import os
import re
import resource
import shutil
import signal
import stat
import subprocess
import threading
import unittest

from puzzle_file_tools import (FILES, TEMPORARY_MARK, InTemporaryFolder, encode, generator, mark_as_temporary, parse, puzzle_line,
                               read_file, read_line, relabelled, run, run_on_terminal, test_hooks_env, as_nobody)

LOCK = ".numorragenerator.lock"
PRECIOUS = b"precious\n"
MEMORY_LIMIT = 256 * 1024 * 1024


def easy_records(count):
    """count Easy puzzles made by the generator in a folder of their own."""
    import tempfile
    with tempfile.TemporaryDirectory() as folder:
        result = run("generate", "--dir", folder, "--count", count, "--seed", 5, "--level", "easy")
        assert result.returncode == 0, result.stderr
        return parse(read_file(os.path.join(folder, FILES[0])))[1]


RECORDS = easy_records(6)
LINES = [puzzle_line(record[0]) for record in RECORDS]


def imported_count(result):
    return int(re.search(r"Imported (\d+) puzzle", result.stdout).group(1))


class PlantedThings(InTemporaryFolder):
    """A link to a file, a dangling link, a pipe and a directory, each planted
    as the lock file of earlier versions, as a temporary file's name and as a
    level file."""

    def setUp(self):
        super().setUp()
        self.shared = os.path.join(self.dir, "shared")
        os.mkdir(self.shared)
        self.victim = os.path.join(self.dir, "victim.txt")
        with open(self.victim, "wb") as f:
            f.write(PRECIOUS)
        self.nowhere = os.path.join(self.dir, "nowhere")
        self.list = os.path.join(self.dir, "list.txt")
        with open(self.list, "w") as f:
            f.write("\n".join(LINES[:2]) + "\n")

    def plant(self, kind, name):
        path = os.path.join(self.shared, name)
        {"link to a file": lambda: os.symlink(self.victim, path),
         "dangling link": lambda: os.symlink(self.nowhere, path),
         "pipe": lambda: os.mkfifo(path),
         "directory": lambda: os.mkdir(path)}[kind]()
        return path

    def assert_untouched(self, kind, path):
        self.assertEqual(read_file(self.victim), PRECIOUS, "the link's target is untouched")
        self.assertFalse(os.path.lexists(self.nowhere), "nothing is made where a dangling link points")
        mode = os.lstat(path).st_mode
        expected = {"link to a file": stat.S_ISLNK, "dangling link": stat.S_ISLNK, "pipe": stat.S_ISFIFO,
                    "directory": stat.S_ISDIR}[kind]
        self.assertTrue(expected(mode), "the planted thing is left as it is")

    def commands(self):
        return {"import": ["import", self.list, "--dir", self.shared],
                "generate": ["generate", "--dir", self.shared, "--count", 1, "--level", "easy", "--seed", 3]}

    def test_as_a_level_file_each_is_refused_by_name(self):
        kinds = ["link to a file", "dangling link", "pipe", "directory"]
        for (command, args), name, kind in itertools.product(self.commands().items(), [FILES[0]], kinds):
            with self.subTest(command=command, name=name, kind=kind):
                path = self.plant(kind, name)
                try:
                    result = run(*args, timeout=30)
                    self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                    self.assertIn(path, result.stderr)
                    if command == "generate" and name == FILES[0]:
                        # A level file that is a link: the way to write where it leads.
                        hint = "name the directory it leads to with --dir"
                        (self.assertIn if "link" in kind else self.assertNotIn)(hint, result.stderr)
                    self.assert_untouched(kind, path)
                    self.assertEqual(sorted(os.listdir(self.shared)), [name], "nothing else made")
                finally:
                    os.rmdir(path) if kind == "directory" else os.remove(path)

    def test_as_a_temporary_file_or_the_old_lock_files_name_each_is_passed_by(self):
        # The lock is an flock on the folder itself: the name of the lock file
        # of earlier versions is a name like any other.
        names = [".numorragenerator-tmp." + FILES[0] + ".AbC123", LOCK]
        for (command, args), kind, name in itertools.product(self.commands().items(),
                                                              ["link to a file", "dangling link", "pipe", "directory"],
                                                              names):
            with self.subTest(command=command, kind=kind, name=name):
                path = self.plant(kind, name)
                result = run(*args, timeout=30)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assert_untouched(kind, path)
                self.assertEqual(sorted(os.listdir(self.shared)), sorted([FILES[0], os.path.basename(path)]))
                os.rmdir(path) if kind == "directory" else os.remove(path)
                os.remove(os.path.join(self.shared, FILES[0]))

    def test_a_replaced_file_keeps_its_mode(self):
        level_file = os.path.join(self.shared, FILES[0])
        for (command, args), mode in itertools.product(self.commands().items(), [0o600, 0o640, 0o664]):
            with self.subTest(command=command, mode=oct(mode)):
                with open(level_file, "wb") as f:
                    f.write(encode(1, RECORDS[4:5]))
                os.chmod(level_file, mode)
                result = run(*args)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(stat.S_IMODE(os.stat(level_file).st_mode), mode)
                self.assertNotEqual(read_file(level_file), encode(1, RECORDS[4:5]), "the file was replaced")

    def test_the_pdf_is_never_written_through_a_link_or_into_a_pipe(self):
        with open(os.path.join(self.shared, FILES[0]), "wb") as f:
            f.write(encode(1, RECORDS))
        for kind in ("link to a file", "dangling link", "pipe"):
            with self.subTest(kind):
                out = self.plant(kind, "booklet.pdf")
                result = run("print", "--level", "easy", "--count", 1, "--out", out, self.shared, timeout=30)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(out, result.stderr)
                self.assert_untouched(kind, out)
                os.remove(out)


class KeptWhole(InTemporaryFolder):
    """A replaced level file keeps its access as a whole: its ACL and every
    extended attribute besides its mode; an owner or a group that cannot be
    kept is said; a file of several names (hard links) is not replaced."""

    def setUp(self):
        super().setUp()
        self.list = os.path.join(self.dir, "list.txt")
        with open(self.list, "w") as f:
            f.write("\n".join(LINES[:2]) + "\n")
        self.level_file = os.path.join(self.dir, FILES[0])

    def commands(self):
        return {"import": ["import", self.list, "--dir", self.dir],
                "generate": ["generate", "--dir", self.dir, "--count", 1, "--level", "easy", "--seed", 3]}

    def old_file(self, mode=0o640):
        with open(self.level_file, "wb") as f:
            f.write(encode(1, RECORDS[4:5]))
        os.chmod(self.level_file, mode)

    def acl(self, *args):
        if not shutil.which("setfacl"):
            self.skipTest("setfacl and getfacl are not installed (Debian package acl)")
        result = subprocess.run(list(args), capture_output=True, text=True)
        if result.returncode != 0 and "Operation not supported" in result.stderr:
            self.skipTest("the file system of %s keeps no ACLs" % self.dir)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def test_an_acl_and_extended_attributes_are_kept(self):
        for command, args in self.commands().items():
            with self.subTest(command):
                self.old_file()
                self.acl("setfacl", "-m", "user:nobody:rw", self.level_file)
                os.setxattr(self.level_file, "user.origin", b"the club's list")
                access = self.acl("getfacl", "-p", self.level_file)
                result = run(*args)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertNotEqual(read_file(self.level_file), encode(1, RECORDS[4:5]), "the file was replaced")
                self.assertEqual(self.acl("getfacl", "-p", self.level_file), access)
                self.assertEqual(os.getxattr(self.level_file, "user.origin"), b"the club's list")
                self.assertEqual(stat.S_IMODE(os.stat(self.level_file).st_mode), 0o660, "group bits: the ACL's mask")

    def test_a_folders_default_acl_adds_none_to_a_file_that_had_none(self):
        self.acl("setfacl", "-d", "-m", "user:nobody:rw", self.dir)
        for command, args in self.commands().items():
            with self.subTest(command):
                self.old_file()
                self.acl("setfacl", "-b", self.level_file)
                access = self.acl("getfacl", "-p", self.level_file)
                mode = os.stat(self.level_file).st_mode
                result = run(*args)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(self.acl("getfacl", "-p", self.level_file), access)
                self.assertEqual(os.stat(self.level_file).st_mode, mode)

    def test_a_file_of_several_names_is_refused_naming_them(self):
        other = os.path.join(self.dir, "copy.nmp")
        out = os.path.join(self.dir, "b.pdf")
        cases = dict(self.commands(), print=["print", "--level", "easy", "--count", 1, "--out", out, self.dir])
        for command, args in cases.items():
            with self.subTest(command):
                self.old_file()
                target = out if command == "print" else self.level_file
                if command == "print":
                    with open(out, "wb") as f:
                        f.write(b"%PDF-1.4 the old booklet")
                os.link(target, other)
                before = read_file(target)
                result = run(*args)
                os.remove(other)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(target + ": it has other names (hard links: %s)" % other, result.stderr)
                self.assertIn("make it a file of its own", result.stderr)
                self.assertEqual(read_file(target), before, "left as it is")

    def test_an_owner_and_a_group_that_cannot_be_kept_are_said(self):
        prefix = as_nobody()
        if not prefix:
            self.skipTest("no command can run as another user here (it takes root and setpriv)")
        os.chmod(self.dir, 0o777)  # a shared folder; the level file is root's
        for command, args in self.commands().items():
            with self.subTest(command):
                self.old_file(0o666)
                result = subprocess.run(prefix + [*map(str, args)], capture_output=True, text=True,
                                        timeout=120)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn("note: %s now belongs to nobody, no longer to root" % self.level_file, result.stderr)
                self.assertIn("note: %s now has the group nogroup, no longer root" % self.level_file, result.stderr)
                self.assertEqual(stat.S_IMODE(os.stat(self.level_file).st_mode), 0o666)
                os.remove(self.level_file)


def file_size_limited(limit):
    def apply():
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    return apply


class FileSizeLimit(InTemporaryFolder):
    def test_each_writing_command_fails_cleanly_past_the_limit(self):
        level_file = os.path.join(self.dir, FILES[0])
        old = encode(1, RECORDS[:1])
        listing = os.path.join(self.dir, "list.txt")
        with open(listing, "w") as f:
            f.write("\n".join(LINES[1:]) + "\n")
        limit = len(old) + 164  # room for the old file and one more record, not five
        cases = {
            "import": ["import", listing, "--dir", self.dir],
            "generate": ["generate", "--dir", self.dir, "--count", 20, "--level", "easy", "--seed", 4],
            "print": ["print", "--level", "easy", "--count", 1, "--out", os.path.join(self.dir, "b.pdf"), self.dir],
        }
        for command, args in cases.items():
            with self.subTest(command):
                with open(level_file, "wb") as f:
                    f.write(old)
                before = sorted(os.listdir(self.dir))
                result = subprocess.run([generator(), *map(str, args)], capture_output=True, text=True, timeout=120,
                                        preexec_fn=file_size_limited(limit))
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("File too large", result.stderr)
                self.assertEqual(read_file(level_file), old, "the old file is intact")
                self.assertEqual(sorted(os.listdir(self.dir)), before, "no temporary file, no lock left")


def memory_limited():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))


class LyingHeaders(InTemporaryFolder):
    def test_print_and_inspect_size_by_the_records_held(self):
        for count in (50_000_000, 2 ** 31 - 1):
            with self.subTest(count=count):
                level_file = os.path.join(self.dir, FILES[0])
                with open(level_file, "wb") as f:
                    f.write(encode(1, RECORDS[:1], count=count))
                out = os.path.join(self.dir, "b.pdf")
                printed = subprocess.run([generator(), "print", "--level", "easy", "--count", "1", "--out", out,
                                          self.dir], capture_output=True, text=True, timeout=60,
                                         preexec_fn=memory_limited)
                self.assertEqual(printed.returncode, 0, printed.stderr)
                self.assertIn("1 puzzle", printed.stdout)
                inspected = subprocess.run([generator(), "inspect", level_file], capture_output=True, text=True,
                                           timeout=60, preexec_fn=memory_limited)
                self.assertEqual(inspected.returncode, 1)
                self.assertIn("counts %d puzzles but the file holds only 1 whole record\n" % count, inspected.stdout)

    def test_a_sparse_file_of_zeros_is_inspected_in_little_time_and_memory(self):
        # 2^31 - 1 counted, 300,000 records of zeros held: one judgement for the run of equal records.
        path = os.path.join(self.dir, FILES[0])
        with open(path, "wb") as f:
            f.write(encode(1, [], count=2 ** 31 - 1))
            f.truncate(16 + 164 * 300_000)
        result = subprocess.run([generator(), "inspect", path], capture_output=True, text=True, timeout=120,
                                preexec_fn=memory_limited)
        self.assertEqual(result.returncode, 1)
        self.assertIn("holds only 300000 whole records", result.stdout)
        self.assertIn("and 299979 more like \"puzzle #", result.stdout)


class LineEndings(InTemporaryFolder):
    CASES = [
        # name, list text, imported, rejected line numbers
        ("LF", "{0}\n{1}\n{2}\n", 3, []),
        ("CR LF", "{0}\r\n{1}\r\n{2}\r\n", 3, []),
        ("lone CR", "{0}\r{1}\r{2}\r{3}\r{4}\r", 5, []),
        ("mixed, no end at the end", "{0}\n{1}\r\n{2}\r{3}", 4, []),
        ("blank lines of each kind", "\r\n\r\n\n{0}\r\r{1}\n", 2, []),
        ("two puzzles on one line", "{0} {1}\n{2}\n", 1, [1]),
        ("two puzzles, one a comment's word", "{0} # {1}\n", 0, [1]),
        ("CR LF split as CR, LF", "{0}\r\n\r\n{1}\r\n", 2, []),
        ("UTF-8 byte-order mark", "\ufeff{0}\r\n{1}\r\n", 2, []),
    ]

    def test_import_reads_each_ending_as_one_end_of_line(self):
        for name, text, imported, rejected in self.CASES:
            with self.subTest(name):
                folder = os.path.join(self.dir, name.replace(" ", "_").replace(",", ""))
                os.mkdir(folder)
                listing = os.path.join(folder, "list.txt")
                with open(listing, "wb") as f:
                    f.write(text.format(*LINES).encode())
                result = run("import", listing, "--dir", folder)
                self.assertEqual(imported_count(result), imported, result.stdout)
                self.assertEqual([int(n) for n in re.findall(r"^line (\d+): rejected", result.stdout, re.M)], rejected)
                self.assertEqual(result.returncode, 1 if rejected else 0)
                if rejected:
                    self.assertIn("holds more than one puzzle", result.stdout)

    def test_solve_reads_each_ending_as_one_end_of_line(self):
        for name, text, imported, rejected in self.CASES:
            with self.subTest(name):
                result = run("solve", "-", stdin=text.format(*LINES))
                self.assertEqual(len(result.stdout.splitlines()), imported, result.stdout + result.stderr)
                self.assertEqual(len(result.stderr.splitlines()), len(rejected), result.stderr)


class KilledPrint(InTemporaryFolder):
    def test_the_next_print_removes_what_a_killed_one_left(self):
        with open(os.path.join(self.dir, FILES[0]), "wb") as f:
            f.write(encode(1, RECORDS))
        out = os.path.join(self.dir, "booklet.pdf")
        args = [generator(), "print", "--level", "easy", "--count", "2", "--out", out, self.dir]
        process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                   env=test_hooks_env(NUMORRA_TEST_PAUSE_BEFORE_REPLACING="booklet.pdf"))
        self.assertIn("paused before replacing " + out, read_line(process.stderr))
        process.kill()
        process.wait(timeout=30)
        process.stderr.close()
        left = [name for name in os.listdir(self.dir) if name.startswith(".numorragenerator-tmp.booklet.pdf.")]
        self.assertEqual(len(left), 1, "the killed print left its complete temporary file")
        users = [".booklet.pdf.backup", ".booklet.pdf.Ab12Cd", ".probe.config"]  # the user's, whatever they hold
        for name in users:
            with open(os.path.join(self.dir, name), "wb") as f:
                f.write(b"%PDF-1.5 the user's own")
        # Under the marker's name: the user's own PDF, without the writer's
        # mark; marked, a puzzle file, which print never writes, and another
        # user's PDF (in a shared folder root's print must leave it).
        marked = {".numorragenerator-tmp.booklet.pdf.Us33Er": (b"%PDF-1.5 the user's own", None, False),
                  ".numorragenerator-tmp.booklet.pdf.Nm11Ra": (b"NMRA" + bytes(100), None, True),
                  ".numorragenerator-tmp.booklet.pdf.Nb22Dy": (b"%PDF-1.5 nobody's", 65534, True)}
        for name, (content, owner, mark) in marked.items():
            with open(os.path.join(self.dir, name), "wb") as f:
                f.write(content)
            if mark:
                mark_as_temporary(os.path.join(self.dir, name))
            if owner is not None and os.geteuid() == 0:
                os.chown(os.path.join(self.dir, name), owner, owner)
            if owner is None or os.geteuid() == 0:
                users.append(name)
        result = subprocess.run(args, capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(self.dir)), sorted([FILES[0], "booklet.pdf"] + users))


    def test_a_print_killed_after_the_exchange_leaves_only_what_the_next_removes(self):
        # Killed between putting its booklet in place and removing the one
        # it replaced: the new booklet is whole in place, the old one waits
        # under a temporary's name, marked as the writer's, and the next
        # print removes it.
        with open(os.path.join(self.dir, FILES[0]), "wb") as f:
            f.write(encode(1, RECORDS))
        out = os.path.join(self.dir, "booklet.pdf")
        args = [generator(), "print", "--level", "easy", "--count", "2", "--out", out, self.dir]
        self.assertEqual(subprocess.run(args + ["--seed", "1"], capture_output=True, timeout=60).returncode, 0)
        old = read_file(out)
        process = subprocess.Popen(args + ["--seed", "2"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   text=True, env=test_hooks_env(NUMORRA_TEST_PAUSE_AFTER_EXCHANGE="booklet.pdf"))
        self.assertIn("paused after exchanging " + out, read_line(process.stderr))
        process.kill()
        process.wait(timeout=30)
        process.stderr.close()
        left = [name for name in os.listdir(self.dir) if name.startswith(".numorragenerator-tmp.booklet.pdf.")]
        self.assertEqual(len(left), 1, "the killed print left what it replaced under a temporary's name")
        self.assertEqual(read_file(os.path.join(self.dir, left[0])), old)
        self.assertIn(TEMPORARY_MARK, os.listxattr(os.path.join(self.dir, left[0])))
        new = read_file(out)
        self.assertTrue(new.startswith(b"%PDF-") and new.rstrip().endswith(b"%%EOF") and new != old)
        result = subprocess.run(args, capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(self.dir)), sorted([FILES[0], "booklet.pdf"]))


class NamedNonFiles(InTemporaryFolder):
    """A pipe, a device or a directory named where a reader wants a puzzle
    file: one line that says what it is, exit 1, and no wait on the pipe. (A
    list may be a pipe or a device that streams: only a directory is no list.)"""

    def test_each_reader_refuses_them_in_one_line(self):
        folder = os.path.join(self.dir, "levels")
        os.mkdir(folder)
        level_file = os.path.join(folder, FILES[0])
        kinds = {"pipe": (lambda: os.mkfifo(level_file), "a named pipe (FIFO)"),
                 "device": (lambda: os.symlink("/dev/null", level_file), "a device"),
                 "directory": (lambda: os.mkdir(level_file), "directory")}
        readers = {"inspect": (["inspect", level_file], True),
                   "print": (["print", "--level", "easy", "--count", 1, "--out", os.path.join(self.dir, "b.pdf"),
                              folder], True),
                   "solve": (["solve", level_file], False),
                   "import": (["import", level_file, "--dir", self.dir], False)}
        for (reader, (args, puzzle_file)), (kind, (make, named)) in itertools.product(readers.items(), kinds.items()):
            if kind in ("device", "pipe") and not puzzle_file:
                continue  # read as lists (test_lists)
            with self.subTest(reader=reader, kind=kind):
                make()
                try:
                    result = run(*args, timeout=20)
                finally:
                    os.rmdir(level_file) if kind == "directory" else os.remove(level_file)
                said = [line for line in (result.stdout + result.stderr).splitlines() if "problem" in line or
                        line.startswith("numorragenerator")]
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertEqual(len(said), 2 if reader == "inspect" else 1, said)  # inspect: and its count
                self.assertRegex(said[0], named if kind == "directory" else "(is|not a regular file but) " + re.escape(named))
                self.assertEqual(sorted(os.listdir(self.dir)), ["levels"], "nothing written")


class SwappedUnderTheName(InTemporaryFolder):
    """A neighbour renames a pipe and a puzzle file over the name in a tight
    loop while the readers run: each run reads the file or refuses the pipe
    in one line, and none waits on the pipe. The test hooks hold every open
    of a puzzle file back by OPEN_DELAY microseconds, so that a reader that
    looked at the name first opens what was swapped in meanwhile: with a
    look by name put back into the readers, 32 of 200 runs waited on the
    pipe (19 and 13 of 100; without the delay 6 of 300), so 300 runs miss
    such a fault with a chance below one in 10^20."""

    RUNS = 300
    OPEN_DELAY = 2000

    def test_inspect_and_print_never_wait_on_a_pipe_swapped_in(self):
        path = os.path.join(self.dir, FILES[0])
        source, pipe = os.path.join(self.dir, "file"), os.path.join(self.dir, "pipe")
        with open(source, "wb") as f:
            f.write(encode(1, RECORDS[:1]))
        os.mkfifo(pipe)
        stop = threading.Event()

        def swap():
            swapped = path + ".swap"
            while not stop.is_set():
                for what in (source, pipe):
                    os.link(what, swapped)
                    os.rename(swapped, path)

        swapper = threading.Thread(target=swap)
        swapper.start()
        seen = collections.Counter()
        out = os.path.join(self.dir, "b.pdf")
        try:
            for run_number in range(self.RUNS):
                args = (["inspect", path] if run_number % 10 else
                        ["print", "--level", "easy", "--count", 1, "--out", out, self.dir])
                try:
                    result = subprocess.run([generator(), *map(str, args)], capture_output=True, text=True,
                                            timeout=20, env=test_hooks_env(NUMORRA_TEST_OPEN_DELAY=self.OPEN_DELAY))
                except subprocess.TimeoutExpired:
                    self.fail("%s waited on the pipe swapped in (run %d)" % (args[0], run_number))
                said = result.stdout + result.stderr
                if result.returncode == 0:
                    seen["file"] += 1
                else:
                    self.assertEqual(result.returncode, 1, said)
                    self.assertRegex(said, "not a regular file|cannot be read as a puzzle file")
                    seen["pipe"] += 1
        finally:
            stop.set()
            swapper.join()
        self.assertTrue(seen["file"] and seen["pipe"], seen)


class Numbers(InTemporaryFolder):
    def test_numbers_beyond_any_range_are_usage_errors_named_as_typed(self):
        for typed in ("9223372036854775808", "99999999999999999999999", "-9223372036854775809"):
            with self.subTest(typed):
                result = run("print", "--numbers", typed, "--out", os.path.join(self.dir, "b.pdf"), self.dir)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn("'%s'" % typed, result.stderr)
                self.assertNotIn("9223372036854775807 ", result.stderr.replace("at most 9223372036854775807", ""))


class Repeats(InTemporaryFolder):
    def test_a_puzzle_is_judged_once_but_each_line_is_reported(self):
        unsolvable = "11" + "." * 79
        lines = [LINES[0], unsolvable, LINES[0], unsolvable, LINES[1]]
        listing = os.path.join(self.dir, "list.txt")
        with open(listing, "w") as f:
            f.write("\n".join(lines) + "\n")
        result = run("import", listing, "--dir", self.dir)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(imported_count(result), 2)
        self.assertIn("line 3: skipped: already in line 1", result.stdout)
        self.assertEqual(re.findall(r"^line (\d+): rejected: two clues", result.stdout, re.M), ["2", "4"])


class InspectOnATerminal(InTemporaryFolder):
    def test_progress_and_the_rate_at_the_end(self):
        # Distinct puzzles, so that each is judged: the digits renamed. The
        # progress line waits for half a second: the test hooks' clock moves
        # on a second at every reading, so that a few thousand records show
        # it on any machine.
        permutations = itertools.islice(itertools.permutations(range(1, 10)), 4096)
        records = [relabelled(RECORDS[i % len(RECORDS)], p) for i, p in enumerate(permutations)]
        path = os.path.join(self.dir, "many.nmp")
        with open(path, "wb") as f:
            f.write(encode(1, records))
        status, seen = run_on_terminal("inspect", path, env=test_hooks_env(NUMORRA_TEST_CLOCK_STEP=1))
        self.assertEqual(status, 0)
        text = seen.decode()
        self.assertRegex(text, r"many\.nmp: \d+ of 4096 records \(\d+%\), \d+ records/s", "progress while it runs")
        self.assertRegex(text, r"many\.nmp: 4096 records in [\d.]+ s, \d+ records/s\r?\n$", "the rate at the end")


if __name__ == "__main__":
    unittest.main()
