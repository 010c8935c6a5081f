# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's command line as every GTK program's: --help and -h print a short
usage in the player's language and end with 0, without a display; --version
prints the version; every other argument goes to GTK (after "--" even
--help is no option of the game's). Under an address-space limit too low to
start, the game says so and ends with 1, not by a signal."""

import os
import resource
import subprocess
import unittest

from harness import game_binary, module_session

# A display for the memory-limit cases; the usage needs none.
session, setUpModule, tearDownModule = module_session()


def run(*args, language='C', address_space_mb=None, display=None):
    env = {key: value for key, value in os.environ.items()
           if key not in ('DISPLAY', 'WAYLAND_DISPLAY', 'LANGUAGE', 'LC_ALL', 'LC_MESSAGES', 'LANG')}
    env.update({'LANG': 'C.UTF-8'} if language == 'C' else {'LANGUAGE': language, 'LANG': 'C.UTF-8'})
    if display:
        env['DISPLAY'] = display

    def limit():
        if address_space_mb:
            size = address_space_mb << 20
            resource.setrlimit(resource.RLIMIT_AS, (size, size))
    return subprocess.run([game_binary(), *args], capture_output=True, timeout=30, env=env,
                          stdin=subprocess.DEVNULL, preexec_fn=limit)


class Usage(unittest.TestCase):
    def test_help_and_h_print_the_usage_without_a_display(self):
        cases = [
            (('--help',), 'C', 'Usage: numorra [OPTION...]\n', "Every other option is GTK's"),
            (('-h',), 'C', 'Usage: numorra [OPTION...]\n', "Every other option is GTK's"),
            (('--display=:99', '--help'), 'C', 'Usage: numorra', 'numorragenerator makes'),
            (('--help',), 'nl', 'Gebruik: numorra [OPTIE...]\n', 'Alle andere opties zijn die van GTK'),
            (('-h',), 'de', 'Aufruf: numorra [OPTIONEN \u2026]\n', 'Alle anderen Optionen sind die von GTK'),
        ]
        for args, language, first, words in cases:
            with self.subTest(args=args, language=language):
                result = run(*args, language=language)
                out = result.stdout.decode()
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, b'')
                self.assertTrue(out.startswith(first), out)
                self.assertIn(words, out)
                for option in ('-h, --help', '--version'):
                    self.assertIn(option, out)
                self.assertLessEqual(max(len(line) for line in out.splitlines()), 80, out)

    def test_version_is_printed_as_before(self):
        result = run('--version')
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertRegex(result.stdout.decode(), r'^Numorra \d+\.\d+\n$')

    def test_other_arguments_go_to_gtk(self):
        # Without a display GTK ends the game with its own complaint: the
        # arguments reached gtk_init, and no usage was printed.
        for args in (('--gtk-debug=misc',), ('--', '--help'), ('puzzle.nmp',)):
            with self.subTest(args=args):
                result = run(*args)
                self.assertNotEqual(result.returncode, 0)
                self.assertEqual(result.stdout, b'')
                self.assertIn(b'display', result.stderr.lower())


class MemoryLimit(unittest.TestCase):
    def test_too_low_a_limit_is_said_before_the_window(self):
        # On a display: without the check GTK would start, and GLib end the
        # game by a signal at its first failed allocation.
        display = session.display
        cases = [
            (96, 'C', 'numorra: not enough memory to start: the game needs 448 MB of address space, '
                      'and the limit (ulimit -v) allows 96 MB\n'),
            (300, 'C', 'allows 300 MB\n'),
            (200, 'de', '200 MB'),
        ]
        for megabytes, language, words in cases:
            with self.subTest(limit=megabytes, language=language):
                result = run(language=language, address_space_mb=megabytes, display=display)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stdout, b'')
                err = result.stderr.decode()
                self.assertIn(words, err)
                self.assertIn('ulimit -v', err)
                self.assertEqual(len(err.splitlines()), 1, err)
                if language != 'C':
                    self.assertNotIn('not enough memory', err)


if __name__ == '__main__':
    unittest.main()
