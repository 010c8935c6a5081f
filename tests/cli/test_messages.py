# SPDX-License-Identifier: GPL-3.0-or-later
"""What numorragenerator says accounts for every puzzle and names the real
cause: an import whose files cannot be written says how many puzzles were
not imported and why; a level file cut short by another program between
reading and writing is said to be so, not "Input/output error"; a report
that cannot be written after the work was done says the work was done; and
file names with control characters never reach the terminal raw."""

import os
import resource
import subprocess
import time
import unittest

from puzzle_file_tools import (FILES, InTemporaryFolder, as_nobody, encode, folder_lock_holder, generator, made_puzzles,
                               puzzle_line, read_file, run, shared_folder)

EASY, _, _, EXPERT = made_puzzles(6, 51)
LIST = "".join(puzzle_line(record[0]) + "\n" for record in EASY[2:] + EXPERT[:3])  # 4 Easy, 3 Expert
CONTROL = "\x1b[31m\x07"  # red, and the bell


def wait_until(condition, seconds=60):
    deadline = time.monotonic() + seconds
    while not condition() and time.monotonic() < deadline:
        time.sleep(0.02)
    return condition()


class EveryPuzzleAccountedFor(InTemporaryFolder):
    def setUp(self):
        super().setUp()
        self.list = os.path.join(self.dir, "list.txt")
        with open(self.list, "w") as f:
            f.write(LIST)

    def test_puzzles_whose_files_cannot_be_written_are_counted_with_the_reason(self):
        # An Easy file one short of the largest a level file may grow to
        # (sparse: its records are all zeros), and a file-size limit that no
        # level file of a puzzle fits under.
        largest = (2 ** 31 - 1) // 164
        full = os.path.join(self.dir, "full")
        os.mkdir(full)
        with open(os.path.join(full, FILES[0]), "wb") as f:
            f.write(encode(1, [], count=largest - 1))
            f.truncate(16 + 164 * (largest - 1))
        no_room = dict(preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (100, 100)))
        cases = {  # folder, how the run is started: the imported, what is said of each file not written
            "a file that would grow too large": (full, {}, "Imported 3 puzzles: Expert 3;",
                                                 ["would grow too large; its puzzles were not added"]),
            "no room for any file": (self.dir, no_room, "Imported 0 puzzles;",
                                     ["File too large; its 4 new puzzles were not imported",
                                      "File too large; its 3 new puzzles were not imported"]),
        }
        for case, (folder, start, imported, reasons) in cases.items():
            with self.subTest(case):
                result = subprocess.run([generator(), "import", self.list, "--dir", folder], capture_output=True,
                                        text=True, timeout=240, **start)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn(imported, result.stdout)
                self.assertIn("Not imported: %d puzzles, whose level files could not be written"
                              % (7 - int(imported.split()[1])), result.stdout)
                for reason in reasons:
                    self.assertIn(reason, result.stderr)

    def test_another_users_file_in_a_shared_folder(self):
        prefix = as_nobody()
        if not prefix:
            self.skipTest("no command can run as another user here (it takes root and setpriv)")
        shared = shared_folder(self.dir)
        level_file = os.path.join(shared, FILES[0])  # root's, which nobody may not replace there
        with open(level_file, "wb") as f:
            f.write(encode(1, EASY[:2]))
        os.chmod(level_file, 0o666)
        os.chmod(self.list, 0o644)
        result = subprocess.run(prefix + ["import", self.list, "--dir", shared], capture_output=True,
                                text=True, timeout=120)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("Imported 3 puzzles: Expert 3; 0 already present, 0 rejected.", result.stdout)
        self.assertIn("Not imported: 4 puzzles", result.stdout)
        self.assertIn("cannot replace %s: Operation not permitted; its 4 new puzzles were not imported" % level_file,
                      result.stderr)
        self.assertEqual(read_file(level_file), encode(1, EASY[:2]))

    def test_a_level_file_cut_short_meanwhile_is_named_as_such(self):
        level_file = os.path.join(self.dir, FILES[0])
        with open(level_file, "wb") as f:
            f.write(encode(1, EASY[:2]))
        # The list comes from a pipe: the run has read the level files and
        # waits for it when another program cuts the Easy file.
        process = subprocess.Popen([generator(), "import", "-", "--dir", self.dir], stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            reading = lambda: folder_lock_holder(self.dir) == process.pid and read_file(
                "/proc/%d/wchan" % process.pid).endswith(b"pipe_read")  # anon_pipe_read on newer kernels
            self.assertTrue(wait_until(reading), "the run waits for its list")
            with open(level_file, "r+b") as f:
                f.truncate(16 + 164)
            out, err = process.communicate(LIST, timeout=120)
        finally:
            process.kill()
        self.assertEqual(process.returncode, 1, err)
        self.assertIn("%s became shorter while this run read it (another program changed it)" % level_file, err)
        self.assertNotIn("Input/output error", err)
        self.assertIn("Not imported: 4 puzzles", out)

    def test_a_report_that_cannot_be_written_after_the_work_says_the_work_was_done(self):
        with open(os.path.join(self.dir, FILES[0]), "wb") as f:
            f.write(encode(1, EASY))
        out = os.path.join(self.dir, "b.pdf")
        reader, writer = os.pipe()
        os.close(reader)  # print ... | true: the reader is gone
        try:
            result = subprocess.run([generator(), "print", "--level", "easy", "--count", "1", "--out", out, self.dir],
                                    stdout=writer, stderr=subprocess.PIPE, text=True, timeout=60)
        finally:
            os.close(writer)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, "numorragenerator: cannot write the report to standard output (Broken pipe), "
                                        "but the work is done: %s written\n" % out)
        self.assertEqual(read_file(out)[:5], b"%PDF-")


class ControlCharacters(InTemporaryFolder):
    def test_names_are_shown_with_their_control_characters_quoted(self):
        folder = os.path.join(self.dir, "odd" + CONTROL)
        os.mkdir(folder)
        shown = os.path.join(self.dir, "odd\\x1B[31m\\x07")
        cases = [
            ("inspect", ["inspect", os.path.join(folder, "none.nmp")], shown + "/none.nmp"),
            ("import", ["import", os.path.join(folder, "list.txt"), "--dir", folder], shown + "/list.txt"),
            ("solve", ["solve", os.path.join(folder, "list.txt")], shown + "/list.txt"),
            ("print", ["print", "--count", 1, "--out", os.path.join(folder, "b.pdf"), folder], shown),
            ("generate", ["generate", "--dir", os.path.join(folder, "new"), "--count", 1, "--level", "easy"], shown),
        ]
        for command, args, named in cases:
            with self.subTest(command):
                result = subprocess.run([generator(), *map(str, args)], capture_output=True, timeout=120)
                said = (result.stdout + result.stderr).decode()
                self.assertIn(named, said)
                self.assertNotIn("\x1b", said)
                self.assertNotIn("\x07", said)


if __name__ == "__main__":
    unittest.main()
