"""test.sh after play.sh: play.sh configures build/release without tests, so
test.sh must configure it again with tests and benchmarks on, and a ctest run
that finds no test must fail rather than pass."""

import os
import re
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


def cmake_options(command):
    return [w for w in command if w.startswith("-D")]


class TestScriptAfterPlayScript(unittest.TestCase):
    def test_every_build_of_test_sh_turns_the_tests_on(self):
        builds = commands("test.sh", "build_dir")
        self.assertGreaterEqual(len(builds), 2)
        for build in builds:
            self.assertIn("-DNUMORRA_TESTS=ON", build, build)
        release = [b for b in builds if b[1] == "build/release"]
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

    def test_play_then_test_configuration_finds_the_tests(self):
        # The two scripts' options, in their order, on one build directory.
        play = [b for b in commands("play.sh", "build_dir") if b[1] == "build/release"]
        test = [b for b in commands("test.sh", "build_dir") if b[1] == "build/release"]
        self.assertEqual((len(play), len(test)), (1, 1))
        self.assertIn("-DNUMORRA_TESTS=OFF", play[0], "play.sh builds no tests, which is the trap")
        with tempfile.TemporaryDirectory() as build:
            for options in (cmake_options(play[0]), cmake_options(test[0])):
                configured = subprocess.run(["cmake", "-S", SOURCE, "-B", build, *options], capture_output=True,
                                            text=True, timeout=240)
                self.assertEqual(configured.returncode, 0, configured.stderr)
            listed = subprocess.run(["ctest", "--test-dir", build, "-N", "--no-tests=error"], capture_output=True,
                                    text=True, timeout=60)
            self.assertEqual(listed.returncode, 0, listed.stdout + listed.stderr)
            total = re.search(r"Total Tests: (\d+)", listed.stdout)
            self.assertTrue(total and int(total.group(1)) > 0, listed.stdout)


if __name__ == "__main__":
    unittest.main()
