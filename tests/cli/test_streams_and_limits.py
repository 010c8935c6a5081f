# SPDX-License-Identifier: GPL-3.0-or-later
"""What the caller's environment does to a run, said as it happened: control
characters typed in a command or option shown by their codes, closed or full
standard streams, a NUL told on its own line, and print under address-space
limits ending with a message, never a signal, the earlier booklet kept."""

import os
import resource
import subprocess
import unittest

from puzzle_file_tools import FILES, InTemporaryFolder, encode, generator, made_puzzles, puzzle_line, read_file

RECORDS = made_puzzles(3, 21)


class StreamsAndLimits(InTemporaryFolder):
    def setUp(self):
        super().setUp()
        self.list = os.path.join(self.dir, "list.txt")
        with open(self.list, "w") as f:
            f.write("".join(puzzle_line(record[0]) + "\n" for record in RECORDS[0]))

    def run_tool(self, *args, **how):
        return subprocess.run([generator(), *map(str, args)], capture_output=True, timeout=120, **how)

    def test_control_characters_in_a_mistyped_command_or_option_are_shown_by_their_codes(self):
        cases = [(["gen\x1berate"], "'gen\\x1Berate' is not a command; did you mean 'generate'?"),
                 (["\x07x"], "'\\x07x' is not a command"),
                 (["generate", "--count", "1\x07x"], "--count: '1\\x07x' is not a number"),
                 (["--co\x1bunt", "3"], "not expected: --co\\x1Bunt 3"),
                 (["print", "--paper", "a\x1b5"], "a\\x1B5 not in {a4,letter}")]
        for args, said in cases:
            with self.subTest(args=args):
                result = self.run_tool(*args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(said, result.stderr.decode())
                self.assertFalse(set(result.stderr) & {0x1b, 0x07}, result.stderr)

    def test_closed_and_full_standard_streams_are_said_as_they_are(self):
        folder = os.path.join(self.dir, "puzzles")
        os.mkdir(folder)
        easy = os.path.join(folder, FILES[0])
        # name, arguments, the standard streams, what is said, whether the puzzles are added
        cases = [("the list read from a closed standard input", ["import", "-", "--dir", folder],
                  {"stdin": -1}, "cannot read -: Bad file descriptor", False),
                 ("a report to a closed standard output, the puzzles added", ["import", self.list, "--dir", folder],
                  {"stdout": -1}, "cannot write the report to standard output (Bad file descriptor), but the work is "
                  "done: %s written" % easy, True),
                 ("a report to a full device, the puzzles added", ["import", self.list, "--dir", folder],
                  {"stdout": "/dev/full"},
                  "cannot write the report to standard output (No space left on device), but the work is done: "
                  "%s written" % easy, True)]
        for name, args, streams, said, added in cases:
            with self.subTest(name):
                if os.path.exists(easy):
                    os.unlink(easy)
                how = {}
                if streams.get("stdout") == "/dev/full":
                    how["stdout"] = open("/dev/full", "wb")
                closing = [fd for stream, fd in (("stdin", 0), ("stdout", 1)) if streams.get(stream) == -1]
                result = subprocess.run([generator(), *args], stderr=subprocess.PIPE, timeout=120,
                                        preexec_fn=lambda: [os.close(fd) for fd in closing], **how)
                if "stdout" in how:
                    how["stdout"].close()
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(said, result.stderr.decode())
                self.assertNotIn("Is a directory", result.stderr.decode())
                self.assertEqual(os.path.exists(easy), added)
                if added:
                    self.assertEqual(read_file(easy)[16:], encode(1, RECORDS[0])[16:], "the puzzles, whole")
                self.assertEqual([name for name in os.listdir(folder) if name != FILES[0]], [], "no temporary")

    def test_a_nul_is_told_on_its_own_line(self):
        with open(self.list, "ab") as f:
            f.write(b"12\x0034\n")
        line = len(RECORDS[0]) + 1
        for args, said in ((["import", self.list, "--dir", self.dir], "line %d holds binary data" % line),
                           (["solve", self.list], "list.txt:%d: binary data" % line)):
            with self.subTest(args[0]):
                result = self.run_tool(*args)
                self.assertEqual(result.returncode, 1)
                self.assertIn(said, result.stderr.decode())

    def test_print_under_address_space_limits_ends_with_a_message(self):
        folder = os.path.join(self.dir, "puzzles")
        os.mkdir(folder)
        with open(os.path.join(folder, FILES[0]), "wb") as f:
            f.write(encode(1, RECORDS[0]))
        out = os.path.join(folder, "booklet.pdf")
        old = b"%PDF-1.4 the old booklet"
        for megabytes in range(96, 150, 5):
            with self.subTest(megabytes=megabytes):
                with open(out, "wb") as f:
                    f.write(old)
                limit = megabytes * 1000 * 1024

                def limited(limit=limit):
                    resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

                result = self.run_tool("print", "--level", "easy", "--count", 2, "--out", out, folder,
                                       preexec_fn=limited)
                stderr = result.stderr.decode(errors="replace")
                self.assertIn(result.returncode, (0, 1), stderr)
                if result.returncode == 1:
                    self.assertIn("numorragenerator print: ", stderr)
                    self.assertEqual(read_file(out), old)
                else:
                    self.assertTrue(read_file(out).startswith(b"%PDF-1.") and read_file(out) != old)
                self.assertEqual(sorted(os.listdir(folder)), sorted([FILES[0], "booklet.pdf"]), "no temporary")


if __name__ == "__main__":
    unittest.main()
