# SPDX-License-Identifier: GPL-3.0-or-later
"""numorragenerator generate: the files it writes, reproducibility, levels,
progress, and that an interrupted or failing run loses nothing."""

import itertools
import os
import re
import resource
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from puzzle_file_tools import (FILES, TECHNIQUE_LEVEL, InTemporaryFolder, as_nobody, clue_ranges, encode,
                               folder_lock_holder, generator, parse, puzzle_line, read_file, read_line, run,
                               run_on_terminal, symmetric, test_hooks_env, valid_grid)

COUNT = 6


class GeneratedFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.one_job = os.path.join(cls.tmp.name, "one")
        cls.two_jobs = os.path.join(cls.tmp.name, "two")
        # The one-job run last: its result is the one whose output is checked,
        # and a machine with a single core would add a note to the other's.
        for path, jobs in ((cls.two_jobs, 2), (cls.one_job, 1)):
            os.mkdir(path)
            cls.result = run("generate", "--dir", path, "--count", COUNT, "--seed", 42, "--jobs", jobs)
            assert cls.result.returncode == 0, cls.result.stderr

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_same_seed_same_bytes_whatever_the_jobs(self):
        for name in FILES:
            self.assertEqual(read_file(os.path.join(self.one_job, name)), read_file(os.path.join(self.two_jobs, name)),
                             name)

    def test_every_record_is_sound_and_filed_by_its_level(self):
        ranges = clue_ranges()
        self.assertEqual(sorted(ranges), [1, 2, 3, 4], "generate --help documents a clue range per level")
        self.assertGreater(ranges[1][0], ranges[4][1], "Easy puzzles have clearly more clues than Expert ones")
        seen = set()
        for level, name in enumerate(FILES, start=1):
            data = read_file(os.path.join(self.one_job, name))
            self.assertEqual(data[:16], b"NMRA\x01" + bytes([level]) + b"\xa4\x00" + bytes([COUNT, 0, 0, 0]) + bytes(4))
            self.assertEqual(len(data), 16 + 164 * COUNT)
            _, records = parse(data)
            for givens, solution, count, technique in records:
                self.assertTrue(valid_grid(solution))
                self.assertTrue(all(g in (0, s) for g, s in zip(givens, solution)), "givens agree with the solution")
                self.assertEqual(count, sum(1 for g in givens if g))
                self.assertEqual(TECHNIQUE_LEVEL.get(technique), level, f"technique {technique} in {name}")
                self.assertTrue(ranges[level][0] <= count <= ranges[level][1], f"{count} clues in {name}")
                self.assertNotIn(givens, seen, "a puzzle appears twice")
                self.assertTrue(symmetric(givens, "rotate180"), "a clue pattern symmetric under a half turn")
                seen.add(givens)

    def test_inspect_finds_them_clean(self):
        # inspect solves each puzzle exactly, grades it with the ladder and reads
        # it back through the game's own reader.
        result = run("inspect", *(os.path.join(self.one_job, name) for name in FILES))
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(result.stdout.count("  clean"), 4)

    def test_levels_above_easy_need_two_steps_of_their_own(self):
        # inspect climbs the ladder and counts the steps of each puzzle's own
        # level; every Medium, Hard and Expert puzzle has at least two.
        for level, name in enumerate(FILES, start=1):
            result = run("inspect", os.path.join(self.one_job, name))
            quality = next(line for line in result.stdout.splitlines() if line.startswith("  quality: "))
            if level > 1:
                self.assertIn("2+ own-level steps 100.0%", quality, name)
            self.assertIn("rotate180 100.0%", quality, name)

    def test_summary_per_level_and_quiet_off_a_terminal(self):
        lines = [line for line in self.result.stdout.splitlines() if " puzzles in " in line]
        self.assertEqual([line.split(":")[0] for line in lines], ["Easy", "Medium", "Hard", "Expert"])
        for line in lines:
            self.assertRegex(line, r"^\w+: 6 puzzles in [\d.]+ s, clues \d+-\d+; ")
        self.assertEqual(self.result.stderr, "")


