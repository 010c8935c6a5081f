# SPDX-License-Identifier: GPL-3.0-or-later
"""Lists of puzzles from anywhere a shell gives them: a file, standard input
as "-" or /dev/stdin, an unnamed pipe, process substitution, a named pipe
whose writer comes later. Whatever is no text (random bytes, a program)
ends the reading at once; a comment line is skipped however long it is."""

import array
import fcntl
import os
import shlex
import signal
import subprocess
import termios
import time
import unittest

from puzzle_file_tools import FILES, InTemporaryFolder, generator, made_puzzles, parse, puzzle_line, read_file

PUZZLES = [record[0] for level in made_puzzles(2, 41) for record in level]  # two of each level
LIST = "".join(puzzle_line(givens) + "\n" for givens in PUZZLES)


def shell(command, timeout=60):
    """Runs command in bash, with B the tool; its exit status and output. On
    a time-out every process it started goes (a writer in the background,
    the tool waiting for it), not bash alone."""
    process = subprocess.Popen(["bash", "-c", "B=%s; %s" % (shlex.quote(generator()), command)],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, start_new_session=True)
    try:
        out, err = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.communicate()
        raise
    return process.returncode, out, err


def drained(fd, process, seconds=60):
    """Polls (with a bound) until the pipe whose end fd is holds nothing, its
    reader having taken all: True; False once the reader has ended."""
    waiting = array.array("i", [0])
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and process.poll() is None:
        fcntl.ioctl(fd, termios.FIONREAD, waiting)
        if waiting[0] == 0:
            return True
        time.sleep(0.01)
    if process.poll() is None:
        raise AssertionError("the reader took nothing more within %d s" % seconds)
    return False


