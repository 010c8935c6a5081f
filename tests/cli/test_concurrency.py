# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs that change one directory of puzzle files at the same time take turns
under a lock (an flock on the directory itself): nothing any of them adds is
lost, a run told not to wait names the lock and the one in its way, a file
left by name by any earlier run or user keeps no one out, and what a killed
run left half-written is cleared."""

import fcntl
import os
import pty
import re
import select
import shutil
import subprocess
import tempfile
import time
import unittest

from puzzle_file_tools import (FILES, InTemporaryFolder, as_nobody, folder_lock_holder, generator, made_puzzles,
                               mark_as_temporary, parse, puzzle_line, read_file, read_line, run, shared_folder,
                               test_hooks_env)

LOCK = ".numorragenerator.lock"


def start(*args):
    return subprocess.Popen([generator(), *map(str, args)], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


class TakingTurns(InTemporaryFolder):
    @classmethod
    def setUpClass(cls):
        # 4 x 150 distinct puzzles made elsewhere, split into two lists.
        cls.source = tempfile.TemporaryDirectory()
        cls.puzzles = [record[0] for level in made_puzzles(150, 31) for record in level]
        cls.lists = []
        for half in (cls.puzzles[0::2], cls.puzzles[1::2]):
            path = os.path.join(cls.source.name, "list%d.txt" % len(cls.lists))
            with open(path, "w") as f:
                f.write("".join(puzzle_line(g) + "\n" for g in half))
            cls.lists.append(path)

    @classmethod
    def tearDownClass(cls):
        cls.source.cleanup()

    def givens_in_dir(self):
        found = []
        for name in FILES:
            path = os.path.join(self.dir, name)
            if os.path.exists(path):
                found += [r[0] for r in parse(read_file(path))[1]]
        return found

    def test_two_imports_at_once_keep_every_puzzle(self):
        for attempt in range(3):
            with self.subTest(attempt=attempt):
                for name in os.listdir(self.dir):
                    os.remove(os.path.join(self.dir, name))
                runs = [start("import", path, "--dir", self.dir) for path in self.lists]
                for process in runs:
                    out, err = process.communicate(timeout=240)
                    self.assertEqual(process.returncode, 0, out + err)
                kept = self.givens_in_dir()
                self.assertEqual(len(kept), len(self.puzzles))
                self.assertEqual(set(kept), set(self.puzzles))
                self.assertEqual(sorted(os.listdir(self.dir)), sorted(FILES), "no lock or temporary file left")

    def test_an_import_beside_a_generate_keeps_every_puzzle(self):
        # Whichever runs first, the generated files are whole, and the import's
        # puzzles are all there unless the generate replaced the files after it.
        reference = tempfile.TemporaryDirectory()
        self.addCleanup(reference.cleanup)
        self.assertEqual(run("generate", "--dir", reference.name, "--count", 40, "--seed", 77).returncode, 0)
        generated = []
        for name in FILES:
            generated += [r[0] for r in parse(read_file(os.path.join(reference.name, name)))[1]]
        for attempt in range(3):
            with self.subTest(attempt=attempt):
                for name in os.listdir(self.dir):
                    os.remove(os.path.join(self.dir, name))
                making = start("generate", "--dir", self.dir, "--count", 40, "--seed", 77, "--jobs", 1)
                adding = start("import", self.lists[0], "--dir", self.dir)
                for process in (making, adding):
                    out, err = process.communicate(timeout=240)
                    self.assertEqual(process.returncode, 0, out + err)
                kept = set(self.givens_in_dir())
                self.assertTrue(set(generated) <= kept, "every generated puzzle is kept")
                imported = set(self.puzzles[0::2])
                self.assertIn(kept, (set(generated), set(generated) | imported))
                self.assertEqual(len(self.givens_in_dir()), len(kept), "no puzzle twice")

    def hold_lock(self):
        """Takes the folder's lock as a run does: an flock on the folder itself."""
        fd = os.open(self.dir, os.O_RDONLY | os.O_DIRECTORY)
        fcntl.flock(fd, fcntl.LOCK_EX)
        return fd

    def test_a_run_that_may_not_wait_names_the_lock_and_its_holder(self):
        # Held by this test, then by a real import stopped before it replaces its file.
        import_args = ["import", self.lists[0], "--dir", self.dir, "--no-wait"]
        generate_args = ["generate", "--dir", self.dir, "--count", 1, "--no-wait"]
        fd = self.hold_lock()
        try:
            for args in (import_args, generate_args):
                with self.subTest(args[0]):
                    result = run(*args)
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertIn("(process %d), which holds the lock on that folder (an flock on the folder itself)"
                                  % os.getpid(), result.stderr)
                    self.assertEqual(os.listdir(self.dir), [], "nothing written")
        finally:
            os.close(fd)
        holder = subprocess.Popen([generator(), "import", self.lists[1], "--dir", self.dir], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, text=True,
                                  env=test_hooks_env(NUMORRA_TEST_PAUSE_BEFORE_REPLACING="*"))
        try:
            self.assertIn("paused before replacing", read_line(holder.stderr))
            result = run(*generate_args)
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertIn("in use by numorragenerator import (process %d), which holds the lock" % holder.pid,
                          result.stderr)
        finally:
            holder.kill()
            holder.wait(timeout=60)
            holder.stderr.close()

    def test_a_waiting_run_says_so_on_a_terminal_and_goes_on_once_the_lock_is_free(self):
        fd = self.hold_lock()
        main, secondary = pty.openpty()
        adding = subprocess.Popen([generator(), "import", self.lists[1], "--dir", self.dir], stdout=subprocess.PIPE,
                                  stderr=secondary, text=True)
        os.close(secondary)
        holder = b"(process %d)" % os.getpid()
        try:
            said = b""
            deadline = time.monotonic() + 30
            while holder not in said and time.monotonic() < deadline:
                ready, _, _ = select.select([main], [], [], 0.5)
                if ready:
                    said += os.read(main, 4096)
            self.assertRegex(said, rb"waiting for .*" + re.escape(holder) + rb" to finish with the puzzle files")
            self.assertIsNone(adding.poll(), "it waits while the lock is held")
            self.assertEqual(self.givens_in_dir(), [])
        finally:
            os.close(fd)  # the way a holder lets go, however it ends
        out, _ = adding.communicate(timeout=240)
        os.close(main)
        self.assertEqual(adding.returncode, 0, out)
        self.assertEqual(set(self.givens_in_dir()), set(self.puzzles[1::2]))

    def test_a_lock_file_left_by_root_in_a_shared_folder_keeps_no_one_out(self):
        # A shared folder (sticky, writable by all) where root's killed run of
        # an earlier version left its lock file, which no other user may open
        # for writing nor remove.
        prefix = as_nobody()
        if not prefix:
            self.skipTest("no command can run as another user here (it takes root and setpriv)")
        shared = shared_folder(self.dir)
        with open(os.path.join(shared, LOCK), "w") as f:
            f.write("numorragenerator import (process 4242)\n")
        os.chmod(os.path.join(shared, LOCK), 0o644)
        listing = os.path.join(self.dir, "list.txt")  # where the other user may read it
        shutil.copy(self.lists[0], listing)
        os.chmod(listing, 0o644)
        result = subprocess.run(prefix + ["import", listing, "--dir", shared, "--no-wait"],
                                capture_output=True, text=True, timeout=240)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Imported %d puzzles" % len(self.puzzles[0::2]), result.stdout)
        self.assertIsNone(folder_lock_holder(shared), "the lock went with the run")

    def test_a_user_who_is_not_root_removes_only_their_own_dead_runs_temporaries(self):
        # A folder where every user may remove any file (writable by all, not
        # sticky), holding two dead writers' temporaries, marked: root's and
        # nobody's. nobody's run removes its own and leaves root's.
        prefix = as_nobody()
        if not prefix:
            self.skipTest("no command can run as another user here (it takes root and setpriv)")
        open_to_all = shared_folder(self.dir)
        os.chmod(open_to_all, 0o777)
        marker = os.path.join(open_to_all, ".numorragenerator-tmp." + FILES[0] + ".")
        owners = {marker + "Ro0t11": 0, marker + "N0b0dy": 65534}
        for path, owner in owners.items():
            with open(path, "wb") as f:
                f.write(b"NMRA" + bytes(200))
            mark_as_temporary(path)
            os.chmod(path, 0o644)
            os.chown(path, owner, owner)
        listing = os.path.join(self.dir, "list.txt")  # where the other user may read it
        shutil.copy(self.lists[0], listing)
        os.chmod(listing, 0o644)
        result = subprocess.run(prefix + ["import", listing, "--dir", open_to_all], capture_output=True, text=True,
                                timeout=240)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.exists(marker + "Ro0t11"), "root's file is root's to remove")
        self.assertFalse(os.path.exists(marker + "N0b0dy"), "the run's own user's dead temporary goes")

    def test_where_no_file_carries_a_mark_only_an_empty_temporary_is_taken_for_a_dead_writers(self):
        # On a file system without extended attributes a dead writer's
        # temporary cannot be told from a file of the user's by its mark:
        # only one that holds nothing goes; the run itself writes as ever.
        marker = ".numorragenerator-tmp." + FILES[0] + "."
        empty, holding = os.path.join(self.dir, marker + "Em0ty1"), os.path.join(self.dir, marker + "Fu11y2")
        for path, content in ((empty, b""), (holding, b"NMRA" + bytes(500))):
            with open(path, "wb") as f:
                f.write(content)
        result = subprocess.run([generator(), "import", self.lists[0], "--dir", self.dir], capture_output=True,
                                text=True, timeout=240, env=test_hooks_env(NUMORRA_TEST_NO_EXTENDED_ATTRIBUTES=1))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(self.givens_in_dir()), sorted(self.puzzles[0::2]))
        self.assertEqual([name for name in os.listdir(self.dir) if name.startswith(".numorragenerator")],
                         [os.path.basename(holding)])

    def test_a_killed_runs_temporary_file_is_removed_by_the_next_run_and_nothing_else(self):
        self.assertEqual(run("import", self.lists[0], "--dir", self.dir).returncode, 0)
        marker = ".numorragenerator-tmp."
        stale = {os.path.join(self.dir, marker + FILES[0] + "." + suffix): start
                 for suffix, start in (("Ab12Cd", b"NMRA" + bytes(500)), ("x9Y8z7", b""))}
        # Files of the user's: what an older run's temporaries looked like,
        # backups, a probe-like name, and the marker over other content.
        others = [os.path.join(self.dir, name) for name in (
            "." + FILES[0] + ".Ab12Cd", "." + FILES[0] + ".backup", ".probe.config", ".probe.Zz99Yy",
            ".expert.nmp.tmp", ".notes.nmp.Ab12Cd", marker + "notes.nmp.Ab12Cd", "keep.txt")]
        others.append(os.path.join(self.dir, marker + FILES[0] + ".Qq11Ww"))
        for path in others[:-1]:
            with open(path, "wb") as f:
                f.write(b"NMRA" + bytes(500))
        with open(others[-1], "wb") as f:
            f.write(b"my own notes, not a puzzle file")
        # A file of the user's under the marker, unmarked, whatever it holds;
        # the writer's mark over a PDF, which no writer of a level file
        # writes; another user's file, marked, whatever it holds.
        kinds = {marker + FILES[0] + ".Uu33Ss": (b"NMRA" + bytes(500), None, False),
                 marker + FILES[0] + ".Uu44Tt": (b"", None, False),
                 marker + FILES[0] + ".Pp22Dd": (b"%PDF-1.5 a booklet", None, True),
                 marker + FILES[0] + ".Nb44Dy": (b"NMRA" + bytes(500), 65534, True),
                 marker + FILES[0] + ".Nb55Ey": (b"", 65534, True)}
        for name, (content, owner, marked) in kinds.items():
            path = os.path.join(self.dir, name)
            with open(path, "wb") as f:
                f.write(content)
            if marked:
                mark_as_temporary(path)
            if owner is not None:
                if os.geteuid() != 0:
                    continue  # only root gives a file away
                os.chown(path, owner, owner)
            others.append(path)
        for args in (["import", self.lists[1], "--dir", self.dir], ["generate", "--dir", self.dir, "--count", 2,
                                                                     "--level", "expert"]):
            with self.subTest(args[0]):
                for path, start in stale.items():
                    with open(path, "wb") as f:
                        f.write(start)
                    mark_as_temporary(path)
                result = run(*args)
                self.assertEqual(result.returncode, 0, result.stderr)
                for path in stale:
                    self.assertFalse(os.path.exists(path), path)
                for path in others:
                    self.assertTrue(os.path.exists(path), "only the tool's own temporaries go: " + path)


if __name__ == "__main__":
    unittest.main()
