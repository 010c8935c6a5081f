# SPDX-License-Identifier: GPL-3.0-or-later
"""The command line as a new user meets it: generate's options without the
word generate, plain messages for the usual mistakes, one convention of exit
statuses (0 success, 1 problems found or work failed, 2 wrong usage), and
output that cannot be written is a failure of every command."""

import os
import re
import subprocess
import tempfile
import unicodedata
import unittest

from puzzle_file_tools import (FILES, InTemporaryFolder, encode, generator, parse, read_file, read_line, read_terminal,
                               run)
from puzzle_files import LEVELS  # noqa: E402 (puzzle_file_tools finds tests/support/)

SOLUTION = "534678912672195348198342567859761423426853791713924856961537284287419635345286179"
PUZZLE = "." + SOLUTION[1:]


class Mistakes(InTemporaryFolder):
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
            (["generate", "--dir", d, "--count"], "--count needs a value\nRun 'numorragenerator generate --help'"),
            (["print", os.path.join(d, "puzzles"), "--out"], "--out needs a value"),
            (["generate", "--dir", d, "--count", "100001"], "not in range 1 to 100000"),
            (["generate", "--dir", d, "--seed", "18446744073709551616"], "--seed: '18446744073709551616' is out of range"),
            (["generate", "--dir", d, "--seed", "-1"], "--seed: '-1' is not a number from 0 to 18446744073709551615"),
            (["generate", "--dir", d, "--jobs", "many"], "--jobs: 'many' is not a number"),
            (["generate", "--dir", d, "--level", "impossible"], "unknown level 'impossible'"),
            (["solve", "--level", "hard"], "--level: 'hard' is not a number"),
            (["solve", "--steps", "--print-solution"], "excludes"),
            (["import"], "give the LIST of puzzles to import (- for standard input)"),
            (["inspect"], "give at least one FILE to inspect"),
            (["print", os.path.join(d, "puzzles")], "give the PDF file to write: --out FILE.pdf"),
            (["print", "--out", os.path.join(d, "x.pdf"), "--count", "abc"], "--count: 'abc' is not a number"),
            (["print", "--out", os.path.join(d, "x.pdf"), "--seed", "99999999999999999999"],
             "--seed: '99999999999999999999' is out of range"),
            (["--bogus"], "not expected: --bogus"),
            (["generate", "--dir", d, "one", "two"], "The following arguments were not expected: one two"),
            # A mistyped option is named before a required one that is missing.
            (["print", "--levle", "easy", os.path.join(d, "puzzles")], "not expected: --levle"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(message, result.stderr)
                self.assertTrue(result.stderr.startswith("numorragenerator: "), result.stderr)
                self.assertNotIn(generator(), result.stderr, "the program's name, not its path")
                self.assertEqual(os.listdir(d), [], "nothing made")

    def test_generate_help_names_each_levels_file_and_techniques_from_the_level_table(self):
        words = " ".join(run("generate", "--help").stdout.split())  # however the help is wrapped
        self.assertIn("Files: %s." % ", ".join("%s (%s)" % (file, name) for name, file, _, _ in LEVELS), words)
        for name, _, _, (first, last) in LEVELS:
            with self.subTest(level=name):
                techniques = re.search(r"[:,] %s \(([^)]*)\)" % name, words)
                self.assertIsNotNone(techniques, words)
                self.assertEqual(len(techniques.group(1).split(", ")), last - first + 1, techniques.group(0))

    def test_generate_options_work_without_the_word_generate(self):
        result = run("--count", 2, "--dir", self.dir, "--seed", 4, "--level", "easy")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(os.listdir(self.dir), ["makkelijk.nmp"])
        self.assertEqual(os.path.getsize(os.path.join(self.dir, "makkelijk.nmp")), 16 + 2 * 164)

    def test_too_many_jobs_are_capped_with_a_note(self):
        result = run("generate", "--dir", self.dir, "--count", 2, "--seed", 4, "--level", "easy", "--jobs", 1024)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertRegex(result.stderr, r"note: --jobs 1024 is more than the \d+ cores? here; using \d+")

    def test_help_names_the_program_and_the_exit_statuses(self):
        for args in ([], ["generate"], ["solve"], ["inspect"], ["import"], ["print"]):
            with self.subTest(args=args):
                result = run(*args, "--help")
                self.assertEqual(result.returncode, 0)
                self.assertIn("Usage: numorragenerator" + "".join(" " + a for a in args), result.stdout)
                self.assertIn("2 wrong usage", " ".join(result.stdout.split()))  # wrapped anywhere
        top = " ".join(run("--help").stdout.split())
        self.assertIn("0 success, 1 problems found or the work failed, 2 wrong usage", top)
        self.assertIn("numorragenerator --count 10", top)

        self.assertIn("0 success, 1 ", result.stdout)


def help_text(*args, columns=None, terminal=None, language="C"):
    """The --help page of the command, written to a pipe, or to a terminal
    of `terminal` columns; COLUMNS as given (unset when None)."""
    env = {k: v for k, v in os.environ.items() if k not in ("COLUMNS", "LANGUAGE", "LC_ALL", "LANG")}
    env.update({"LANGUAGE": language, "LC_ALL": "C.UTF-8"})
    if columns is not None:
        env["COLUMNS"] = str(columns)
    command = [generator(), *args, "--help"]
    if terminal is None:
        result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=30)
        return result.stdout
    import fcntl
    import pty
    import struct
    import termios
    leader, follower = pty.openpty()
    fcntl.ioctl(follower, termios.TIOCSWINSZ, struct.pack("HHHH", 24, terminal, 0, 0))
    process = subprocess.Popen(command, env=env, stdout=follower, stderr=subprocess.DEVNULL)
    os.close(follower)
    output = read_terminal(leader)
    process.wait(timeout=30)
    return output.decode().replace("\r\n", "\n")


