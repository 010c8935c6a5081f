# SPDX-License-Identifier: GPL-3.0-or-later
"""test.sh and play.sh: every build of test.sh has its tests on, the release
build its benchmarks too, no build folder is shared with play.sh's build
without tests, and a ctest run that finds no test fails rather than passes."""

import os
import shlex
import subprocess
import tempfile
import unittest

SOURCE = os.environ.get("NUMORRA_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "../.."))


def commands(script, word):
    """Each command line of script that starts with word, joined across
    backslash continuations and split like the shell."""
    with open(os.path.join(SOURCE, script)) as f:
        text = f.read().replace("\\\n", " ")
    found = []
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("#"):
            continue
        words = shlex.split(line, comments=True)
        for i, w in enumerate(words):
            if w == word:
                found.append(words[i:])
    return found


class TestScriptAfterPlayScript(unittest.TestCase):
    def test_every_build_of_test_sh_turns_the_tests_on(self):
        builds = commands("test.sh", "build_dir")
        self.assertGreaterEqual(len(builds), 2)
        for build in builds:
            self.assertIn("-DNUMORRA_TESTS=ON", build, build)
        release = [b for b in builds if "-DCMAKE_BUILD_TYPE=Release" in b]
        self.assertEqual(len(release), 1)
        self.assertIn("-DNUMORRA_BENCH=ON", release[0])

    def test_every_ctest_run_fails_without_tests(self):
        runs = commands("test.sh", "ctest")
        self.assertGreaterEqual(len(runs), 2)
        for run in runs:
            self.assertIn("--no-tests=error", run, run)
        with tempfile.TemporaryDirectory() as empty:
            guarded = subprocess.run(["ctest", "--test-dir", empty, "--no-tests=error"], capture_output=True)
            self.assertNotEqual(guarded.returncode, 0, "ctest without tests fails under the guard")

    def test_play_and_test_build_in_folders_of_their_own(self):
        play = [b[1] for b in commands("play.sh", "build_dir")]
        test = [b[1] for b in commands("test.sh", "build_dir")]
        self.assertEqual(len(play), 1)
        self.assertEqual(len(set(test)), len(test), test)
        self.assertNotIn(play[0], test)

if __name__ == "__main__":
    unittest.main()
