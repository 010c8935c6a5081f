# SPDX-License-Identifier: GPL-3.0-or-later
"""numorragenerator import: good puzzles are graded into the file of their
level, and every other line is reported with its reason."""

import os
import tempfile
import unittest

from puzzle_file_tools import FILES, TECHNIQUE_LEVEL, InTemporaryFolder, parse, puzzle_line, read_file, run

BEYOND_THE_LADDER = "........8..3...4...9..2..6.....79.......612...6.5.2.7...8...5...1.....2.4.5.....3"


class Import(InTemporaryFolder):
    @classmethod
    def setUpClass(cls):
        # Puzzles of every level, from a run of the generator elsewhere.
        cls.source = tempfile.TemporaryDirectory()
        result = run("generate", "--dir", cls.source.name, "--count", 2, "--seed", 21)
        assert result.returncode == 0, result.stderr
        cls.made = {level: parse(read_file(os.path.join(cls.source.name, name)))[1]
                    for level, name in enumerate(FILES, start=1)}

    @classmethod
    def tearDownClass(cls):
        cls.source.cleanup()

    def import_text(self, text, *extra):
        path = os.path.join(self.dir, "list.txt")
        with open(path, "w") as f:
            f.write(text)
        return run("import", path, "--dir", self.dir, *extra)

    def files(self):
        return {name: read_file(os.path.join(self.dir, name)) for name in FILES
                if os.path.exists(os.path.join(self.dir, name))}

    def test_good_and_bad_lines(self):
        easy, medium = self.made[1][0], self.made[2][0]
        expert = self.made[4][0]
        zeros = puzzle_line(medium[0]).replace(".", "0")
        lines = [
            "# a comment, then a blank line",
            "",
            puzzle_line(easy[0]),
            zeros + "  trailing words are ignored",
            puzzle_line(expert[0]),
            puzzle_line(easy[0]),                      # line 6: the same as line 3
            "123456789" + "." * 72,                    # several solutions
            BEYOND_THE_LADDER,                         # one solution, beyond the techniques
            "12345678." + "........9" + "." * 63,      # no solution, though no clues clash
            "11" + "." * 79,                           # clues clash
            "1234",                                    # too short
            "x" * 81,                                  # not digits
            puzzle_line(easy[1]),                      # a whole grid: nothing to solve
        ]
        result = self.import_text("\n".join(lines) + "\n")
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        out = result.stdout
        for expected in ("line 6: skipped: already in line 3", "line 7: rejected: more than one solution",
                         "line 8: rejected: the game's techniques cannot solve it", "line 9: rejected: no solution",
                         "line 10: rejected: two clues of the same digit share a row",
                         "line 11: rejected: expected 81 cells", "line 12: rejected: unexpected character 'x'",
                         "line 13: rejected: no empty cell",
                         "Imported 3 puzzles: Easy 1, Medium 1, Expert 1; 1 already present, 7 rejected."):
            self.assertIn(expected, out)
        for line in ("line 1:", "line 2:", "line 3:", "line 4:", "line 5:"):
            self.assertNotIn(line, out)

        files = self.files()
        self.assertEqual(sorted(files), sorted(["makkelijk.nmp", "gemiddeld.nmp", "expert.nmp"]))
        for level, (name, record) in enumerate([("makkelijk.nmp", easy), ("gemiddeld.nmp", medium)], start=1):
            header, records = parse(files[name])
            self.assertEqual((header[2], header[4]), (level, 1))
            self.assertEqual(records, [record], "graded as the generator graded it")
        self.assertEqual(parse(files["expert.nmp"])[1], [expert])
        check = run("inspect", *(os.path.join(self.dir, name) for name in files))
        self.assertEqual(check.returncode, 0, check.stdout)

    def test_adds_to_existing_files_and_skips_what_they_hold(self):
        self.assertEqual(run("generate", "--dir", self.dir, "--count", 2, "--seed", 21).returncode, 0)
        before = self.files()
        hard = [r for r in self.made[3]]
        # The same puzzles again, from standard input: nothing changes.
        text = "\n".join(puzzle_line(r[0]) for r in hard) + "\n"
        result = run("import", "-", "--dir", self.dir, stdin=text)
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("already in moeilijk.nmp", result.stdout)
        self.assertEqual(self.files(), before)
        # A new puzzle joins the end of its level's file.
        other = tempfile.TemporaryDirectory()
        self.addCleanup(other.cleanup)
        self.assertEqual(run("generate", "--dir", other.name, "--count", 1, "--seed", 99, "--level", "medium")
                         .returncode, 0)
        new = parse(read_file(os.path.join(other.name, "gemiddeld.nmp")))[1][0]
        result = self.import_text(puzzle_line(new[0]) + "\n")
        self.assertEqual(result.returncode, 0, result.stdout)
        header, records = parse(self.files()["gemiddeld.nmp"])
        self.assertEqual(header[4], 3)
        self.assertEqual(records, parse(before["gemiddeld.nmp"])[1] + [new])
        self.assertEqual(TECHNIQUE_LEVEL[records[-1][3]], 2)
        for name in ("makkelijk.nmp", "moeilijk.nmp", "expert.nmp"):
            self.assertEqual(self.files()[name], before[name])

    def test_a_damaged_file_stops_the_import_and_stays(self):
        damaged = b"NMRA\x01\x02\xa4\x00\x05\x00\x00\x00\x00\x00\x00\x00" + bytes(100)
        with open(os.path.join(self.dir, "gemiddeld.nmp"), "wb") as f:
            f.write(damaged)
        result = self.import_text(puzzle_line(self.made[1][0][0]) + "\n")
        self.assertEqual(result.returncode, 1)
        self.assertIn("gemiddeld.nmp", result.stderr)
        self.assertEqual(self.files(), {"gemiddeld.nmp": damaged})

    def test_messages_count_characters_not_bytes(self):
        line = puzzle_line(self.made[1][0][0])
        result = self.import_text("\n".join(["é" * 80, line[:30] + "é" + line[31:], "\u2460" * 81]) + "\n")
        self.assertEqual(result.returncode, 1)
        for expected in ("line 1: rejected: expected 81 cells (1-9 a clue, 0 or . empty), found 80 characters",
                         "line 2: rejected: unexpected character 'é' at cell 31",
                         "line 3: rejected: unexpected character '\u2460' at cell 1"):
            self.assertIn(expected, result.stdout)

    def test_unreadable_list_is_named_with_its_cause(self):
        missing = os.path.join(self.dir, "no-such-list.txt")
        for path, cause in ((missing, "No such file or directory"), (self.dir, "Is a directory")):
            with self.subTest(path=path):
                result = run("import", path, "--dir", self.dir)
                self.assertEqual(result.returncode, 1)
                self.assertIn("%s: %s" % (path, cause), result.stderr)
                self.assertEqual(self.files(), {})


if __name__ == "__main__":
    unittest.main()
