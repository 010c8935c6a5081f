# SPDX-License-Identifier: GPL-3.0-or-later
"""Input no list or puzzle file should hold: endless lines, huge lines, huge
level files, files of nothing but bad records. Each ends with a clear error
in little memory, never with an abort or a run without end."""

import os
import resource
import subprocess
import tempfile
import unittest

from puzzle_file_tools import InTemporaryFolder, encode, generator, header, parse, puzzle_line, read_file, run

MEMORY_LIMIT = 256 * 1024 * 1024  # far below what reading these inputs whole would need


def limited():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))


def run_limited(*args, stdin=None, timeout=120):
    return subprocess.run([generator(), *map(str, args)], stdin=stdin, capture_output=True, text=True,
                          timeout=timeout, preexec_fn=limited)


class EndlessAndHugeLines(InTemporaryFolder):
    def test_a_line_from_dev_zero_ends_with_a_clear_error(self):
        for args, message in ((["solve", "/dev/zero"], "/dev/zero:1: binary data"),
                              (["import", "/dev/zero", "--dir", self.dir], "line 1 holds binary data")):
            with self.subTest(args[0]):
                result = run_limited(*args, timeout=60)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(message, result.stderr)
                self.assertEqual(os.listdir(self.dir), [])

    def test_a_huge_line_is_rejected_by_its_number_and_the_rest_is_read(self):
        good = "1" * 81  # fails by its clues, but only after being read whole
        path = os.path.join(self.dir, "list.txt")
        with open(path, "wb") as f:
            f.write(b"# a list\n")
            chunk = b"123456789" * (1 << 20)
            for _ in range(33):  # about 300 MB on line 2
                f.write(chunk)
            f.write(b"\n" + good.encode() + b"\n")
        solved = run_limited("solve", path)
        self.assertEqual(solved.returncode, 1)
        self.assertIn("list.txt:2: longer than 4096 bytes", solved.stderr)
        self.assertEqual(solved.stdout, good + " invalid\n", "line 3 is still solved")
        imported = run_limited("import", path, "--dir", self.dir)
        self.assertEqual(imported.returncode, 1, imported.stderr)
        self.assertIn("line 2: rejected: longer than 4096 bytes", imported.stdout)
        self.assertIn("line 3: rejected: two clues of the same digit", imported.stdout)


class HugeLevelFiles(InTemporaryFolder):
    def setUp(self):
        super().setUp()
        self.path = os.path.join(self.dir, "gemiddeld.nmp")
        self.list = os.path.join(self.dir, "list.txt")
        with open(self.list, "w") as f:
            f.write("1234\n")

    def sparse(self, count, size):
        with open(self.path, "wb") as f:
            f.write(header(2, count))
            f.truncate(size)

    def test_a_count_the_size_does_not_hold_is_refused_before_reading(self):
        count = 26_000_000
        self.sparse(count, 16 + 164 * count - 1)
        result = run_limited("import", self.list, "--dir", self.dir, timeout=30)
        self.assertEqual(result.returncode, 1)
        self.assertIn("gemiddeld.nmp: its size (4264000015 bytes) does not match its count of 26000000", result.stderr)
        self.assertIn("Nothing was imported.", result.stderr)
        self.assertEqual(os.path.getsize(self.path), 16 + 164 * count - 1, "left as it was")

    def test_a_huge_sound_file_is_streamed_in_little_memory(self):
        count = 3_000_000  # half a gigabyte of records, all the same empty puzzle
        self.sparse(count, 16 + 164 * count)
        result = run_limited("import", self.list, "--dir", self.dir, timeout=120)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("line 1: rejected", result.stdout)
        self.assertIn("Imported 0 puzzles", result.stdout)
        self.assertNotIn("memory", result.stderr)


class LongReports(unittest.TestCase):
    def test_many_bad_records_give_the_first_twenty_of_a_kind_then_a_count(self):
        bad = (bytes(81), bytes(81), 0, 1)  # no clues, no solution digits
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "bad.nmp")
            with open(path, "wb") as f:
                f.write(encode(1, [bad] * 3000))
            result = run("inspect", path)
        self.assertEqual(result.returncode, 1)
        lines = result.stdout.splitlines()
        solution_problems = [line for line in lines if "a solution digit out of range" in line]
        self.assertEqual(len(solution_problems), 21, "twenty shown, then one line counting the rest")
        self.assertIn("... and 2980 more like \"puzzle #21: a solution digit out of range", solution_problems[-1])
        duplicates = [line for line in lines if "the same puzzle as #1" in line]
        self.assertEqual(len(duplicates), 21)
        self.assertIn("... and 2979 more like", duplicates[-1])
        self.assertLess(len(lines), 100)
        self.assertIn("unplayable", result.stdout)


if __name__ == "__main__":
    unittest.main()