class Options(InTemporaryFolder):
    def test_without_a_seed_runs_differ(self):
        contents = []
        for _ in range(2):
            self.assertEqual(run("generate", "--dir", self.dir, "--count", 3, "--level", "easy").returncode, 0)
            contents.append(read_file(os.path.join(self.dir, "makkelijk.nmp")))
        self.assertNotEqual(contents[0], contents[1])

    def test_level_option_makes_only_those_files(self):
        result = run("generate", "--dir", self.dir, "--count", 2, "--seed", 3, "--level", "hard,1")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(self.dir)), ["makkelijk.nmp", "moeilijk.nmp"])
        self.assertEqual(parse(read_file(os.path.join(self.dir, "moeilijk.nmp")))[0][2], 3)

    def test_symmetry_option(self):
        for symmetry in ("mirror", "diagonal", "none", "rotate180"):
            result = run("generate", "--dir", self.dir, "--count", 2, "--seed", 5, "--symmetry", symmetry)
            self.assertEqual(result.returncode, 0, result.stderr)
            for name in FILES:
                for givens, *_ in parse(read_file(os.path.join(self.dir, name)))[1]:
                    self.assertTrue(symmetric(givens, symmetry), f"{symmetry} in {name}")
        # The help wraps to the terminal's width: words, not lines, are compared.
        self.assertIn("rotate180, mirror, diagonal, none", " ".join(run("generate", "--help").stdout.split()))

    def test_bad_options_are_refused(self):
        for args in (["--level", "impossible"], ["--count", "-1"], ["--count", "many"], ["--jobs", "-2"],
                     ["--symmetry", "rotate90"]):
            result = run("generate", "--dir", self.dir, *args)
            self.assertNotEqual(result.returncode, 0, args)
            self.assertEqual(os.listdir(self.dir), [], args)

    def test_progress_on_a_terminal(self):
        # Standard error on a pseudo-terminal gets the progress lines, a line
        # a level updated in place, whose counts stand in one column whatever
        # the level names' lengths in the reader's language.
        for locale, names in (("C", ["Easy", "Medium", "Hard", "Expert"]),
                              ("nl_NL.UTF-8", ["Makkelijk", "Gemiddeld", "Moeilijk", "Expert"])):
            with self.subTest(locale=locale):
                status, output = run_on_terminal("generate", "--dir", self.dir, "--count", "30", "--seed", "1",
                                                 env=dict(os.environ, LC_ALL=locale, LANGUAGE=""))
                self.assertEqual(status, 0)
                self.assertIn(b"\x1b[", output, "updated in place")
                text = re.sub(r"\x1b\[\d*[A-Za-z]", "", output.decode())
                lines = [line for line in re.split(r"[\r\n]", text) if re.search(r"\d+/30 ", line)]
                self.assertEqual({line.split()[0] for line in lines}, set(names))
                self.assertEqual(len({line.index("/30") for line in lines}), 1, "\n".join(lines))


