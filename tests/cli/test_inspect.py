# SPDX-License-Identifier: GPL-3.0-or-later
"""numorragenerator inspect: a clean file passes; every kind of damage is
named, exits 1, and never crashes the tool."""

import os
import random
import re
import subprocess
import tempfile
import unittest

from puzzle_file_tools import encode, generator, parse, read_file, run

# A puzzle with one solution that the game's techniques cannot finish (from
# the forum's list of the hardest puzzles), with its solution.
BEYOND_THE_LADDER = (
    "000000008003000400090020060000079000000061200060502070008000500010000020405000003",
    "621943758783615492594728361142879635357461289869532174238197546916354827475286913")


def digits(text):
    return bytes(int(c) for c in text)


class Inspect(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        result = run("generate", "--dir", cls.tmp.name, "--count", 3, "--seed", 11, "--level", "easy,expert")
        assert result.returncode == 0, result.stderr
        cls.easy = read_file(os.path.join(cls.tmp.name, "makkelijk.nmp"))
        cls.easy_records = parse(cls.easy)[1]
        cls.expert_records = parse(read_file(os.path.join(cls.tmp.name, "expert.nmp")))[1]

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def inspect(self, data, name="puzzles.nmp"):
        path = os.path.join(self.tmp.name, "scratch", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        try:
            return run("inspect", path)
        finally:
            os.remove(path)

    def with_record(self, index, change):
        """The Easy file with one record changed by change(givens, solution, count, technique)."""
        records = [list(map(bytearray, r[:2])) + list(r[2:]) for r in self.easy_records]
        change(records[index])
        return encode(1, records)

    def test_clean_file(self):
        result = self.inspect(self.easy, "makkelijk.nmp")
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("level 1 (Easy), record size 164, count 3, reserved 00 00 00 00", result.stdout)
        self.assertIn("  clues:", result.stdout)
        self.assertIn("techniques:", result.stdout)
        self.assertTrue(result.stdout.rstrip().endswith("clean"))

    def test_damaged_files(self):
        def set_byte(offset, value):
            data = bytearray(self.easy)
            data[offset] = value
            return bytes(data)

        def set_given(index, cell, value):
            def change(record):
                record[0][cell] = value
            return self.with_record(index, change)

        def swap_solution_cells(record):
            # Swapping two cells of a row keeps the row whole but breaks columns.
            record[1][0], record[1][1] = record[1][1], record[1][0]
            record[0][0], record[0][1] = record[1][0] if record[0][0] else 0, record[1][1] if record[0][1] else 0

        def empty_givens(record):
            record[0][:] = bytes(81)
            record[2] = 0

        def clashing_givens(record):
            record[0][:] = bytes(81)
            record[0][0] = record[0][1] = record[1][0]
            record[2] = 2

        first = self.easy_records[0]
        filled_cell = next(i for i in range(81) if first[0][i])
        empty_cell = next(i for i in range(81) if not first[0][i])
        wrong_digit = first[1][empty_cell] % 9 + 1
        beyond = (digits(BEYOND_THE_LADDER[0]), digits(BEYOND_THE_LADDER[1]), 21, 11)
        cases = [
            ("empty file", b"", "too short"),
            ("cut inside the header", self.easy[:10], "too short"),
            ("bad magic", b"NMRB" + self.easy[4:], "not a puzzle file"),
            ("version 2", set_byte(4, 2), "format version 2"),
            ("level 0", set_byte(5, 0), "level 0 is not 1-4"),
            ("level 5", set_byte(5, 5), "level 5 is not 1-4"),
            ("record size 163", set_byte(6, 163), "record size 163"),
            ("count above the records", set_byte(8, 7), "counts 7 puzzles but the file holds only 3"),
            ("negative count", self.easy[:8] + b"\xff\xff\xff\xff" + self.easy[12:], "is negative"),
            ("cut inside a record", self.easy[:-20], "holds only 2 whole records"),
            ("bytes after the records", self.easy + b"\0" * 7, "7 bytes after the last counted puzzle"),
            ("given out of range", set_given(1, filled_cell, 12), "puzzle #2: a given digit out of range 0-9"),
            ("solution digit 0", self.with_record(2, lambda r: r[1].__setitem__(5, 0)),
             "puzzle #3: a solution digit out of range 1-9"),
            ("solution not a grid", self.with_record(0, swap_solution_cells), "not a valid grid"),
            ("given disagrees", set_given(0, empty_cell, wrong_digit), "disagree with the solution"),
            ("wrong GivenCount", self.with_record(0, lambda r: r.__setitem__(2, r[2] + 1)), "GivenCount is"),
            ("several solutions", self.with_record(0, empty_givens), "more than one solution"),
            ("no solution", self.with_record(0, clashing_givens), "no solution"),
            ("wrong technique", self.with_record(0, lambda r: r.__setitem__(3, 11)),
             "HardestTechnique is 11 (XYZ-Wing) but the ladder's hardest is"),
            ("beyond the ladder", encode(4, [beyond]), "cannot solve it"),
            ("level differs from the header", encode(1, self.expert_records[:1]), "its level by the ladder is Expert"),
            ("duplicate", encode(1, self.easy_records + self.easy_records[:1]), "puzzle #4: the same puzzle as #1"),
        ]
        for name, data, expected in cases:
            with self.subTest(name):
                result = self.inspect(data)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(expected, result.stdout)
                self.assertRegex(result.stdout, r"\n  \d+ problems?\n")

    def test_problems_beyond_twenty_are_counted_by_the_words_they_differ_in(self):
        # Problems of one message apart by a plural or a name are kinds of
        # their own where their words differ: in Japanese a count of cells
        # has one form, and a language's words set the order of the lines.
        def bad_solution(cells):
            solution = bytearray(self.easy_records[0][1])
            for cell in cells:
                solution[cell] = 0
            return (bytes(81), bytes(solution), 0, 1)

        records = ([self.easy_records[0]] * 25 + [self.expert_records[0]] * 30 + [bad_solution([3])] * 22 +
                   [bad_solution([3, 4])] * 27)
        path = os.path.join(self.tmp.name, "kinds.nmp")
        with open(path, "wb") as f:
            f.write(encode(2, records))
        hidden = {}
        try:
            for language in ("en", "de", "ja"):
                result = subprocess.run([generator(), "inspect", path], capture_output=True, text=True, timeout=60,
                                        env=dict(os.environ, LANGUAGE=language, LC_ALL="C.UTF-8"))
                self.assertEqual(result.returncode, 1, result.stderr)
                hidden[language] = [line for line in result.stdout.splitlines() if line.startswith("  ... ")]
        finally:
            os.remove(path)
        self.assertEqual(hidden["en"], [
            '  ... and 2 more like "puzzle #76: a solution digit out of range 1-9 in 1 cell, first at row 1, '
            'column 4 (0)"',
            '  ... and 7 more like "puzzle #98: a solution digit out of range 1-9 in 2 cells, first at row 1, '
            'column 4 (0)"',
            '  ... and 5 more like "puzzle #21: its level by the ladder is Easy, the header\'s is Medium"',
            '  ... and 10 more like "puzzle #46: its level by the ladder is Expert, the header\'s is Medium"',
            '  ... and 81 more like "puzzle #22: the same puzzle as #1"'])
        # The counts line by line: in German Experte comes before Leicht, in
        # Japanese the bad solution digits are one kind (its count ends the line).
        counts = {language: [int(re.findall(r"\d+", line)[-1 if language == "ja" else 0]) for line in lines]
                  for language, lines in hidden.items()}
        self.assertEqual(counts["de"], [81, 2, 7, 10, 5])
        self.assertEqual(counts["ja"], [81, 29, 5, 10])

    def test_a_file_without_a_playable_puzzle_is_unplayable(self):
        bad_digits = self.with_record(0, lambda r: r[1].__setitem__(5, 0))
        for name, data in (("empty", encode(1, [])),
                           ("only damaged records", encode(1, parse(bad_digits)[1][:1]))):
            with self.subTest(name):
                result = self.inspect(data, "makkelijk.nmp")
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn("unplayable: the game finds no puzzle it can play", result.stdout)
                self.assertNotIn("clean", result.stdout)

    def test_file_name_that_disagrees_with_the_header(self):
        result = self.inspect(self.easy, "expert.nmp")
        self.assertEqual(result.returncode, 1)
        self.assertIn("the file name is that of the Expert file, but the header says level 1", result.stdout)

    def test_random_bytes_never_crash_it(self):
        rng = random.Random(7)
        for length in (16, 180, 5000):
            for _ in range(5):
                noise = bytearray(rng.randbytes(length))
                noise[:8] = self.easy[:8]  # past the header, into the records
                result = self.inspect(bytes(noise))
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn("problem", result.stdout)

    def test_missing_files_and_directories(self):
        for path in (os.path.join(self.tmp.name, "absent.nmp"), self.tmp.name):
            result = run("inspect", path)
            self.assertEqual(result.returncode, 1)
            self.assertIn(path, result.stdout)
            self.assertIn("problem", result.stdout)

    def test_a_puzzle_in_two_files(self):
        good = os.path.join(self.tmp.name, "makkelijk.nmp")
        copy = os.path.join(self.tmp.name, "scratch", "copy.nmp")
        os.makedirs(os.path.dirname(copy), exist_ok=True)
        with open(copy, "wb") as f:
            f.write(encode(1, self.easy_records[1:2]))
        try:
            result = run("inspect", good, copy)
        finally:
            os.remove(copy)
        self.assertEqual(result.returncode, 1)
        self.assertIn("puzzle #1: the same puzzle as %s #2" % good, result.stdout)

    def test_one_bad_file_among_good_ones(self):
        good = os.path.join(self.tmp.name, "makkelijk.nmp")
        bad = os.path.join(self.tmp.name, "bad.nmp")
        with open(bad, "wb") as f:
            f.write(self.easy[:100])
        try:
            result = run("inspect", good, bad, good)
        finally:
            os.remove(bad)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.count("  clean"), 2)


if __name__ == "__main__":
    unittest.main()