def columns_of(line):
    """The columns a line takes on a terminal: East Asian wide characters two."""
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line)


class HelpPages(unittest.TestCase):
    COMMANDS = ([], ["generate"], ["solve"], ["inspect"], ["import"], ["print"])

    def test_values_are_described_in_words(self):
        generate = help_text("generate")
        self.assertRegex(generate, r"\n  --count N +N puzzles a level, 1 to 100000; default 500\n")
        self.assertIn("  --jobs J ", generate)
        self.assertIn("  --dir DIR ", generate)
        self.assertIn("N puzzles on a page: 1, 2, 4 or 6; default 4", " ".join(help_text("print").split()))
        for args in self.COMMANDS:
            with self.subTest(args=args):
                text = help_text(*args)
                for notation in ("INT", "TEXT", ":{", "in [", "Excludes", "REQUIRED", "=500", "  files "):
                    self.assertNotIn(notation, text)

    def test_lines_are_wrapped_to_the_terminal(self):
        # No terminal: 80 columns; COLUMNS when set; else the terminal's width.
        for columns, terminal, width in ((None, None, 80), (50, None, 50), (None, 120, 120), (100, 60, 100)):
            for language in ("C", "nl", "de", "fr", "es", "it", "ja", "pt_BR"):
                with self.subTest(columns=columns, terminal=terminal, language=language):
                    lines = [line for args in self.COMMANDS
                             for line in help_text(*args, columns=columns, terminal=terminal,
                                                   language=language).splitlines()]
                    self.assertLessEqual(max(map(columns_of, lines)), width)
                    # Wrapped to that width, not narrower: the long footer
                    # lines fill it within a word's length.
                    self.assertGreater(max(map(columns_of, lines)), width - 16)

    def test_japanese_lines_break_where_japanese_allows(self):
        # A closing mark or small kana never begins a line, an opening mark
        # never ends one, at any width.
        for columns in range(40, 101, 3):
            with self.subTest(columns=columns):
                for args in self.COMMANDS:
                    for line in help_text(*args, columns=columns, language="ja").splitlines():
                        self.assertNotRegex(line, r"^\s*[、。，．・：；？！ー」』）］｝〕〉》】っゃゅょッャュョ]", line)
                        self.assertNotRegex(line, r"[「『（［｛〔〈《【]$", line)


def project_version():
    """The version that project() of the top CMakeLists.txt gives the programs."""
    with open(os.path.join(os.path.dirname(__file__), "../../CMakeLists.txt")) as f:
        return re.search(r"project\(numorra VERSION ([0-9.]+)", f.read()).group(1)