class NothingHalfWritten(InTemporaryFolder):
    def wait_for_lock(self, process):
        """Polls (with a bound) until the run holds the folder's lock: it is then making puzzles."""
        for _ in range(600):
            if folder_lock_holder(self.dir) == process.pid or process.poll() is not None:
                break
            time.sleep(0.05)
        self.assertEqual(folder_lock_holder(self.dir), process.pid, "the run took the lock")

    def test_killed_runs_leave_the_earlier_files_or_complete_new_ones(self):
        self.assertEqual(run("generate", "--dir", self.dir, "--count", 2, "--seed", 9).returncode, 0)
        earlier = {name: read_file(os.path.join(self.dir, name)) for name in FILES}
        # A long run killed while it makes puzzles leaves every file as it was.
        for sig in (signal.SIGINT, signal.SIGTERM):
            process = subprocess.Popen([generator(), "generate", "--dir", self.dir, "--count", "100000", "--jobs", "2"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.wait_for_lock(process)
            process.send_signal(sig)
            self.assertEqual(process.wait(timeout=60), -sig)
            self.assertEqual(sorted(os.listdir(self.dir)), sorted(FILES), "no temporary file or lock left")
            for name in FILES:
                self.assertEqual(read_file(os.path.join(self.dir, name)), earlier[name], name)
        # Runs killed while writing each file in turn, its temporary complete:
        # the files before it are the new ones, it and those after the earlier.
        for stop, sig in zip(FILES, itertools.cycle((signal.SIGTERM, signal.SIGINT, signal.SIGHUP))):
            process = subprocess.Popen([generator(), "generate", "--dir", self.dir, "--count", "4", "--seed", "8"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                       env=test_hooks_env(NUMORRA_TEST_PAUSE_BEFORE_REPLACING=stop))
            self.assertIn("paused before replacing", read_line(process.stderr))
            self.assertEqual(len([name for name in os.listdir(self.dir) if name.startswith(".numorragenerator-tmp." + stop)]), 1,
                             "its temporary file is there when the signal comes")
            process.send_signal(sig)
            self.assertEqual(process.wait(timeout=60), -sig)
            process.stderr.close()
            self.assertEqual(sorted(os.listdir(self.dir)), sorted(FILES), "no temporary file or lock left")
            for name in FILES:
                data = read_file(os.path.join(self.dir, name))
                header, _ = parse(data)
                self.assertEqual(header[4], 4 if FILES.index(name) < FILES.index(stop) else 2, (stop, name))
                self.assertEqual(len(data), 16 + 164 * header[4], name)
            for name in FILES:  # the earlier files again, for the next stop
                with open(os.path.join(self.dir, name), "wb") as f:
                    f.write(earlier[name])

    def test_unwritable_directory_is_named_and_nothing_is_made(self):
        not_a_dir = os.path.join(self.dir, "plain")
        with open(not_a_dir, "wb") as f:
            f.write(b"x")
        targets = [not_a_dir, os.path.join(not_a_dir, "below")]
        if os.geteuid() != 0:
            locked = os.path.join(self.dir, "locked")
            os.mkdir(locked, 0o555)
            targets.append(locked)
        for target in targets:
            # On a terminal a run that made puzzles would show its progress:
            # a refused one shows none.
            status, output = run_on_terminal("generate", "--dir", target, "--count", "100000")
            self.assertNotEqual(status, 0, target)
            self.assertIn(target, output.decode())
            self.assertNotIn("puzzles/s", output.decode(), "refused before making puzzles")
        self.assertEqual(sorted(os.listdir(self.dir)), sorted(["plain"] + (["locked"] if os.geteuid() else [])))

    def test_the_folders_a_failed_run_made_go_with_it(self):
        # Under a file-size limit that no level file fits: the run fails
        # after it made the folders, which it leaves as it found them.
        listing = os.path.join(self.dir, "list.txt")
        with open(listing, "w") as f:
            f.write("".join(puzzle_line(record[0]) + "\n" for record in parse(read_file(self.made_easy()))[1]))
        target = os.path.join(self.dir, "new", "deeper", "puzzles")
        for args in (["generate", "--dir", target, "--count", 1, "--level", "easy"], ["import", listing, "--dir", target]):
            with self.subTest(args[0]):
                result = subprocess.run([generator(), *map(str, args)], capture_output=True, text=True, timeout=120,
                                        preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (100, 100)))
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn("File too large", result.stderr)
                self.assertEqual(sorted(os.listdir(self.dir)), ["easy", "list.txt"], "no folder is left of the run")
        # A run that succeeds keeps the folder it said it created, even empty.
        empty = os.path.join(self.dir, "empty.txt")
        with open(empty, "w") as f:
            f.write("# nothing to import yet\n")
        result = run("import", empty, "--dir", target)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Created the directory " + target, result.stdout)
        self.assertEqual(os.listdir(target), [])

    def made_easy(self):
        folder = os.path.join(self.dir, "easy")
        if not os.path.exists(folder):
            self.assertEqual(run("generate", "--dir", folder, "--count", 2, "--level", "easy").returncode, 0)
        return os.path.join(folder, FILES[0])

    def test_a_replaced_file_keeps_nothing_of_the_old_one(self):
        path = os.path.join(self.dir, "makkelijk.nmp")
        with open(path, "wb") as f:
            f.write(encode(1, [bytes(164)] * 30))
        self.assertEqual(run("generate", "--dir", self.dir, "--count", 1, "--level", "easy").returncode, 0)
        self.assertEqual(len(read_file(path)), 16 + 164)


class WorkersThatCannotStart(InTemporaryFolder):
    """A worker thread that the system will not start (a limit on processes
    or memory) is no crash: the run goes on with those that started, or
    stops cleanly when none did."""

    ARGS = ["--count", 3, "--seed", 12, "--jobs", 2]

    def generate(self, folder, env=None, user=None):
        command = ["generate", "--dir", folder, *map(str, self.ARGS)]
        if user:  # as an ordinary user, under a limit of user processes
            command = ["prlimit", "--nproc=%d" % user, *as_nobody(), *command]
        else:
            command = [generator(), *command]
        return subprocess.run(command, env=env, capture_output=True, text=True, timeout=120)

    def cases(self):
        yield "one thread of two, by the test hooks", self.generate, {"env": test_hooks_env(
            NUMORRA_TEST_THREADS_STARTABLE=1)}, 1
        yield "no thread, by the test hooks", self.generate, {"env": test_hooks_env(
            NUMORRA_TEST_THREADS_STARTABLE=0)}, 0
        # The kernel's own limit: RLIMIT_NPROC counts the process and its
        # threads, and binds an ordinary user only.
        able = as_nobody() and shutil.which("prlimit")
        yield "one thread of two, by a process limit", self.generate if able else None, {"user": 2}, 1
        yield "no thread, by a process limit", self.generate if able else None, {"user": 1}, 0

    def test_the_run_goes_on_with_the_threads_that_started_or_stops_cleanly(self):
        expected = os.path.join(self.dir, "expected")
        os.mkdir(expected)
        self.assertEqual(self.generate(expected).returncode, 0)
        os.chmod(self.dir, 0o755)  # for the ordinary user's runs
        for name, generate, how, started in self.cases():
            with self.subTest(name):
                if not generate:
                    self.skipTest("no command can run as another user under prlimit here (it takes root, setpriv "
                                  "and prlimit)")
                folder = os.path.join(self.dir, name.replace(" ", "_").replace(",", ""))
                os.mkdir(folder, 0o777)
                os.chmod(folder, 0o777)
                result = generate(folder, **how)
                if started:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertIn("numorragenerator: note: only 1 of 2 worker threads could be started", result.stderr)
                    for file in FILES:
                        self.assertEqual(read_file(os.path.join(folder, file)), read_file(os.path.join(expected, file)),
                                         "the same bytes as any --jobs")
                else:
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertIn("numorragenerator: cannot start a thread to make puzzles: Resource temporarily "
                                  "unavailable; nothing was written", result.stderr)
                    self.assertNotIn("terminate", result.stderr)
                    self.assertEqual(os.listdir(folder), [], "no lock, no temporary, no file left")


if __name__ == "__main__":
    unittest.main()
