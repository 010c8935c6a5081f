# SPDX-License-Identifier: GPL-3.0-or-later
"""numorragenerator print: PDF booklets of a small fixed puzzle file, read
back with poppler's tools; and the errors that must stop it cleanly."""

import gettext
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from puzzle_file_tools import encode, generator, read_file, run

TECHNIQUE_NAMES = {6: "Naked triple", 7: "Hidden triple", 8: "X-Wing", 9: "Swordfish", 2: "Hidden single"}


def grid(variant):
    """A valid solved grid; the variant renames the digits."""
    return bytes(((r * 3 + r // 3 + c) % 9 + variant) % 9 + 1 for r in range(9) for c in range(9))


def record(i, level_techniques):
    """Record i: its givens differ from every other record's, so a board tells which record it shows."""
    solution = grid(i)
    givens = bytes(d if (cell * 7 + i) % 3 == 0 else 0 for cell, d in enumerate(solution))
    return givens, solution, sum(1 for d in givens if d), level_techniques[i % len(level_techniques)]


HARD = [record(i, [6, 7, 8, 9]) for i in range(13)]
EASY = [record(i, [2]) for i in range(3)]


def pdf_tool(*args):
    result = subprocess.run(list(args), capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    return result.stdout


def pages(path):
    return int(re.search(r"^Pages:\s+(\d+)", pdf_tool("pdfinfo", path), re.M).group(1))


def captions(path):
    return re.findall(r"(?:Easy|Medium|Hard|Expert) #\d+ · [^\n]+?(?=\s{2,}|$)", pdf_tool("pdftotext", "-layout", path, "-"),
                      re.M)


class Print(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.dir = os.path.join(cls.tmp.name, "puzzles")
        os.mkdir(cls.dir)
        for name, level, records in (("moeilijk.nmp", 3, HARD), ("makkelijk.nmp", 1, EASY)):
            with open(os.path.join(cls.dir, name), "wb") as f:
                f.write(encode(level, records))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def setUp(self):
        self.out_dir = tempfile.TemporaryDirectory(dir=self.tmp.name)
        self.out = os.path.join(self.out_dir.name, "booklet.pdf")

    def tearDown(self):
        self.out_dir.cleanup()

    def print_booklet(self, *args):
        result = run("print", *args, "--out", self.out, self.dir)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result

    def test_page_count_for_each_per_page(self):
        for per_page, puzzle_pages in ((1, 13), (2, 7), (4, 4), (6, 3)):
            for solutions, solution_pages in ((False, 0), (True, 2)):  # twelve solutions to a page
                args = ["--level", "hard", "--count", 13, "--per-page", per_page, "--seed", 1]
                self.print_booklet(*args, *(["--solutions"] if solutions else []))
                self.assertEqual(pages(self.out), puzzle_pages + solution_pages, (per_page, solutions))

    def test_paper_sizes(self):
        for paper, size in (("a4", "595.276 x 841.89 pts (A4)"), ("letter", "612 x 792 pts (letter)"),
                            ("LETTER", "612 x 792 pts (letter)")):
            self.print_booklet("--level", "easy", "--count", 1, "--paper", paper)
            self.assertIn("Page size:       " + size, pdf_tool("pdfinfo", self.out), paper)

    def test_numbers_are_the_game_title_numbers(self):
        # "Hard #3" is the third record, as the game's title numbers it.
        self.print_booklet("--level", "hard", "--numbers", "3,13", "--per-page", 1, "--solutions")
        self.assertEqual(captions(self.out), ["Hard #3 · X-Wing", "Hard #13 · Naked triple",
                                              "Hard #3 · X-Wing", "Hard #13 · Naked triple"])
        for page, index in ((1, 2), (2, 12)):
            text = pdf_tool("pdftotext", "-layout", "-f", str(page), "-l", str(page), self.out, "-")
            board = "".join(re.findall(r"\d", "\n".join(line for line in text.splitlines() if "#" not in line)))
            self.assertEqual(board, "".join(str(d) for d in HARD[index][0] if d), page)
        # The solutions page shows every digit of both grids.
        text = pdf_tool("pdftotext", "-f", "3", "-l", "3", self.out, "-")
        self.assertEqual(len(re.findall(r"(?<![#\d])[1-9](?!\d)", text)), 2 * 81)

    def test_title_and_solutions_heading_in_the_readers_language(self):
        for language, title, heading in (("C", "Numorra puzzles", "Solutions"),
                                         ("nl", "Numorra-puzzels", "Oplossingen"),
                                         ("de", "Numorra-Rätsel", "Lösungen")):
            with self.subTest(language=language):
                env = dict(os.environ, LANGUAGE=language, LC_ALL="C.UTF-8")
                result = subprocess.run([generator(), "print", "--level", "hard", "--count", "2", "--per-page", "1",
                                         "--solutions", "--seed", "1", "--out", self.out, self.dir],
                                        env=env, capture_output=True, text=True, timeout=120)
                self.assertEqual(result.returncode, 0, result.stderr)
                info = pdf_tool("pdfinfo", self.out)
                self.assertEqual(re.findall(r"^Title:\s+(.*)$", info, re.M), [title])
                self.assertEqual(re.findall(r"^Creator:\s+(.*)$", info, re.M), ["numorragenerator"])
                # Pages 1 and 2 hold the puzzles, page 3 their solutions under its heading.
                for page in (1, 2):
                    text = pdf_tool("pdftotext", "-f", str(page), "-l", str(page), self.out, "-")
                    self.assertNotIn(heading, text)
                text = pdf_tool("pdftotext", "-layout", "-f", "3", "-l", "3", self.out, "-")
                self.assertEqual(text.strip().splitlines()[0].strip(), heading)

    def test_random_draws_repeat_with_the_seed(self):
        def drawn(seed):
            result = self.print_booklet("--level", "easy,hard", "--count", 3, "--seed", seed)
            self.assertIn("--seed %d" % seed, result.stdout)
            return captions(self.out)
        first = drawn(5)
        self.assertEqual(drawn(5), first)
        self.assertEqual([c.split(" #")[0] for c in first], ["Easy"] * 3 + ["Hard"] * 3)
        self.assertEqual(len(set(first)), 6, first)  # no puzzle twice
        self.assertNotEqual(set(drawn(6)) | set(drawn(7)) | set(drawn(8)), set(first))

    def test_a_seed_is_read_in_decimal_as_generate_reads_it(self):
        result = self.print_booklet("--level", "easy,hard", "--count", 3, "--seed", "010")
        self.assertIn("--seed 10 ", result.stdout)
        leading_zero = captions(self.out)
        self.print_booklet("--level", "easy,hard", "--count", 3, "--seed", 10)
        self.assertEqual(captions(self.out), leading_zero)

    def test_vector_pages_of_modest_size(self):
        result = self.print_booklet("--level", "hard", "--count", 13, "--per-page", 6, "--solutions", "--seed", 2)
        self.assertIn("13 puzzles and their solutions on 5 pages, A4, 6 a page", result.stdout)
        self.assertEqual(pdf_tool("pdfimages", "-list", self.out).splitlines()[2:], [])  # no pictures
        fonts = pdf_tool("pdffonts", self.out).splitlines()[2:]
        self.assertTrue(fonts and all(" yes " in line for line in fonts), fonts)  # embedded text
        self.assertLess(os.path.getsize(self.out) / 5, 20000)

    def test_captions_are_in_the_readers_language(self):
        # The level and the hardest technique as a German reader names them.
        result = subprocess.run([generator(), "print", "--level", "hard", "--numbers", "3,13", "--out", self.out,
                                 self.dir], env=dict(os.environ, LC_ALL="de_DE.UTF-8", LANGUAGE=""),
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        text = pdf_tool("pdftotext", "-layout", self.out, "-")
        self.assertEqual(re.findall(r"Schwer #\d+ · [^\n]+?(?=\s{2,}|$)", text, re.M),
                         ["Schwer #3 · X-Wing", "Schwer #13 · Nackter Drilling"])

    def test_files_beside_the_program_are_found(self):
        program = os.path.join(self.out_dir.name, "bin", "numorragenerator")
        os.mkdir(os.path.dirname(program))
        shutil.copy(generator(), program)
        shutil.copy(os.path.join(self.dir, "makkelijk.nmp"), os.path.dirname(program))
        result = subprocess.run([program, "print", "--level", "easy", "--numbers", "2", "--out", self.out],
                                cwd=self.tmp.name, capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(captions(self.out), ["Easy #2 · Hidden single"])
        # Neither there nor installed: both places are named.
        result = subprocess.run([program, "print", "--level", "hard", "--count", "1", "--out", self.out],
                                cwd=self.tmp.name, capture_output=True, text=True, timeout=60)
        if result.returncode == 0:
            self.skipTest("this machine has the game's puzzle files installed")
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("moeilijk.nmp is neither beside the program (in %s/)" % os.path.dirname(program), result.stderr)

    def snapshot(self):
        """Every file of the level folder and of the output folder, with its bytes."""
        return {os.path.join(folder, name): read_file(os.path.join(folder, name))
                for folder in (self.dir, self.out_dir.name) for name in sorted(os.listdir(folder))
                if os.path.isfile(os.path.join(folder, name))}

    def test_errors_name_their_cause_and_write_nothing(self):
        with open(self.out, "wb") as f:
            f.write(b"%PDF-1.5 the old booklet")
        notes = os.path.join(self.out_dir.name, "notes.txt")
        with open(notes, "wb") as f:
            f.write(b"a list of my own")
        empty = os.path.join(self.tmp.name, "empty")
        os.makedirs(empty, exist_ok=True)
        hard = os.path.join(self.dir, "moeilijk.nmp")
        cases = [
            # A booklet replaces only an earlier booklet: never a level file
            # it reads (by any name), another puzzle file, or a file that is
            # not a PDF.
            ("--out is a level file read", ["--level", "hard", "--count", 1, "--out", hard, self.dir],
             hard + ": it is the Hard puzzle file the booklet is printed from"),
            ("--out is a level file read, named otherwise",
             ["--level", "easy,hard", "--count", 1, "--out", os.path.join(self.dir, "..", "puzzles", "moeilijk.nmp"),
              self.dir], "puzzles/moeilijk.nmp: it is the Hard puzzle file"),
            ("--out is a puzzle file not read", ["--level", "easy", "--count", 1, "--out", hard, self.dir],
             hard + ": it is a puzzle file, which print never replaces"),
            ("--out is a text file", ["--level", "easy", "--count", 1, "--out", notes, self.dir],
             notes + ": it is not a PDF, and print replaces only a PDF"),
            ("missing file", ["--level", "expert", "--count", 1, "--out", self.out, self.dir],
             os.path.join(self.dir, "expert.nmp")),
            ("no files at all", ["--count", 1, "--out", self.out, empty], os.path.join(empty, "makkelijk.nmp")),
            ("number beyond the count", ["--level", "hard", "--numbers", "2,14", "--out", self.out, self.dir],
             "Hard #14"),
            ("number zero", ["--level", "hard", "--numbers", "0", "--out", self.out, self.dir], "Hard #0"),
            ("more than the file holds", ["--level", "easy", "--count", 4, "--out", self.out, self.dir], "holds only 3"),
            ("a directory as --out", ["--level", "easy", "--count", 1, "--out", self.out_dir.name, self.dir],
             self.out_dir.name + ": it is a directory"),
            ("no such directory", ["--level", "easy", "--count", 1, "--out", "/nonexistent/b.pdf", self.dir],
             "/nonexistent"),
            ("a device as --out", ["--level", "easy", "--count", 1, "--out", "/dev/null", self.dir],
             "/dev/null: it is not a regular file"),
        ]
        before = self.snapshot()
        for name, args, named in cases:
            result = run("print", *args)
            self.assertEqual(result.returncode, 1, (name, result.stderr))
            self.assertIn(named, result.stderr, name)
            self.assertEqual(self.snapshot(), before, name)
            self.assertEqual(sorted(os.listdir(self.out_dir.name)), ["booklet.pdf", "notes.txt"], name)

    def test_an_earlier_booklet_or_an_empty_file_is_replaced(self):
        for old in (b"%PDF-1.4 an earlier booklet", b""):
            with open(self.out, "wb") as f:
                f.write(old)
            self.print_booklet("--level", "easy", "--count", 1)
            self.assertEqual(read_file(self.out)[:5], b"%PDF-", old)

    def test_a_failing_standard_output_fails_the_run(self):
        with open("/dev/full", "w") as full:
            result = subprocess.run([generator(), "print", "--level", "easy", "--count", "1", "--out", self.out,
                                     self.dir], stdout=full, stderr=subprocess.PIPE, text=True, timeout=60)
        self.assertEqual(result.returncode, 1)
        self.assertIn("cannot write the report to standard output (No space left on device), but the work is done: "
                      "%s written" % self.out, result.stderr)

    def test_a_booklet_whose_text_cannot_be_drawn_fails_and_the_old_one_stays(self):
        # Fonts of the test's own: the one the machine matches for Sans,
        # listed by fontconfig, then emptied (as a font that cannot be read
        # any more); or left whole but without the Japanese captions' glyphs.
        fonts = os.path.join(self.out_dir.name, "fonts")
        os.mkdir(fonts)
        font = shutil.copy(pdf_tool("fc-match", "--format=%{file}", "Sans"), fonts)
        config = os.path.join(self.out_dir.name, "fonts.conf")
        with open(config, "w") as f:
            f.write('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig><dir>%s</dir>'
                    '<cachedir>%s</cachedir></fontconfig>' % (fonts, os.path.join(self.out_dir.name, "cache")))
        environment = dict(os.environ, FONTCONFIG_FILE=config)
        subprocess.run(["fc-cache", "-f"], env=environment, check=True, timeout=60)
        old = b"%PDF-1.4 an earlier booklet"
        # The Japanese case reads the message as the catalogue beside the tool words it.
        japanese = gettext.translation("numorra", os.path.join(os.path.dirname(generator()), "locale"), ["ja"])
        lack = japanese.ngettext("cannot make the PDF: the fonts found here lack %ld of its characters, which "
                                 "would print as an empty box",
                                 "cannot make the PDF: the fonts found here lack %ld of its characters, which "
                                 "would print as empty boxes", 2).split("%ld")[0]
        cases = {"a font that cannot be read": ({"LANGUAGE": "en"}, "could not draw its text"),
                 "characters that no font has": ({"LANGUAGE": "ja", "LC_ALL": "ja_JP.UTF-8"}, lack)}
        for case, (language, said) in cases.items():
            with self.subTest(case):
                with open(self.out, "wb") as f:
                    f.write(old)
                if case == "a font that cannot be read":
                    os.truncate(font, 0)
                else:
                    shutil.copy(pdf_tool("fc-match", "--format=%{file}", "Sans"), fonts)
                result = subprocess.run([generator(), "print", "--level", "hard", "--count", "2", "--out", self.out,
                                         self.dir], capture_output=True, text=True, timeout=60,
                                        env=dict(environment, **language))
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(said, result.stderr)
                self.assertEqual(read_file(self.out), old, "the earlier booklet is kept")
                self.assertEqual(sorted(os.listdir(self.out_dir.name)), ["booklet.pdf", "cache", "fonts", "fonts.conf"])

    def test_no_gtk_in_the_tool(self):
        self.assertNotIn("libgtk", pdf_tool("ldd", generator()))

    def test_no_test_hooks_in_the_tool(self):
        # The pauses and faults of the tests come by LD_PRELOAD, never with the program.
        self.assertNotIn(b"NUMORRA_TEST", read_file(generator()))


if __name__ == "__main__":
    unittest.main()
