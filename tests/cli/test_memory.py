# SPDX-License-Identifier: GPL-3.0-or-later
"""Memory and threads that run out, in each part of numorragenerator: a
worker making puzzles, the writer of a level file, the reader of a list,
print drawing its booklet and starting its font library. Each run ends with
a message and exit 1, never an abort, and leaves the user's files as they
were, with no lock and no temporary file behind. The faults come from the
test hooks (tests/support/test_hooks.c), and from a real limit on the
address space as a container or `ulimit -v` sets it."""

import os
import resource
import subprocess
import unittest

from puzzle_file_tools import FILES, InTemporaryFolder, encode, generator, made_puzzles, puzzle_line, read_file, \
    test_hooks_env

RECORDS = made_puzzles(4, 21)  # four puzzles of each level
ADDRESS_SPACE = 100 * 1000 * 1024  # ulimit -v 100000


def address_space_limited():
    resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_SPACE, ADDRESS_SPACE))


class OutOfMemory(InTemporaryFolder):
    def setUp(self):
        super().setUp()
        self.folder = os.path.join(self.dir, "puzzles")
        os.mkdir(self.folder)
        # The Easy file holds two puzzles; the list brings the other two and two of Expert.
        with open(os.path.join(self.folder, FILES[0]), "wb") as f:
            f.write(encode(1, RECORDS[0][:2]))
        self.list = os.path.join(self.dir, "list.txt")
        with open(self.list, "w") as f:
            f.write("".join(puzzle_line(record[0]) + "\n" for record in RECORDS[0][2:] + RECORDS[3][:2]))
        self.out = os.path.join(self.folder, "booklet.pdf")
        with open(self.out, "wb") as f:
            f.write(b"%PDF-1.4 the old booklet")

    def cases(self):
        """name, arguments, how the run is limited, what its message says."""
        generate = ["generate", "--dir", self.folder, "--count", 30, "--jobs", 2, "--seed", 4]
        import_list = ["import", self.list, "--dir", self.folder]
        print_booklet = ["print", "--level", "easy", "--count", 2, "--out", self.out, self.folder]
        hooks = test_hooks_env
        return [
            ("a worker", generate, {"env": hooks(NUMORRA_TEST_FAIL_ALLOCATION="worker")},
             "not enough memory to make the puzzles; nothing was written"),
            ("the writer", import_list, {"env": hooks(NUMORRA_TEST_FAIL_ALLOCATION="writer")},
             "Cannot allocate memory; its 2 new puzzles were not imported"),
            ("the reader, of a list file", import_list, {"env": hooks(NUMORRA_TEST_FAIL_ALLOCATION="reader")},
             "not enough memory"),
            ("the reader, of standard input", ["solve", "-"], {"env": hooks(NUMORRA_TEST_FAIL_ALLOCATION="reader"),
                                                                "stdin": open(self.list)}, "not enough memory"),
            ("print, drawing", print_booklet, {"env": hooks(NUMORRA_TEST_FAIL_ALLOCATION="print")},
             "not enough memory"),
            ("print's font library, no thread at all", print_booklet,
             {"env": hooks(NUMORRA_TEST_THREADS_STARTABLE=0)},
             "print: cannot start the font library: Resource temporarily unavailable; nothing was written"),
            ("print's font library, its own thread", print_booklet, {"env": hooks(NUMORRA_TEST_THREADS_STARTABLE=1)},
             "print: the font library failed: creating thread"),
            ("generate under ulimit -v 100000", generate, {"preexec_fn": address_space_limited},
             "numorragenerator: "),
            ("print under ulimit -v 100000", print_booklet, {"preexec_fn": address_space_limited},
             "numorragenerator print: "),
        ]

    def test_each_part_ends_with_a_message_and_changes_nothing(self):
        before = {name: read_file(os.path.join(self.folder, name)) for name in os.listdir(self.folder)}
        for name, args, how, said in self.cases():
            with self.subTest(name):
                stdin = how.pop("stdin", None)
                try:
                    result = subprocess.run([generator(), *map(str, args)], stdin=stdin, capture_output=True,
                                            text=True, timeout=120, **how)
                finally:
                    if stdin:
                        stdin.close()
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(said, result.stderr)
                self.assertNotIn("terminate", result.stderr)
                self.assertNotIn("GLib-ERROR", result.stderr, "no library's own crash")
                self.assertEqual({name: read_file(os.path.join(self.folder, name))
                                  for name in os.listdir(self.folder)}, before,
                                 "the files as they were, no lock, no temporary file")


if __name__ == "__main__":
    unittest.main()
