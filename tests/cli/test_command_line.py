"""The command line as a new user meets it: generate's options without the
word generate, plain messages for the usual mistakes, one convention of exit
statuses (0 success, 1 problems found or work failed, 2 wrong usage), and
output that cannot be written is a failure of every command."""

import os
import tempfile
import unittest

from puzzle_file_tools import FILES, generator, run

SOLUTION = "534678912672195348198342567859761423426853791713924856961537284287419635345286179"
PUZZLE = "." + SOLUTION[1:]


class Mistakes(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def test_the_usual_mistakes_and_what_they_are_told(self):
        d = self.dir
        cases = [
            (["genrate"], "'genrate' is not a command; did you mean 'generate'?"),
            (["inspct", "x.nmp"], "did you mean 'inspect'?"),
            (["sovle"], "did you mean 'solve'?"),
            (["frobnicate"], "'frobnicate' is not a command (the commands are generate, solve, inspect, import"),
            (["generate", "--dir", d, "--count", "abc"], "--count: 'abc' is not a number"),
            (["--dir", d, "--count", "abc"], "--count: 'abc' is not a number"),
            (["generate", "--dir", d, "--count", "0"], "--count: Value 0 not in range 1 to 100000"),
            (["generate", "--dir", d, "--count", "100001"], "not in range 1 to 100000"),
            (["generate", "--dir", d, "--seed", "18446744073709551616"], "--seed: '18446744073709551616' is out of range"),
            (["generate", "--dir", d, "--seed", "-1"], "--seed: '-1' is not a number from 0 to 18446744073709551615"),
            (["generate", "--dir", d, "--jobs", "many"], "--jobs: 'many' is not a number"),
            (["generate", "--dir", d, "--level", "impossible"], "unknown level 'impossible'"),
            (["solve", "--level", "hard"], "--level: 'hard' is not a number"),
            (["solve", "--steps", "--print-solution"], "excludes"),
            (["import"], "list is required"),
            (["print", "--out", os.path.join(d, "x.pdf"), "--count", "abc"], "--count: 'abc' is not a number"),
            (["print", "--out", os.path.join(d, "x.pdf"), "--seed", "99999999999999999999"],
             "--seed: '99999999999999999999' is out of range"),
            (["--bogus"], "not expected: --bogus"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(message, result.stderr)
                self.assertTrue(result.stderr.startswith("numorragenerator: "), result.stderr)
                self.assertNotIn(generator(), result.stderr, "the program's name, not its path")
                self.assertEqual(os.listdir(d), [], "nothing made")

    def test_generate_options_work_without_the_word_generate(self):
        result = run("--count", 2, "--dir", self.dir, "--seed", 4, "--level", "easy")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(os.listdir(self.dir), ["makkelijk.nmp"])
        self.assertEqual(os.path.getsize(os.path.join(self.dir, "makkelijk.nmp")), 16 + 2 * 164)

    def test_too_many_jobs_are_capped_with_a_note(self):
        result = run("generate", "--dir", self.dir, "--count", 2, "--seed", 4, "--level", "easy", "--jobs", 1024)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertRegex(result.stderr, r"note: --jobs 1024 is more than the \d+ core\(s\) here; using \d+")

    def test_help_names_the_program_and_the_exit_statuses(self):
        for args in ([], ["generate"], ["solve"], ["inspect"], ["import"]):
            with self.subTest(args=args):
                result = run(*args, "--help")
                self.assertEqual(result.returncode, 0)
                self.assertIn("Usage: numorragenerator" + "".join(" " + a for a in args), result.stdout)
                self.assertIn("2 wrong usage", result.stdout)
        top = run("--help").stdout
        self.assertIn("0 success, 1 problems found or the work failed, 2 wrong usage", top)
        self.assertIn("numorragenerator --count 10", top)


class UnwritableOutput(unittest.TestCase):
    def test_every_command_fails_when_its_output_cannot_be_written(self):
        with tempfile.TemporaryDirectory() as folder:
            made = run("generate", "--dir", folder, "--count", 1, "--seed", 2)
            self.assertEqual(made.returncode, 0, made.stderr)
            puzzles = os.path.join(folder, "puzzles.txt")
            with open(puzzles, "w") as f:
                f.write(PUZZLE + "\n")
            commands = [
                ["generate", "--dir", folder, "--count", 1, "--level", "easy"],
                ["solve", puzzles],
                ["solve", "--steps", puzzles],
                ["inspect", *(os.path.join(folder, name) for name in FILES)],
                ["import", puzzles, "--dir", folder],
                ["--help"],
            ]
            for args in commands:
                with self.subTest(args=args[:2]):
                    with open("/dev/full", "w") as full:
                        import subprocess
                        result = subprocess.run([generator(), *map(str, args)], stdout=full, stderr=subprocess.PIPE,
                                                text=True, timeout=120)
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertIn("numorragenerator: cannot write the output", result.stderr)


if __name__ == "__main__":
    unittest.main()