class Conventions(InTemporaryFolder):
    def test_version_is_the_one_the_game_shows(self):
        result = run("--version")
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout, "numorragenerator (Numorra %s)\n" % project_version())

    def test_the_metainfo_the_manual_pages_and_the_changelog_name_the_same_version(self):
        top = os.path.join(os.path.dirname(__file__), "../..")
        with open(os.path.join(top, "assets/org.numorra.numorra.metainfo.xml")) as f:
            releases = re.findall(r'<release version="([^"]+)"', f.read())
        self.assertEqual(releases[:1], [project_version()], "the newest release of the metainfo")
        for page in ("numorra.6", "numorragenerator.6"):
            with self.subTest(page=page), open(os.path.join(top, "docs/man", page)) as f:
                heading = f.readline()
                self.assertRegex(heading, r'^\.TH \S+ 6 "[^"]*" "Numorra %s" ' % re.escape(project_version()))
        with open(os.path.join(top, "docs/changelog")) as f:
            newest = f.readline()
        self.assertRegex(newest, r"^numorra \(%s[-)]" % re.escape(project_version()), "the newest changelog entry")

    def test_a_missing_dir_is_made_and_said_so(self):
        for command in ("generate", "import"):
            with self.subTest(command):
                target = os.path.join(self.dir, command, "new", "puzzles")
                listing = os.path.join(self.dir, "list.txt")
                with open(listing, "w") as f:
                    f.write(PUZZLE + "\n")
                args = (["generate", "--dir", target, "--count", 1, "--level", "easy"] if command == "generate"
                        else ["import", listing, "--dir", target])
                result = run(*args)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn("Created the directory " + target, result.stdout)
                self.assertEqual(len(os.listdir(target)), 1)
                again = run(*args)
                self.assertNotIn("Created", again.stdout, "an existing one is not made again")

    def test_counts_read_as_english(self):
        made = run("generate", "--dir", self.dir, "--count", 1, "--level", "easy", "--seed", 6)
        self.assertRegex(made.stdout, r"Easy: 1 puzzle in ")
        out = os.path.join(self.dir, "b.pdf")
        printed = run("print", "--level", "easy", "--count", 1, "--out", out, self.dir)
        self.assertIn("1 puzzle on 1 page,", printed.stdout)
        listing = os.path.join(self.dir, "list.txt")
        with open(listing, "w") as f:
            f.write(PUZZLE + "\n")
        self.assertIn("Imported 1 puzzle: Easy 1;", run("import", listing, "--dir", self.dir).stdout)
        damaged = os.path.join(self.dir, "damaged.nmp")
        header, records = parse(read_file(os.path.join(self.dir, "makkelijk.nmp")))
        with open(damaged, "wb") as f:
            f.write(encode(1, records[:1], count=2))
        self.assertRegex(run("inspect", damaged).stdout, r"\n  1 problem\n$")

    def test_a_file_that_is_no_puzzle_file_is_said_so_in_one_line(self):
        pdf = os.path.join(self.dir, "booklet.pdf")
        with open(pdf, "wb") as f:
            f.write(b"%PDF-1.5\n" + bytes(range(256)) * 4)
        result = run("inspect", pdf)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, pdf + "\n  problem: the magic is 25 50 44 46, not 4E 4D 52 41 (\"NMRA\"): not "
                         "a puzzle file\n  1 problem\n")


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
                    # A command that wrote its files says so.
                    self.assertRegex(result.stderr, "numorragenerator: (cannot write the output: No space left on "
                                     "device|cannot write the report to standard output \\(No space left on device\\), "
                                     "but the work is done: .*makkelijk.nmp written)")


class ClosedOutput(InTemporaryFolder):
    """A reader that has gone ('| head -1') makes the output a write error:
    exit 1, never a death by SIGPIPE, and no lock or temporary file left."""

    def setUp(self):
        super().setUp()
        made = run("generate", "--dir", self.dir, "--count", 1, "--seed", 2)
        self.assertEqual(made.returncode, 0, made.stderr)
        self.puzzles = os.path.join(self.dir, "puzzles.txt")
        with open(self.puzzles, "w") as f:
            f.write(PUZZLE + "\n")
        self.before = {name: read_file(os.path.join(self.dir, name)) for name in FILES}

    def start(self, args):
        return subprocess.Popen([generator(), *map(str, args)], stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def assert_failed_cleanly(self, process, errors):
        self.assertEqual(process.returncode, 1, errors)
        # A command that wrote its files says so.
        self.assertRegex(errors, rb"numorragenerator: (cannot write the output|cannot write the report to "
                                 rb"standard output \(Broken pipe\), but the work is done: .*(makkelijk.nmp|booklet.pdf) "
                                 rb"written)")
        left = set(os.listdir(self.dir)) - set(FILES) - {"puzzles.txt", "booklet.pdf"}
        self.assertEqual(left, set(), "no lock or temporary file left")

    def test_every_command_fails_when_its_reader_has_gone(self):
        commands = [
            ["generate", "--dir", self.dir, "--count", 1, "--level", "easy"],
            ["solve", self.puzzles],
            ["inspect", *(os.path.join(self.dir, name) for name in FILES)],
            ["import", self.puzzles, "--dir", self.dir],
            ["print", "--level", "easy", "--count", 1, "--out", os.path.join(self.dir, "booklet.pdf"), self.dir],
        ]
        for args in commands:
            with self.subTest(args[0]):
                reader, writer = os.pipe()
                os.close(reader)  # gone before the command writes a word
                process = subprocess.Popen([generator(), *map(str, args)], stdout=writer, stderr=subprocess.PIPE)
                os.close(writer)
                errors = process.communicate(timeout=120)[1]
                self.assert_failed_cleanly(process, errors)

    def test_an_import_whose_reader_goes_mid_report_changes_nothing(self):
        # More report than a pipe holds, so that the import is still writing
        # it when its reader has gone.
        with open(self.puzzles, "w") as f:
            f.write(PUZZLE + "\n" + ("1" * 81 + "\n") * 3000)
        process = self.start(["import", self.puzzles, "--dir", self.dir])
        self.assertTrue(read_line(process.stdout).startswith(b"line 2: rejected"))
        process.stdout.close()
        errors = process.communicate(timeout=120)[1]
        self.assert_failed_cleanly(process, errors)
        self.assertIn(b"nothing was imported", errors)
        self.assertEqual({name: read_file(os.path.join(self.dir, name)) for name in FILES}, self.before)


if __name__ == "__main__":
    unittest.main()
