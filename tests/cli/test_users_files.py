# SPDX-License-Identifier: GPL-3.0-or-later
"""Nothing of the user's is replaced by numorragenerator: not a file of
theirs under a level file's name, not one put where a run is about to write
while it works, and not what a folder's path comes to name while a run works
in it (a link flipped, the folder moved and a copy put in its place): a run
works in the folder it opened and locked, whatever the path names later."""

import os
import shutil
import signal
import subprocess
import unittest

from puzzle_file_tools import (FILES, InTemporaryFolder, encode, generator, made_puzzles, parse, puzzle_line,
                               read_file, read_line, run, test_hooks_env)

EASY, _, _, EXPERT = made_puzzles(8, 51)
NOTES = b"my notes, not a puzzle file\n"


def list_of(records):
    return "".join(puzzle_line(record[0]) + "\n" for record in records)


def givens_in(path):
    return sorted(record[0] for record in parse(read_file(path))[1])


class HeldRun:
    """A run of the tool held just before it replaces the file name, until
    resume(); its exit status and standard error come from finish()."""

    def __init__(self, args, name):
        self.process = subprocess.Popen([generator(), *map(str, args)], stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True,
                                        env=test_hooks_env(NUMORRA_TEST_HOLD_BEFORE_REPLACING=name))
        line = read_line(self.process.stderr)
        if "held before replacing" not in line:
            self.process.kill()
            self.process.communicate()
            raise AssertionError("the run was not held before replacing %s: %s" % (name, line))

    def finish(self):
        """Lets it go on; its exit status, standard output and error."""
        self.process.send_signal(signal.SIGUSR1)
        try:
            output, errors = self.process.communicate(timeout=120)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.communicate()
            raise
        return self.process.returncode, output, errors


class UsersFiles(InTemporaryFolder):
    def setUp(self):
        super().setUp()
        self.folder = os.path.join(self.dir, "puzzles")
        os.mkdir(self.folder)
        self.easy = os.path.join(self.folder, FILES[0])

    def test_generate_replaces_only_a_puzzle_file_of_its_level(self):
        # What import refuses to add to, generate refuses to replace.
        cases = {"notes": NOTES, "an empty file": b"", "another level's puzzle file": encode(4, EXPERT[:2]),
                 "a puzzle file cut short": encode(1, EASY[:3])[:-10]}
        for case, content in cases.items():
            with self.subTest(case):
                with open(self.easy, "wb") as f:
                    f.write(content)
                result = run("generate", "--dir", self.folder, "--count", 1, "--level", "easy")
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(self.easy, result.stderr)
                self.assertIn("generate replaces only a puzzle file of its level", result.stderr)
                self.assertEqual(read_file(self.easy), content, "the user's file is left as it was")
                self.assertEqual(os.listdir(self.folder), [FILES[0]], "nothing else is made")

    def test_a_file_put_in_place_while_a_run_works_is_put_back(self):
        # Each run is held just before it replaces its file; meanwhile the
        # user (another program) puts a file of theirs in that place.
        with open(os.path.join(self.folder, FILES[3]), "wb") as f:
            f.write(encode(4, EXPERT[:1]))
        listing = os.path.join(self.dir, "list.txt")
        with open(listing, "w") as f:
            f.write(list_of(EASY[:2]))
        booklet = os.path.join(self.folder, "booklet.pdf")
        cases = {  # the run, the file it replaces, what the user puts there, what is said
            "generate": (["generate", "--dir", self.folder, "--count", 1, "--level", "easy"], self.easy, NOTES,
                         "another program put a file that is not a puzzle file of its level there"),
            "import": (["import", listing, "--dir", self.folder], self.easy, encode(1, EASY[4:5]),
                       "another program replaced it while this run worked"),
            "print": (["print", "--level", "expert", "--count", 1, "--out", booklet, self.folder], booklet, NOTES,
                      "it is not a PDF"),
        }
        for command, (args, path, users, said) in cases.items():
            with self.subTest(command):
                held = HeldRun(args, os.path.basename(path))
                if os.path.exists(path):
                    os.rename(path, path + ".moved")
                with open(path, "wb") as f:
                    f.write(users)
                status, _, errors = held.finish()
                self.assertEqual(status, 1, errors)
                self.assertIn(said, errors)
                self.assertEqual(read_file(path), users, "the user's file is left in its place as it was")
                self.assertEqual([name for name in os.listdir(self.folder) if name.startswith(".numorragenerator")],
                                 [], "no temporary file is left")
                os.remove(path)

    def test_an_import_into_a_folder_whose_path_is_repointed_meanwhile_writes_only_where_it_locked(self):
        # The first import is held before its first rename; meanwhile the
        # path comes to name another folder, which a second import, not
        # kept out by the first's lock, adds to. Each import's puzzles land
        # in the folder it locked, and neither loses the other's.
        def flip_link(path):
            target = os.readlink(path)
            shutil.copytree(os.path.join(self.dir, target), os.path.join(self.dir, "v2"), symlinks=True)
            os.symlink("v2", path + ".new")
            os.replace(path + ".new", path)
            return os.path.join(self.dir, target)

        def move_and_copy(path):
            os.rename(path, path + ".old")
            shutil.copytree(path + ".old", path, symlinks=True)
            return path + ".old"

        first, second = os.path.join(self.dir, "first.txt"), os.path.join(self.dir, "second.txt")
        with open(first, "w") as f:
            f.write(list_of(EASY[:2] + EXPERT[:2]))
        with open(second, "w") as f:
            f.write(list_of(EASY[2:4] + EXPERT[2:4]))
        for case, repoint in {"a link flipped": flip_link, "moved and copied back": move_and_copy}.items():
            with self.subTest(case):
                for name in os.listdir(self.dir):
                    if name not in ("first.txt", "second.txt"):
                        path = os.path.join(self.dir, name)
                        shutil.rmtree(path) if os.path.isdir(path) and not os.path.islink(path) else os.remove(path)
                os.mkdir(os.path.join(self.dir, "v1"))
                with open(os.path.join(self.dir, "v1", FILES[3]), "wb") as f:
                    f.write(encode(4, EXPERT[7:8]))
                folder = os.path.join(self.dir, "current")
                if case == "a link flipped":
                    os.symlink("v1", folder)
                else:
                    os.rename(os.path.join(self.dir, "v1"), folder)
                held = HeldRun(["import", first, "--dir", folder], FILES[0])
                locked = repoint(folder)
                result = run("import", second, "--dir", folder)
                self.assertEqual(result.returncode, 0, result.stderr)
                status, _, errors = held.finish()
                self.assertEqual(status, 0, errors)
                for where, records in ((locked, (EASY[:2], EXPERT[:2])), (folder, (EASY[2:4], EXPERT[2:4]))):
                    self.assertEqual(givens_in(os.path.join(where, FILES[0])),
                                     sorted(record[0] for record in records[0]), where)
                    self.assertEqual(givens_in(os.path.join(where, FILES[3])),
                                     sorted(record[0] for record in EXPERT[7:8] + records[1]), where)
                    self.assertEqual([name for name in os.listdir(where) if name.startswith(".numorragenerator")], [])


if __name__ == "__main__":
    unittest.main()
