# SPDX-License-Identifier: GPL-3.0-or-later
"""numorragenerator solve: output formats, input handling and errors."""
import os
import pathlib
import subprocess
import tempfile
import unittest

BIN = os.environ.get("NUMORRAGENERATOR_BIN", "numorragenerator")
DATA = pathlib.Path(os.environ.get("NUMORRA_SOURCE_DIR", pathlib.Path(__file__).parents[2])) / "tests/cli/data"

SOLUTION = "534678912672195348198342567859761423426853791713924856961537284287419635345286179"
# The solution with cells 0, 40 and 80 open: three naked singles in one sweep.
THREE_OPEN = "." + SOLUTION[1:40] + "0" + SOLUTION[41:80] + "."
CLASH = "55" + "." * 79
EMPTY = "." * 81


def solve(*args, stdin=""):
    return subprocess.run([BIN, "solve", *args], input=stdin, capture_output=True, text=True, timeout=60)


class GoldenOutput(unittest.TestCase):
    def check_golden(self, args, golden):
        result = solve(*args, str(DATA / "solve_puzzles.txt"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")
        self.assertEqual(result.stdout, (DATA / golden).read_text())

    def test_one_line_a_puzzle(self):
        self.check_golden([], "solve_default.golden")

    def test_lower_level_gets_stuck(self):
        self.check_golden(["--level", "2"], "solve_level2.golden")

    def test_solving_path_step_by_step(self):
        self.check_golden(["--steps"], "solve_steps.golden")

    def test_small_cases_by_hand(self):
        text = "\n".join([THREE_OPEN, SOLUTION, CLASH, EMPTY]) + "\n"
        result = solve(stdin=text)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout,
                         f"{THREE_OPEN} solved 1\n{SOLUTION} solved 0\n{CLASH} invalid\n{EMPTY} stuck 81\n")
        result = solve("--steps", stdin=text)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout,
                         "1 Naked single: r1c1=5 r5c5=5 r9c9=9\nsolved 1 Naked single\n\n"
                         "solved 0 -\n\n"
                         "invalid\n\n"
                         "stuck 81\n\n")

    def test_levels_beyond_the_range_act_as_the_nearest(self):
        puzzles = str(DATA / "solve_puzzles.txt")
        self.assertEqual(solve("--level", "9", puzzles).stdout, solve(puzzles).stdout)
        self.assertEqual(solve("--level", "0", puzzles).stdout, solve("--level", "1", puzzles).stdout)


class Input(unittest.TestCase):
    def test_white_space_comments_and_empty_lines(self):
        text = f"# a comment\n\n   \n\t{THREE_OPEN}  \r\n  # indented comment\r\n{SOLUTION}"
        result = solve(stdin=text)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")
        self.assertEqual(result.stdout, f"{THREE_OPEN} solved 1\n{SOLUTION} solved 0\n")

    def test_bad_lines_are_reported_and_skipped(self):
        lines = [
            THREE_OPEN[:80],            # 1: too short
            "# fine",                   # 2
            THREE_OPEN + "1",           # 3: too long
            SOLUTION,                   # 4: good
            "x" + SOLUTION[1:],         # 5: a letter
            SOLUTION[:40] + "\x01" + SOLUTION[41:],  # 6: a control character
            SOLUTION[:10] + " " + SOLUTION[11:],     # 7: a space inside
            THREE_OPEN,                 # 8: good
        ]
        result = solve(stdin="\n".join(lines) + "\n")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, f"{SOLUTION} solved 0\n{THREE_OPEN} solved 1\n")
        errors = result.stderr.splitlines()
        self.assertEqual(len(errors), 5, result.stderr)
        for error, number, detail in zip(errors, [1, 3, 5, 6, 7], [
                "expected 81 characters, found 80", "expected 81 characters, found 82",
                "unexpected character 'x' at column 1", "unexpected character 0x01 at column 41",
                "unexpected character ' ' at column 11"]):
            self.assertEqual(error, f"numorragenerator solve: (standard input):{number}: {detail}")

    def test_files_in_order_and_a_missing_one(self):
        with tempfile.TemporaryDirectory() as folder:
            first = pathlib.Path(folder, "first.txt")
            second = pathlib.Path(folder, "second.txt")
            first.write_text(f"{SOLUTION}\nbad\n")
            second.write_bytes(f"{THREE_OPEN}\r\n".encode())
            missing = pathlib.Path(folder, "missing.txt")
            result = solve(str(first), str(missing), str(second), folder, "-", stdin=EMPTY + "\n")
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stdout, f"{SOLUTION} solved 0\n{THREE_OPEN} solved 1\n{EMPTY} stuck 81\n")
            errors = result.stderr.splitlines()
            self.assertEqual(errors[0], f"numorragenerator solve: {first}:2: expected 81 characters, found 3")
            self.assertEqual(errors[1], f"numorragenerator solve: cannot open {missing}: No such file or directory")
            self.assertEqual(errors[2], f"numorragenerator solve: cannot open {folder}: Is a directory")
            self.assertEqual(len(errors), 3)

    def test_binary_rubbish_ends_the_reading_at_once(self):
        rubbish = bytes(range(256)) * 4 + b"\n" + b"\xff" * 81 + b"\n" + SOLUTION.encode() + b"\n"
        result = subprocess.run([BIN, "solve"], input=rubbish, capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr.splitlines(), [b"numorragenerator solve: (standard input):1: binary data, not "
                                                      b"text: no list of puzzles; the rest is not read"])

    def test_lengths_and_columns_count_characters_not_bytes(self):
        lines = ["é" * 80,                              # 80 characters in 160 bytes
                 SOLUTION[:20] + "é" + SOLUTION[21:],   # 81 characters, the 21st no digit
                 SOLUTION[:5] + "\u2460" + SOLUTION[6:]]  # a three-byte character
        result = solve(stdin="\n".join(lines) + "\n")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.splitlines(), [
            "numorragenerator solve: (standard input):1: expected 81 characters, found 80",
            "numorragenerator solve: (standard input):2: unexpected character 'é' at column 21",
            "numorragenerator solve: (standard input):3: unexpected character '\u2460' at column 6"])

    def test_print_solution_gives_one_grid_a_line(self):
        stuck = EMPTY  # nothing to start from: every cell stays empty
        lines = [THREE_OPEN, THREE_OPEN.replace(".", "0"), stuck, stuck.replace(".", "0"), CLASH]
        result = solve("--print-solution", stdin="\n".join(lines) + "\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.splitlines(), [SOLUTION, SOLUTION, stuck, "0" * 81, CLASH])
        refused = solve("--print-solution", "--steps", stdin=SOLUTION)
        self.assertEqual(refused.returncode, 2)
        self.assertIn("--steps", refused.stderr)

    def test_empty_input(self):
        result = solve(stdin="")
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "", ""))


class CommandLine(unittest.TestCase):
    def test_help_explains_formats_and_options(self):
        result = solve("--help")
        self.assertEqual(result.returncode, 0)
        for words in ["--level", "--steps", "81 characters", '"#"', "standard input", "solved <id>",
                      "stuck <n>", "invalid", "r<row>c<col>=<digit>", "r<row>c<col>-<digit>",
                      "solved 0 -", "XYZ-Wing", "Exit status"]:
            self.assertIn(words, result.stdout)

    def test_a_level_that_is_no_number(self):
        result = solve("--level", "hard", stdin=SOLUTION)
        self.assertNotEqual(result.returncode, 0)
        self.assertEqual(result.stdout, "")
        self.assertIn("--level", result.stderr)


if __name__ == "__main__":
    unittest.main()