class FromTheShell(InTemporaryFolder):
    def setUp(self):
        super().setUp()
        self.list = os.path.join(self.dir, "list.txt")
        with open(self.list, "w") as f:
            f.write(LIST)

    def imported(self, folder):
        return sorted(givens for name in FILES if os.path.exists(os.path.join(folder, name))
                      for givens, *_ in parse(read_file(os.path.join(folder, name)))[1])

    def test_import_and_solve_read_every_kind_of_list(self):
        fifo = os.path.join(self.dir, "fifo")
        os.mkfifo(fifo)
        q = shlex.quote
        sources = {
            "a file": q(self.list),
            "standard input": "- < %s" % q(self.list),
            "/dev/stdin from a pipe": "/dev/stdin",  # fed by cat below
            "process substitution": "<(cat %s)" % q(self.list),
            "a named pipe whose writer comes later": "%s & (sleep 1; cat %s > %s)" % (q(fifo), q(self.list), q(fifo)),
        }
        for name, source in sources.items():
            feed = "cat %s | " % q(self.list) if name == "/dev/stdin from a pipe" else ""
            with self.subTest(name, command="import"):
                folder = os.path.join(self.dir, "import_" + str(len(os.listdir(self.dir))))
                status, out, err = shell("%s$B import --dir %s %s; wait" % (feed, q(folder), source))
                self.assertEqual(status, 0, err)
                self.assertIn("Imported %d puzzles" % len(PUZZLES), out)
                self.assertEqual(self.imported(folder), sorted(PUZZLES))
            with self.subTest(name, command="solve"):
                status, out, err = shell("%s$B solve %s; wait" % (feed, source))
                self.assertEqual(status, 0, err)
                self.assertEqual([line.split()[0] for line in out.splitlines()], [puzzle_line(g) for g in PUZZLES])

    def test_a_pipe_written_in_pieces_is_read_to_its_end(self):
        # Pieces that end inside lines, each written once the reader has
        # taken the one before: every read but the last is short.
        data = LIST.encode()
        pieces = [data[at:at + 100] for at in range(0, len(data), 100)]
        for command, args in (("import", ["--dir", os.path.join(self.dir, "pieces")]), ("solve", [])):
            with self.subTest(command):
                reader, writer = os.pipe()
                process = subprocess.Popen([generator(), command, *args, "-"], stdin=reader, stdout=subprocess.PIPE,
                                           stderr=subprocess.PIPE, text=True)
                os.close(reader)
                try:
                    for piece in pieces:
                        os.write(writer, piece)
                        if not drained(writer, process):
                            break
                except BrokenPipeError:
                    pass  # the reader ended: what it made of the pieces it took is checked below
                finally:
                    os.close(writer)
                out, err = process.communicate(timeout=60)
                self.assertEqual(process.returncode, 0, err)
                if command == "import":
                    self.assertIn("Imported %d puzzles" % len(PUZZLES), out)
                    self.assertEqual(self.imported(os.path.join(self.dir, "pieces")), sorted(PUZZLES))
                else:
                    self.assertEqual([line.split()[0] for line in out.splitlines()],
                                     [puzzle_line(g) for g in PUZZLES])

    def test_what_is_no_text_ends_the_reading_at_once(self):
        # Endless random bytes, a program, a NUL on a line in the first piece
        # read, a NUL on a line far past it: each told by the line it is on.
        fillers = 8000  # 72,000 bytes of comments
        for name, start in (("nul.txt", b""), ("late_nul.txt", b"# a filler line\n" * fillers)):
            with open(os.path.join(self.dir, name), "wb") as f:
                f.write(start + LIST.encode() + b"12\x0034\n" + LIST.encode())
        cases = [("random bytes", "/dev/urandom", 1), ("a program", generator(), 1),
                 ("a NUL in the first piece", os.path.join(self.dir, "nul.txt"), len(PUZZLES) + 1),
                 ("a NUL on a line far on", os.path.join(self.dir, "late_nul.txt"), fillers + len(PUZZLES) + 1)]
        for name, path, line in cases:
            with self.subTest(name, command="import"):
                folder = os.path.join(self.dir, "folder")
                result = subprocess.run([generator(), "import", path, "--dir", folder], capture_output=True, text=True,
                                        timeout=30)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("line %d holds binary data, not text; this is no list of puzzles" % line, result.stderr)
                self.assertIn("Nothing was imported.", result.stderr)
                self.assertLess(len(result.stdout.splitlines()), 2 * len(PUZZLES), "no line by line rejections")
                self.assertEqual(self.imported(folder), [])
            with self.subTest(name, command="solve"):
                result = subprocess.run([generator(), "solve", path], capture_output=True, text=True, timeout=30)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stderr.splitlines(),
                                 ["numorragenerator solve: %s:%d: binary data, not text: no list of puzzles; the rest "
                                  "is not read" % (path, line)])

    def test_a_text_in_another_encoding_is_still_read_line_by_line(self):
        # Latin-1 in a comment and a stray byte on one line: a few bytes of no
        # UTF-8 in the first piece make no binary input.
        with open(self.list, "wb") as f:
            f.write(b"# Caf\xe9 du coin\n" + LIST.encode() + b"\xff" + b"." * 80 + b"\n")
        result = subprocess.run([generator(), "solve", self.list], capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(len(result.stdout.splitlines()), len(PUZZLES))
        self.assertIn("unexpected character 0xFF at column 1", result.stderr)

    def test_a_comment_line_is_skipped_however_long(self):
        with open(self.list, "w") as f:
            f.write("#" + " a long comment" * 1000 + "\n" + LIST + "   #" + "x" * 70000 + "\n")
        status, out, err = shell("$B import --dir %s %s" % (shlex.quote(self.dir), shlex.quote(self.list)))
        self.assertEqual(status, 0, out + err)
        self.assertIn("Imported %d puzzles" % len(PUZZLES), out)
        self.assertNotIn("rejected: longer", out)
        result = subprocess.run([generator(), "solve", self.list], capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(len(result.stdout.splitlines()), len(PUZZLES))


if __name__ == "__main__":
    unittest.main()
